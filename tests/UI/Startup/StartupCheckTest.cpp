/*
 * Runs the start-up against a local server, a scripted one or none, and checks what lets the scene
 * Check go on to Loading and what holds it at a notice. The server's state is asked first and the
 * version second, and a refusal or repeated failure at either step brings up a notice. Tests
 * choose the server before Launch, wait by the wall clock for a scene or a notice, and often
 * linger afterwards to see that nothing more is asked. The last test covers the number that a
 * version text is turned into.
 */
#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Version.h"
#include "Engine/Platform/Device.h"
#include "Engine/Platform/Preferences.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "UI/Startup/StartupFixture.h"
#include "UI/Startup/UI_Check.h"

#include <optional>

namespace {

// The tests tell the notices apart by these texts, so a change of wording on screen has to be made
// here too.
constexpr const char* kMaintenance = "服务器维护中, 请稍后再试!";
constexpr const char* kNewVersion = "新版本已发布, 请下载新版本游戏";
constexpr const char* kNoNet = "无法连接网络";
constexpr const char* kRetry = "Btn_Retry";

/// The first scene with the version check alone.
constexpr const char* kVersionOnlyCheck = R"({"objects": [
  {"name": "Data", "components": {"Data_Loading": {}}},
  {"name": "Screen", "components": {"Canvas": {}, "UI_Check": {"list_check": [{"type": "version", "need": true}]}},
   "children": [{"name": "Panel", "children": [
     {"template": "UI/Startup/Notice", "name": "PanelNoNet", "components": {"Panel_NoNet": {}}},
     {"template": "UI/Startup/Notice", "name": "PanelNewVersion", "components": {"Panel_NewVersion": {}}},
     {"template": "UI/Startup/Notice", "name": "PanelServerState", "components": {"Panel_ServerState": {}}}]}]}]})";

using StartupCheckTest = StartupTest;

TEST_F(StartupCheckTest, WithoutAServerNeedsNoRequestAndGoesThroughLoadingToTheHub) {
    Launch();
    ASSERT_TRUE(WaitForScene("Loading"));
    ASSERT_TRUE(WaitForScene("Selection"));
    EXPECT_FALSE(WebClient::IsAuth());
    // With no server to count requests, the log shows which steps ran: the state was not asked and
    // no sign-in was tried, yet the step for the characters still ran.
    EXPECT_EQ(log.Count("ServerState:"), 0);
    EXPECT_TRUE(log.Contains("charAll Getting!"));
    EXPECT_FALSE(log.Contains("login Getting!"));
    EXPECT_THAT(dataFolder.Read("analytics.jsonl"), ::testing::HasSubstr("\"AppStart_Init\""));
}

TEST_F(StartupCheckTest, TheFirstRunClearsOlderPreferencesOnceAndLaterRunsKeepThem) {
    Launch();
    Step(2);
    // The key marks a store that has been through the check. While it is there a launch leaves the
    // preferences alone; once it is deleted, as below, the next launch clears them and sets it
    // again.
    EXPECT_EQ(Preferences::GetInt("CHECK_V2"), 1);
    Preferences::SetString("PLAYER_NAME", "kept");
    Launch();
    Step(2);
    EXPECT_EQ(Preferences::GetString("PLAYER_NAME"), "kept");

    // A store from before the check screen, which never set the key.
    Preferences::DeleteKey("CHECK_V2");
    Launch();
    Step(2);
    EXPECT_FALSE(Preferences::HasKey("PLAYER_NAME"));
    EXPECT_EQ(Preferences::GetInt("CHECK_V2"), 1);
}

TEST_F(StartupCheckTest, WithoutReachabilityTheNoNetworkNoticeAsksNothingAndClosesOnceTheServerIsReachable) {
    // Port 0 lets the system pick a free port, so the real one can be read from Port() only after
    // Start.
    WebApi server({.bind = "127.0.0.1", .port = 0, .version = std::string(ApplicationVersion())});
    server.Start();
    options.game.serverHost = "fogfall-server.invalid";  // a name that no name service knows
    options.game.serverPort = server.Port();
    Launch();
    ASSERT_TRUE(WaitToShow(kNoNet, 30));
    // Until the name's lookup has failed a route out counted as reachable: a first request may have gone, and its
    // failure may come in after the notice.
    Linger(1);
    const int asked = log.Count("ServerState:");
    Linger(1);
    EXPECT_EQ(log.Count("ServerState:"), asked) << "nothing is asked of a server that can't be reached";
    EXPECT_TRUE(Shows(kNoNet));

    // The network comes back, and with it the way to the server.
    Device::SetServerHost("127.0.0.1");
    // The device, the build data and the web client each hold the host, so all three are moved to
    // the loopback address. The port stays the one given at launch.
    TAVO_Data::Data_Build::Instance().IP = "127.0.0.1";
    WebClient::Instance().Domain = "127.0.0.1";
    ASSERT_TRUE(WaitForScene("Loading"));
    // One request more than before: the check picks up by itself, without a tap on the retry
    // button.
    EXPECT_EQ(log.Count("ServerState:"), asked + 1);
}

