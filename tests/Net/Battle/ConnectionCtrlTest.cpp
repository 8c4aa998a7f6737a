/*
 * Drives a ConnectionCtrl component against a server on the loopback address and checks its
 * connState, the messages that reach the server and the scene that opens in the end. Most tests
 * store the rejoin keys first, so that Connect goes straight to the scripted server; the last two
 * leave them out and go through the web API. The usual path is Connect, a wait for the server's
 * check, StartToMatch, then a scripted answer that opens a loader scene. The session, the
 * preferences and the web client are singletons beside the component, so a test prepares them
 * before the call that reads them.
 */
#include "Net/Battle/ConnectionCtrl.h"

#include "App/Components.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Preferences.h"
#include "Net/Battle/N_Common.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/ReConnectionData.h"
#include "Net/Battle/ScriptedServer.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Net/Wire/BattleSessionMessages.h"
#include "Server/LocalServer.h"
#include "support/EngineTest.h"

#include <cmath>
#include <thread>

namespace {

// The loader scenes can stay empty, because the tests look only at which scene is open.
constexpr const char* kEmptyScene = R"({"objects": []})";

class ConnectionCtrlTest : public EngineTest {
protected:
    ConnectionCtrlTest() {
        components = GameComponents();
        WriteContent("scenes/Load_Match.json", kEmptyScene);
        WriteContent("scenes/Load_Game.json", kEmptyScene);
        // The match request is built from this profile: character 3 and the name "ab" turn up
        // again in the bytes expected further down.
        TAVO_Data::Data_Player& profile = TAVO_Data::Data_Player::Instance();
        profile.playerName = "ab";
        profile.char_use[0] = 3;
    }

