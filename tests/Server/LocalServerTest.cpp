/*
 * Runs a real LocalServer inside the test process and talks to it through the client side's own
 * battle, datagram and account classes. The links are driven by the test's thread: PollUntil
 * repeats a predicate that polls the link and then looks for the result, so waiting and pumping
 * are one loop. Each test has its own server on ports that the system picks, which are read from
 * Ports() once Start has returned. The account tests share a fixture that stores one account in a
 * temporary folder before its server starts on that folder.
 */
#include "Server/LocalServer.h"

#include "Engine/Core/Log.h"

#include "Net/Wire/AccountLink.h"
#include "Net/Wire/BattleLink.h"
#include "Net/Wire/BattleSessionMessages.h"
#include "Net/Wire/DatagramMessages.h"
#include "Net/Wire/Digest.h"
#include "Net/Wire/UDPHelper.h"
#include "Server/AccountStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

ServerOptions FreePorts() {
    ServerOptions options;
    options.webPort = options.battlePort = options.accountPort = 0;
    return options;
}

// Tests `done` before the clock, so the predicate runs at least once and may do the polling
// itself. It runs on the caller's thread, and false means that the deadline passed first.
template <class Predicate>
bool PollUntil(Predicate done, std::chrono::milliseconds deadline = 10s) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

/// A battle link that has connected to the server and received its check.
struct CheckedLink {
    // The handler is in place before Connect, so the check cannot arrive unseen. It captures
    // `this`, so the object has to stay where it was built. A constructor cannot use ASSERT, so a
    // time-out leaves `check` empty and tests assert it before reading it.
    explicit CheckedLink(uint16_t port, BattleLink::Timings timings = {}) : link(timings) {
        link.OnConnectionStarted = [this](TCPMsgType type, const std::vector<uint8_t>& payload) {
            if (type == TCPMsgType::ServerCheck) check = Decode<BattleMsg::ServerCheck>(payload);
        };
        link.Connect("127.0.0.1", port);
        EXPECT_TRUE(PollUntil([&] {
            link.Poll();
            return check.has_value();
        }));
    }
    BattleLink link;
    std::optional<BattleMsg::ServerCheck> check;
};

TEST(LocalServerTest, ChecksEachBattleLinkAndAnswersItsKeepAlive) {
    LocalServer server(FreePorts());
    server.Start();
    CheckedLink first(server.Ports().battle);
    CheckedLink second(server.Ports().battle);
    ASSERT_TRUE(first.check && second.check);
    // The first constructor returns only after its check came or the wait ran out, so the second
    // link connects later and the ids follow that order.
    EXPECT_EQ(first.check->netId, 1);
    EXPECT_EQ(second.check->netId, 2);
    EXPECT_EQ(first.check->moveTransport, 0);
    first.link.Send(BattleMsg::ClientAnswer{});
    first.link.StartToKeepAlive();
    EXPECT_TRUE(PollUntil([&] {
        first.link.Poll();
        return first.link.LastKeepAliveAnswer().has_value();
    }));
    first.link.Close();
}

TEST(LocalServerTest, TellsClientsToSendMovesByDatagramWhenAskedTo) {
    auto options = FreePorts();
    options.moves = ServerOptions::Moves::udp;
    LocalServer server(options);
    server.Start();
    CheckedLink checked(server.Ports().battle);
    ASSERT_TRUE(checked.check);
    EXPECT_EQ(checked.check->moveTransport, 1);
}

