/*
 * Exercises Device inside the engine's test fixture, which supplies a data folder, a log, frame
 * steps and restarts. The id tests compare what Device returns with the file it leaves behind, and
 * the host tests use loopback and reserved names so that no outside server is needed. Window state
 * goes in as synthetic input and shows only after a step.
 */
#include "Engine/Platform/Device.h"

#include "Engine/Input/SyntheticInput.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cctype>

namespace {

using DeviceTest = EngineTest;

bool IsHex32(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c); });
}

TEST_F(DeviceTest, TheUniqueIdIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = Device::UniqueId();
    EXPECT_TRUE(IsHex32(id)) << id;
    EXPECT_EQ(dataFolder.Read("device-id"), id + "\n");
    // The data folder outlives the restart, so an equal id afterwards shows that it was read back
    // rather than made again.
    Restart();
    EXPECT_EQ(Device::UniqueId(), id);
}

TEST_F(DeviceTest, AnUnreadableIdFileGetsANewId) {
    // Text that isn't an id is replaced in the file as well as in the answer, and the log says so.
    dataFolder.Write("device-id", "not an id\n");
    const std::string id = Device::UniqueId();
    EXPECT_TRUE(IsHex32(id)) << id;
    EXPECT_EQ(dataFolder.Read("device-id"), id + "\n");
    EXPECT_TRUE(log.Contains("holds no device id"));
}

TEST_F(DeviceTest, TwoInstallationsHaveTwoIds) {
    const std::string first = Device::UniqueId();
    // An emptied file and a restart stand for a second installation on the same machine, so the id
    // can't be something derived from the machine alone.
    dataFolder.Write("device-id", "");
    Restart();
    EXPECT_NE(Device::UniqueId(), first);
}

TEST_F(DeviceTest, NoServerAndLoopbackAreAlwaysReachable) {
    EXPECT_TRUE(Device::IsReachable());
    for (const char* host : {"127.0.0.1", "127.4.5.6", "::1", "localhost", "LocalHost"}) {
        Device::SetServerHost(host);
        EXPECT_TRUE(Device::IsReachable()) << host;
    }
    Device::SetServerHost("");
    EXPECT_TRUE(Device::IsReachable());
}

TEST_F(DeviceTest, AServerWhoseNameIsUnknownIsNotReachable) {
    // The top-level name "invalid" is reserved and never resolves. The verdict may take a while to
    // arrive, so the test polls for it.
    Device::SetServerHost("fogfall-server.invalid");
    EXPECT_TRUE(WaitUntil([] { return !Device::IsReachable(); }, 20));
}

TEST_F(DeviceTest, ResolvingGivesNumericAddressesBackAndLooksUpNames) {
    EXPECT_EQ(Device::ResolveHost("10.1.2.3"), std::vector<std::string>{"10.1.2.3"});
    EXPECT_EQ(Device::ResolveHost("::1"), std::vector<std::string>{"::1"});
    const std::vector<std::string> local = Device::ResolveHost("localhost");
    ASSERT_FALSE(local.empty());
    // Which address family comes first depends on the system's host settings, so either is
    // accepted.
    EXPECT_TRUE(local.front() == "127.0.0.1" || local.front() == "::1") << local.front();
    EXPECT_TRUE(Device::ResolveHost("").empty());
    EXPECT_TRUE(Device::ResolveHost("fogfall-server.invalid").empty());
}

TEST_F(DeviceTest, OpeningAnAddressGoesToTheOpener) {
    std::vector<std::string> opened;
    Device::SetUrlOpener([&](std::string_view url) {
        // The view is copied into a string because the text behind it need not outlast the call.
        opened.emplace_back(url);
        return true;
    });
    EXPECT_TRUE(Device::OpenUrl("https://example.org/fogfall"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/fogfall"});
}

TEST_F(DeviceTest, AMinimisedGamePausesUnlessItRunsInTheBackground) {
    Step();
    EXPECT_FALSE(Device::ShouldPause());
    SyntheticInput::Minimised(true);
    Step();
    EXPECT_TRUE(Device::ShouldPause());
    // The setting counts at once, with no step between it and the next check, while minimising
    // takes effect through a step.
    Device::SetRunInBackground(true);
    EXPECT_TRUE(Device::RunsInBackground());
    EXPECT_FALSE(Device::ShouldPause());
    Device::SetRunInBackground(false);
    SyntheticInput::Minimised(false);
    Step();
    EXPECT_FALSE(Device::ShouldPause());
}

TEST_F(DeviceTest, TheGameCanAskToQuit) {
    EXPECT_FALSE(Device::QuitRequested());
    Device::RequestQuit();
    EXPECT_TRUE(Device::QuitRequested());
}

}  // namespace