    Ref<ConnectionCtrl> Make(uint16_t port) {
        const Ref<ConnectionCtrl> made =
            Spawn(R"({"name": "Connection", "components": {"ConnectionCtrl": {}}})")->GetComponent<ConnectionCtrl>();
        // The port has to be in place before the first frame and before Connect, or the test's own
        // server would not be the one tried.
        made->Port = port;
        Step();
        return made;
    }
    /// The three keys of a rejoin, which send the connection straight to `domain` without asking the web API.
    static void Remember(const std::string& domain) {
        // The domain decides whether a rejoin is tried. With only the room and network id stored,
        // Connect asks the web API again.
        N_Common::SetLastRoomID(3);
        N_Common::SetLastNetID(9);
        N_Common::SetLastDomain(domain);
    }
    static N_NetworkCtrl& Session() { return N_NetworkCtrl::Instance(); }
    // A failed ASSERT leaves only this helper. The timeout is recorded as a failure, but the
    // calling test goes on. State 1 means that the check has been received.
    void WaitForCheck(const Ref<ConnectionCtrl>& connection) {
        ASSERT_TRUE(WaitUntil([&] { return connection->connState == 1; }, 10));
    }
};

// The values of connState seen in these tests are 0 while connecting, 1 after the server's check,
// 2 after a match or rejoin answer, and -2 after a failure.
TEST_F(ConnectionCtrlTest, ASilentServerIsTriedEveryFourSecondsAndTheLastTryGetsItsTimeToo) {
    ScriptedServer server;
    server.sendCheck = false;
    Remember("127.0.0.1");
    const Ref<ConnectionCtrl> connection = Make(server.Port());
    // Retry times are measured on the game's clock, which moves only with Step.
    const double start = Time::Now();
    // Each try reaches the server before the frames go on, without stepping the game's clock.
    const auto reached = [&](int connections) {
        for (int k = 0; k < 200 && server.Connections() < connections; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return server.Connections() >= connections;
    };
    connection->Connect();
    ASSERT_TRUE(reached(1));
    std::vector<double> retries;
    double failedAt = 0;
    // The 40 s limit ends the loop if the connection never gives up; a correct run leaves it at 24
    // s.
    while (connection->connState == 0 && Time::Now() - start < 40) {
        const int before = connection->cuTimes;
        Step();
        // cuTimes counts retries and not the first try, so after retry 1 the server must have seen
        // 2 connections.
        if (connection->cuTimes != before) {
            retries.push_back(Time::Now() - start);
            ASSERT_TRUE(reached(connection->cuTimes + 1));
        }
        if (connection->connState == -2) failedAt = Time::Now() - start;
    }
    // Retries fall at 4, 8, 12, 16 and 20 s. The one at 20 s gets its full four seconds as well,
    // so the failure comes at 24 s, after 1 + 5 = 6 connections.
    ASSERT_EQ(retries.size(), 5u);
    for (size_t k = 0; k < retries.size(); ++k) EXPECT_NEAR(retries[k], 4.0 * (k + 1), 0.05) << k;
    EXPECT_NEAR(failedAt, 24, 0.05);
    EXPECT_EQ(log.Count("Try Again"), 5);
    EXPECT_EQ(server.Connections(), 6);
    // The remembered server could not be had: no rejoin is offered any more.
    EXPECT_FALSE(N_Common::lastDomain());

    // The start panel's retry: a fresh series.
    Remember("127.0.0.1");
    connection->Connect();
    EXPECT_EQ(connection->cuTimes, 0);
    EXPECT_EQ(connection->connState, 0);
    StepSeconds(4.1f);
    EXPECT_EQ(connection->cuTimes, 1);
    EXPECT_EQ(connection->connState, 0);
}

TEST_F(ConnectionCtrlTest, TheCheckIsAnsweredAndTheMatchRequestCarriesThePlayer) {
    ScriptedServer server;
    server.moveTransport = 1;
    Remember("127.0.0.1");
    const Ref<ConnectionCtrl> connection = Make(server.Port());
    connection->Connect();
    // Before the check the request is not sent.
    connection->StartToMatch();
    WaitForCheck(connection);
    EXPECT_EQ(Session().State(), ConnectionState::FinishHandShake);
    EXPECT_EQ(Session().MySelf.NetID, ScriptedServer::kNetId);
    EXPECT_EQ(Session().PlrMoveDataType, 1);
    EXPECT_TRUE(log.Contains("N_NetworkCtrl.Instance.PlrMoveDataType:1"));
    EXPECT_TRUE(log.Contains("Connected:"));
    EXPECT_EQ(server.Payloads(TCPMsgType::ClientAnswer), std::vector<std::vector<uint8_t>>{{1}});

    // A new match: no room or network id to come back to.
    Preferences::DeleteKey(N_Common::kLastRoomID);
    Preferences::DeleteKey(N_Common::kLastNetID);
    connection->StartToMatch();
    EXPECT_EQ(Session().State(), ConnectionState::StartToEnterMatchingScene);
    ASSERT_TRUE(WaitUntil([&] { return !server.Payloads(TCPMsgType::StartToMatchReq).empty(); }, 10));
    // After the leading 1 and the two ids come character 3 as four bytes, low byte first, then the
    // token "-1" behind its length byte 2. The name follows without a length and runs to the end.
    const std::vector<uint8_t> expected{1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                        3, 0,    0,    0,    2,    '-',  '1',  'a',  'b'};
    EXPECT_EQ(server.Payloads(TCPMsgType::StartToMatchReq), std::vector<std::vector<uint8_t>>{expected});

    server.Send(BattleMsg::StartToMatchRes{.roomId = 5, .serverTime = 81234.5, .host = true});
    // The answer opens the waiting room's loader, which replaces the menu.
    ASSERT_TRUE(WaitUntil([&] { return Scene::Name() == "Load_Match"; }, 10));
    // The component went away with the menu scene, so the reference now tests false and must not
    // be followed.
    EXPECT_FALSE(connection);
    EXPECT_EQ(Session().MySelf.RoomID, 5);
    EXPECT_TRUE(Session().IsHostPlr);
    // The server's time is the base and real time is added to it, hence a window of one second
    // instead of an exact value.
    EXPECT_GE(Session().CurrentServerMS(), 81234.5);
    EXPECT_LT(Session().CurrentServerMS(), 82234.5);
}

TEST_F(ConnectionCtrlTest, AMatchAnswerWithoutTheServersCheckLeavesThePlayerInTheMenu) {
    ScriptedServer server;
    server.sendCheck = false;
    Remember("127.0.0.1");
    const Ref<ConnectionCtrl> connection = Make(server.Port());
    connection->Connect();
    // No check will come, so connState can't show that the link is ready. The wait looks at both
    // ends of the link instead.
    ASSERT_TRUE(WaitUntil([&] { return Session().IsConnected() && server.Keyed() > 0; }, 10));
    server.Send(BattleMsg::StartToMatchRes{.roomId = 5, .serverTime = 100, .host = true});
    ASSERT_TRUE(WaitUntil([&] { return connection->connState == 2; }, 10));
    // A scene change could show up a frame after the state does, so one more frame passes before
    // the name is checked.
    Step();
    EXPECT_FALSE(Session().IsHostPlr);
    EXPECT_NE(Scene::Name(), "Load_Match");
    // A match answer is not undone by running out of tries.
    StepSeconds(25);
    EXPECT_EQ(connection->connState, 2);
    EXPECT_EQ(log.Count("Try Again"), 0);
}

TEST_F(ConnectionCtrlTest, ARejoinAsksForTheSnapshotAndOpensTheBattleWithIt) {
    ScriptedServer server;
    Remember("127.0.0.1");
    const Ref<ConnectionCtrl> connection = Make(server.Port());
    connection->Connect();
    WaitForCheck(connection);
    connection->StartToMatch();
    ASSERT_TRUE(WaitUntil([&] { return !server.Payloads(TCPMsgType::StartToMatchReq).empty(); }, 10));
    const auto request = Decode<BattleMsg::StartToMatchReq>(server.Payloads(TCPMsgType::StartToMatchReq)[0]);
    EXPECT_EQ(request.lastRoomId, 3);
    EXPECT_EQ(request.lastNetId, 9);

    // A rejoin is answered with this message in place of StartToMatchRes. The client then asks for
    // the snapshot by itself, and the ids in the answer replace the network id set by the check.
    server.Send(BattleMsg::ReConnectRes{.roomId = 3, .netId = 9, .serverTime = 5000});
    ASSERT_TRUE(WaitUntil([&] { return !server.Payloads(TCPMsgType::ReAllDataRequstReq).empty(); }, 10));
    EXPECT_EQ(connection->connState, 2);
    EXPECT_EQ(Session().MySelf.NetID, 9);
    EXPECT_EQ(Session().MySelf.RoomID, 3);
    EXPECT_FALSE(Session().IsHostPlr);
    EXPECT_GE(Session().CurrentServerMS(), 5000);

    BattleMsg::ReAllDataRequstRes snapshot;
    snapshot.charId = 3;
    snapshot.players = {{.netId = 9, .x = 1, .z = 2, .charId = 3, .hp = 700, .name = "ab"}};
    server.Send(snapshot);
    // The battle's loader opens only now that the snapshot is in, and it is Load_Game, not the
    // waiting room's Load_Match.
    ASSERT_TRUE(WaitUntil([&] { return Scene::Name() == "Load_Game"; }, 10));
    EXPECT_TRUE(ReConnectionData::Instance().NeedToReConnect);
}

TEST_F(ConnectionCtrlTest, ATokenTooLongForItsLengthByteIsNotSent) {
    ScriptedServer server;
    Remember("127.0.0.1");
    const Ref<ConnectionCtrl> connection = Make(server.Port());
    connection->Connect();
    WaitForCheck(connection);
    // One byte can state a length of at most 255, so 256 is the first size that doesn't fit.
    WebClient::Instance().Auth = std::string(256, 't');
    connection->StartToMatch();
    EXPECT_EQ(connection->connState, -2);
    // The refusal leaves the session's state alone, which lets the second StartToMatch go out over
    // the same connection.
    EXPECT_EQ(Session().State(), ConnectionState::FinishHandShake);
    WebClient::Instance().Auth = std::string(255, 't');
    connection->StartToMatch();
    ASSERT_TRUE(WaitUntil([&] { return !server.Payloads(TCPMsgType::StartToMatchReq).empty(); }, 10));
    EXPECT_EQ(Decode<BattleMsg::StartToMatchReq>(server.Payloads(TCPMsgType::StartToMatchReq)[0]).token.size(), 255u);
}

TEST_F(ConnectionCtrlTest, ANameThatCantBeLookedUpFailsAtOnceAndIsForgotten) {
    // The top-level name "invalid" is reserved and never resolves, so the lookup fails before the
    // port matters.
    Remember("no-such-host.invalid");
    const Ref<ConnectionCtrl> connection = Make(9);
    connection->Connect();
    EXPECT_EQ(connection->connState, -2);
    EXPECT_FALSE(N_Common::lastDomain());
    // Five seconds pass the four-second retry interval, so a retry still pending would have shown
    // in the log.
    StepSeconds(5);
    EXPECT_EQ(log.Count("Try Again"), 0);
}

// Without rejoin keys the web API picks the server; it does so only for a signed-in player.
TEST_F(ConnectionCtrlTest, TheWebApiChoosesTheServerForASignedInPlayer) {
    ServerOptions options;
    // Port 0 lets the system pick free ports; the real numbers are known only after Start.
    options.webPort = options.battlePort = options.accountPort = 0;
    LocalServer server(options);
    server.Start();
    Web::Instance();
    WebClient::Instance().Domain = "127.0.0.1";
    WebClient::Instance().Port = server.Ports().web;
    const Ref<ConnectionCtrl> connection = Make(server.Ports().battle);

    connection->Connect();
    ASSERT_TRUE(WaitUntil([&] { return connection->connState != 0; }, 10));
    EXPECT_EQ(connection->connState, -2);
    EXPECT_TRUE(log.Contains("DB没有登录"));

    // Login answers through a callback in a later frame. The callback writes to this local, so the
    // test waits for it before going on.
    bool signedIn = false;
    Web::Instance().Login("", Callback<std::string, std::string>::Unowned(
                                  [&](const std::string&, const std::string&) { signedIn = true; }));
    ASSERT_TRUE(WaitUntil([&] { return signedIn; }, 10));
    connection->Connect();
    // Connect sets the state back to 0 at once. Without that, a wait right after it could be
    // satisfied by a value left from the connection before.
    EXPECT_EQ(connection->connState, 0);
    WaitForCheck(connection);
    EXPECT_EQ(connection->Domain, "127.0.0.1");
    EXPECT_EQ(N_Common::lastDomain(), "127.0.0.1");
    EXPECT_GE(Session().MySelf.NetID, 1);

    // After a battle's result: its room and id are still stored, but the offer of a rejoin has ended with the
    // forgotten server. The next match is a new one.
    N_Common::SetLastRoomID(3);
    N_Common::SetLastNetID(9);
    N_Common::ForgetLastDomain();
    connection->Connect();
    WaitForCheck(connection);
    connection->StartToMatch();
    // Load_Match is the sign of a new match; a rejoin would have led to Load_Game.
    ASSERT_TRUE(WaitUntil([&] { return Scene::Name() == "Load_Match"; }, 10));
    EXPECT_FALSE(log.Contains("to rejoin"));
}

TEST_F(ConnectionCtrlTest, AWebApiThatDoesNotAnswerFailsTheConnection) {
    Web::Instance();
    WebClient::Instance().Domain = "127.0.0.1";
    {
        ServerOptions options;
        options.webPort = options.battlePort = options.accountPort = 0;
        LocalServer gone(options);
        gone.Start();
        WebClient::Instance().Port = gone.Ports().web;
    }
    const Ref<ConnectionCtrl> connection = Make(9);
    connection->Connect();
    ASSERT_TRUE(WaitUntil([&] { return connection->connState != 0; }, 10));
    EXPECT_EQ(connection->connState, -2);
}

}  // namespace