// The main thread stops polling for longer than the silence limit; the keep-alive thread keeps the link answered.
TEST(LocalServerTest, AStalledMainThreadIsNotSilence) {
    LocalServer server(FreePorts());
    server.Start();
    CheckedLink checked(server.Ports().battle, {100ms, 100ms, 1000ms});
    int lost = 0;
    checked.link.OnDisconnectAccidentally = [&] { ++lost; };
    checked.link.StartToKeepAlive();
    // About 200 ms of normal polling, twice the 100 ms timings, gets the keep-alive going before
    // the stall.
    for (int k = 0; k < 20; ++k) {
        checked.link.Poll();
        std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(2500ms);
    // One poll after 2.5 s without any, against a longest timing of 1 s, gives the link the chance
    // to report a loss before the count is read.
    checked.link.Poll();
    EXPECT_EQ(lost, 0);
    server.Stop();  // now the answers stop
    // The same handler must now fire, which shows that the zero above did not come from a handler
    // that is never called.
    EXPECT_TRUE(PollUntil([&] {
        checked.link.Poll();
        return lost == 1;
    }));
}

TEST(LocalServerTest, AnswersTheVersionDatagramOnTheBattleAndWebPorts) {
    LocalServer server(FreePorts());
    server.Start();
    for (const uint16_t port : {server.Ports().battle, server.Ports().web}) {
        // The end point is set on the class, not on a helper, so it has to be set before this
        // round's helper is created.
        UDPHelper::SetRemoteEndPoint("127.0.0.1", port);
        // Declared before the helper, whose thread delivers into them until it is destroyed.
        std::mutex mutex;
        std::vector<UDPMsgStruct> replies;
        UDPHelper helper;
        helper.OnUDPRecvFromMsg = [&](const UDPMsgStruct& message) {
            const std::lock_guard lock(mutex);
            replies.push_back(message);
        };
        helper.CheckVersion();
        ASSERT_TRUE(PollUntil([&] {
            const std::lock_guard lock(mutex);
            return !replies.empty();
        }));
        EXPECT_EQ(replies[0].MSGType, UDPMsgType::CheckVersionRes);
        EXPECT_EQ(replies[0].Data, (std::vector<uint8_t>{1, 0, 0, 0}));
    }
}

class AccountServiceTest : public testing::Test {
protected:
    AccountServiceTest() {
        // Stores the digest that the SignIn helper below sends for the same password. The
        // temporary store is gone by the end of this statement, before the server starts on the
        // folder.
        AccountStore(folder.Path()).SignInOrCreate("ann", GenerateMD5("secret"));
        auto options = FreePorts();
        options.dataDir = folder.Path();
        server = std::make_unique<LocalServer>(options);
        server->Start();
        link.Port = server->Ports().account;
    }
    bool Established() {
        return PollUntil([&] {
            link.Poll(Seconds());
            return link.ConnectionEstablished();
        });
    }
    // Seconds since the fixture was built, the clock handed to each Poll of the account link.
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    // Empty when no reply came before PollUntil gave up, so callers assert the result before
    // reading it.
    std::optional<AccountLink::CallBackInfo> SignIn(const std::string& name, const std::string& password) {
        std::optional<AccountLink::CallBackInfo> reply;
        EXPECT_EQ(link.SignIn(name, GenerateMD5(password), [&](const auto& info) { reply = info; }),
                  AccountLink::kQueued);
        PollUntil([&] {
            link.Poll(Seconds());
            return reply.has_value();
        });
        return reply;
    }

    // Members are destroyed in reverse order: the link goes before the server, and the folder
    // outlives both.
    TempFolder folder;
    std::unique_ptr<LocalServer> server;
    AccountLink link;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

TEST_F(AccountServiceTest, SignsInAgainstTheStoredHash) {
    EXPECT_EQ(link.SignIn("ann", "x", {}), AccountLink::kNotConnected);
    link.Connect(true);
    ASSERT_TRUE(Established());
    const auto ok = SignIn("ann", "secret");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Error, "ok");
    EXPECT_EQ(ok->State->size(), 32u);
    EXPECT_EQ(link.AuthData(), *ok->State);

    const auto wrong = SignIn("ann", "guess");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->Error, "Sign In Failed");
    EXPECT_EQ(link.AuthData(), "");
}

TEST_F(AccountServiceTest, OneRequestAtATimeAndNoWrappedNames) {
    link.Connect(true);
    ASSERT_TRUE(Established());
    // 256 is one more than a single byte can count and would wrap to 0. The refusal must leave no
    // request pending, or the next sign-in would find the link busy.
    EXPECT_EQ(link.SignIn(std::string(256, 'a'), "pw", {}), AccountLink::kRefused);
    EXPECT_FALSE(link.MsgProcessing());
    EXPECT_EQ(link.SignIn("ann", GenerateMD5("secret"), {}), AccountLink::kQueued);
    // Nothing polls between these two calls, so the first request is still under way.
    EXPECT_EQ(link.SignIn("ann", GenerateMD5("secret"), {}), AccountLink::kBusy);
    EXPECT_TRUE(PollUntil([&] {
        link.Poll(Seconds());
        return !link.MsgProcessing();
    }));
}

// Keep-alive every 0.1 s with a time-out of 1 s: an answering service keeps its one link.
TEST_F(AccountServiceTest, AnAnsweringServiceKeepsItsLink) {
    link.KeepAliveSeconds = 0.1;
    link.TimeOut = 1;
    link.Connect(true);
    ASSERT_TRUE(Established());
    std::vector<std::string> connects;
    std::mutex mutex;
    // Set once the link is up, so the first connection's own line is not collected.
    Log::SetListener([&](Log::Level, std::string_view line) {
        const std::lock_guard lock(mutex);
        if (line.find("DB INIT") != std::string_view::npos) connects.emplace_back(line);
    });
    const auto end = std::chrono::steady_clock::now() + 2500ms;
    while (std::chrono::steady_clock::now() < end) {
        link.Poll(Seconds());
        std::this_thread::sleep_for(5ms);
    }
    // Removed before `connects` is read without the lock and before the captured locals go out of
    // scope.
    Log::SetListener({});
    EXPECT_TRUE(connects.empty());
    EXPECT_TRUE(link.ConnectionEstablished());
    link.Disconnect();
    EXPECT_FALSE(link.ConnectionEstablished());
}

}  // namespace