TEST_F(StartupCheckTest, TheServersStateAndVersionDecideWhetherStartUpGoesOn) {
    struct Case {
        int state;
        std::string version;
        const char* notice;  // none: start-up goes on to the loading scene
    };
    // State 0 ends the check before the version is asked. In the other states the version matters:
    // a server at 99.0.0 finds this client too old, and then states 1 and 3 point to the new
    // version while state 2 shows the maintenance notice.
    const Case cases[] = {
        {1, std::string(ApplicationVersion()), nullptr},
        {1, "0.9", nullptr},  // an older oldest version lets this client in
        {0, std::string(ApplicationVersion()), kMaintenance},
        {1, "99.0.0", kNewVersion},
        {2, "99.0.0", kMaintenance},  // open to the newest clients only
        {3, "99.0.0", kNewVersion},
        {1, "1.x", kNoNet},  // a version that doesn't read counts as no answer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", version " + c.version);
        WebApi server({.bind = "127.0.0.1", .port = 0, .serverState = c.state, .version = c.version});
        server.Start();
        UseServer(server.Port());
        // Each case has its own server and port, and the log is cleared so that the counts below
        // belong to this case alone.
        log.Clear();
        Launch();
        if (!c.notice) {
            EXPECT_TRUE(WaitForScene("Loading"));
            continue;
        }
        ASSERT_TRUE(WaitToShow(c.notice));
        Linger(1);
        EXPECT_EQ(Scene::Name(), "Check");
        EXPECT_TRUE(Shows(c.notice)) << "the notice stays up";
        EXPECT_EQ(log.Count("ServerState:"), 1);
        // A version that can't be read is asked for three times before the notice, state 0 asks
        // for none, and any other refusal needs one answer. Comparing the pointers is enough for
        // kNoNet because the table holds the same constant.
        EXPECT_EQ(log.Count("Version:"), c.notice == kNoNet ? 3 : c.state == 0 ? 0 : 1);
    }
}

TEST_F(StartupCheckTest, ThreeFailedServerStateRequestsLeaveTheMaintenanceNotice) {
    ScriptedWeb web;
    web.Answer("serverstate.json", 503, "");
    UseServer(web.Port());
    Launch();
    ASSERT_TRUE(WaitToShow(kMaintenance));
    // Leaves time for a fourth request to turn up, if the series didn't end at three.
    Linger(1.5f);
    EXPECT_EQ(web.Hits("serverstate.json"), 3);
    EXPECT_EQ(web.Hits("data/version"), 0);
    EXPECT_TRUE(Shows(kMaintenance));
}

TEST_F(StartupCheckTest, FailedVersionRequestsLeaveTheNoNetworkNoticeUpUntilARetryStartsAFreshSeries) {
    ScriptedWeb web;
    web.Answer("serverstate.json", 200, R"({"State": 1})");
    web.Answer("data/version", 500, "");
    UseServer(web.Port());
    Launch();
    ASSERT_TRUE(WaitToShow(kNoNet));
    Linger(1.5f);
    EXPECT_TRUE(Shows(kNoNet)) << "the notice stays although the network is there";
    EXPECT_EQ(web.Hits("data/version"), 3);

    Tap(kRetry);
    // The retry gets three tries of its own, so the total goes from 3 to 6.
    ASSERT_TRUE(WaitUntil([&] { return web.Hits("data/version") == 6; }, kNetSeconds));
    ASSERT_TRUE(WaitToShow(kNoNet));
    // A retry begins again with the server's state, which makes one request for each of the two
    // series.
    EXPECT_EQ(web.Hits("serverstate.json"), 2);

    // Answers can be changed while the game runs; the next retry gets a version that matches the
    // client and start-up goes on.
    web.Answer("data/version", 200, R"({"Version": ")" + std::string(ApplicationVersion()) + R"("})");
    Tap(kRetry);
    EXPECT_TRUE(WaitForScene("Loading"));
}

TEST_F(StartupCheckTest, TheNewVersionNoticeOpensTheStorePage) {
    WebApi server({.bind = "127.0.0.1", .port = 0, .serverState = 1, .version = "99.0.0"});
    server.Start();
    UseServer(server.Port());
    Launch();
    ASSERT_TRUE(WaitToShow(kNewVersion));
    std::vector<std::string> opened;
    // Records the address and reports it as opened. The opener refers to the local list, so it
    // must not be called once this test has ended.
    Device::SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    Tap("Btn_AppUrl");
    EXPECT_EQ(opened, std::vector<std::string>{"https://fogfall.example/download"});
    EXPECT_FALSE(FindControl(kRetry)) << "an outdated client has nothing to retry";
}

TEST_F(StartupCheckTest, AListWithoutTheServerCheckAsksOnlyForTheVersion) {
    ScriptedWeb web;
    web.Answer("data/version", 200, R"({"Version": ")" + std::string(ApplicationVersion()) + R"("})");
    UseServer(web.Port());
    // Replaces the first scene before Launch reads it. Its list of checks holds the version alone,
    // so the state is never asked.
    WriteContent("scenes/Check.json", kVersionOnlyCheck);
    Launch();
    ASSERT_TRUE(WaitForScene("Loading"));
    EXPECT_EQ(web.Hits("serverstate.json"), 0);
    EXPECT_EQ(web.Hits("data/version"), 1);
}

TEST(UI_CheckVersionNumber, ReadsUpToFourPartsFromZeroTo255) {
    EXPECT_EQ(UI_Check::VersionNumber(std::vector<uint8_t>{1, 2, 3, 4}), 1020304);
    EXPECT_EQ(UI_Check::VersionNumber(std::vector<uint8_t>{2}), 2000000);
    // An empty optional means that the text is refused: more than four parts, a part over 255, an
    // empty part or text, a minus sign or a leading space.
    const std::pair<const char*, std::optional<int>> texts[] = {
        {"1.2.3", 1020300},
        {"1.2.3.4", 1020304},
        {"255.255.255.255", 255'000'000 + 2'550'000 + 25'500 + 255},
        {"0.9", 90000},
        {"1.2.3.4.5", {}},
        {"256.0", {}},
        {"1..2", {}},
        {"", {}},
        {"1.-2", {}},
        {" 1.2", {}},
    };
    for (const auto& [text, number] : texts) EXPECT_EQ(UI_Check::VersionNumber(std::string_view(text)), number) << text;
}

}  // namespace
