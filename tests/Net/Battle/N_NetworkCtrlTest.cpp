/*
 * Runs the battle session against real sockets: it connects, answers the server's check, keeps the
 * link alive, and hands messages on or holds them back. The fixture plays the part of the
 * connection front, and its handlers record what they hear in lists that the tests compare.
 * Messages are handled while frames are stepped, so nearly every test waits with WaitUntil, which
 * steps until a condition holds or a time limit passes. Keep-alive intervals are set before
 * connecting, because the connect callback starts the keep-alive.
 */
#include "Net/Battle/N_NetworkCtrl.h"

#include "Data/Match/Data_Game.h"
#include "Engine/Platform/Device.h"
#include "Net/Battle/ReConnectionData.h"
#include "Net/Battle/ScriptedServer.h"
#include "Net/Wire/BattleFighterMessages.h"
#include "Net/Wire/BattleSessionMessages.h"
#include "Server/LocalServer.h"
#include "support/EngineTest.h"

#include <thread>

namespace {

using namespace std::chrono_literals;

/// A session that answers the server's check as the connection front does, and counts what it hears.
class NetworkCtrlTest : public EngineTest {
protected:
    // Each call binds the three handlers anew to this fixture. A test that wants a handler of its
    // own must therefore set it after its last call of Session.
    N_NetworkCtrl& Session() {
        N_NetworkCtrl& session = N_NetworkCtrl::Instance();
        session.OnConnectionStarted =
            N_NetworkCtrl::MessageHandler::Unowned([this](TCPMsgType type, const std::vector<uint8_t>& payload) {
                sessionTypes.push_back(type);
                // Every message is recorded, but only the check is acted on.
                if (type != TCPMsgType::ServerCheck) return;
                N_NetworkCtrl& self = N_NetworkCtrl::Instance();
                const auto check = Decode<BattleMsg::ServerCheck>(payload);
                self.MySelf.NetID = check.netId;
                self.PlrMoveDataType = check.moveTransport;
                self.Send(BattleMsg::ClientAnswer{});
                // Connect waits for this state, so it is set last, when the network id is stored
                // and the answer is on its way.
                self.SetState(ConnectionState::FinishHandShake);
            });
        session.OnGameScenceData =
            N_NetworkCtrl::MessageHandler::Unowned([this](TCPMsgType type, const std::vector<uint8_t>& payload) {
                // Decodes whatever arrives as a RespawnRes, so tests that use this handler may
                // send only that battle message.
                battle.emplace_back(type, Decode<BattleMsg::RespawnRes>(payload).player);
            });
        session.OnDisconnectAccidentally = Callback<>::Unowned([this] { ++lost; });
        return session;
    }
    /// Connects, starts keep-alive once connected, and waits for the handshake.
    void Connect(N_NetworkCtrl& session, uint16_t port) {
        // The callback hears failures as well, so keep-alive starts only on Connected; each state
        // is recorded either way.
        session.ConnectToServer("127.0.0.1", port, Callback<ConnectionState>::Unowned([this](ConnectionState state) {
                                    connected.push_back(state);
                                    if (state == ConnectionState::Connected)
                                        N_NetworkCtrl::Instance().StartToKeepAlive();
                                }));
        // On a slow machine the connect may already have completed on the socket thread.
        EXPECT_THAT(session.State(), testing::AnyOf(ConnectionState::StartToConnect, ConnectionState::Connected));
        ASSERT_TRUE(WaitUntil([&] { return session.State() == ConnectionState::FinishHandShake; }, 10));
    }

    std::vector<TCPMsgType> sessionTypes;
    // The player number in each message lets a test tell which one arrived.
    std::vector<std::pair<TCPMsgType, int32_t>> battle;
    std::vector<ConnectionState> connected;
    int lost = 0;
};

// Zero asks the system for free ports, so tests don't collide with a server already running. Read
// the actual numbers from Ports after Start.
ServerOptions FreePorts() {
    ServerOptions options;
    options.webPort = options.battlePort = options.accountPort = 0;
    return options;
}

TEST_F(NetworkCtrlTest, ConnectsToTheLocalServerAnswersItsCheckAndStaysAlive) {
    LocalServer server(FreePorts());
    server.Start();
    N_NetworkCtrl& session = Session();
    EXPECT_EQ(session.ServerIP, "127.0.0.1");
    EXPECT_EQ(session.TCPPort, 9999);
    EXPECT_EQ(session.State(), ConnectionState::Default);
    session.KeepAliveInterval = 0.1f;
    session.LostAfterSeconds = 1;
    Connect(session, server.Ports().battle);
    EXPECT_EQ(connected, std::vector{ConnectionState::Connected});
    EXPECT_TRUE(session.IsConnected());
    EXPECT_GE(session.MySelf.NetID, 1);
    EXPECT_EQ(session.PlrMoveDataType, 0);

    // Keep-alive every 0.1 s against a limit of 1 s: the server's answers keep the link, and none is passed on.
    EXPECT_TRUE(session.KeepAlive());
    const auto end = std::chrono::steady_clock::now() + 2s;
    // Used as a timed run: frames go on until 2 s of real time are over, and the 5 is only an
    // upper bound. Two seconds are twice the limit, so a link without answers would have been
    // reported lost.
    WaitUntil([&] { return std::chrono::steady_clock::now() > end; }, 5);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(sessionTypes, std::vector{TCPMsgType::ServerCheck});

    session.Close();
    EXPECT_FALSE(session.KeepAlive());
    EXPECT_TRUE(WaitUntil([&] { return session.State() == ConnectionState::Default; }, 10));
    // Closing is not reported through the connect callback, which still has its single call.
    EXPECT_EQ(connected.size(), 1u);
}

TEST_F(NetworkCtrlTest, AFailedConnectIsReportedOnce) {
    N_NetworkCtrl& session = Session();
    // Declared outside the block because the port is needed after the server that owned it is
    // gone.
    uint16_t port = 0;
    {
        LocalServer gone(FreePorts());
        gone.Start();
        port = gone.Ports().battle;
    }
    session.ConnectToServer("127.0.0.1", port, Callback<ConnectionState>::Unowned([this](ConnectionState state) {
                                connected.push_back(state);
                            }));
    ASSERT_TRUE(WaitUntil([&] { return !connected.empty(); }, 10));
    // Three more frames give a second report the chance to arrive before the list is compared.
    Step(3);
    EXPECT_EQ(connected, std::vector{ConnectionState::ConnectionFailed});
    EXPECT_EQ(session.State(), ConnectionState::ConnectionFailed);
}

TEST_F(NetworkCtrlTest, ALinkWithoutKeepAliveAnswersIsLostOnce) {
    ScriptedServer server;
    server.answerKeepAlive = false;
    N_NetworkCtrl& session = Session();
    session.KeepAliveInterval = 0.1f;
    session.LostAfterSeconds = 0.5f;
    Connect(session, server.Port());
    ASSERT_TRUE(WaitUntil([&] { return lost > 0; }, 10));
    // Another second is twice the 0.5 s limit, enough for a second report to show if the loss were
    // raised again.
    const auto end = std::chrono::steady_clock::now() + 1s;
    WaitUntil([&] { return std::chrono::steady_clock::now() > end; }, 5);
    EXPECT_EQ(lost, 1);
    const auto received = server.Received();
    // At one request every 0.1 s about five fit into the 0.5 s limit; asking for three leaves room
    // for a slow machine.
    EXPECT_GE(std::count(received.begin(), received.end(), TCPMsgType::KeepAliveReq), 3);
    // The check was answered too; the first keep-alive may go out before or after it.
    EXPECT_EQ(std::count(received.begin(), received.end(), TCPMsgType::ClientAnswer), 1);
}

// Battle messages wait while a scene loads: in states 3 and 7 and below 4.
TEST_F(NetworkCtrlTest, BattleMessagesAreHeldWhileAStateLoadsAndDeliveredOtherwise) {
    ScriptedServer server;
    N_NetworkCtrl& session = Session();
    Connect(session, server.Port());
    // Of the 14 values, -3 to 3 and 7 are held, which makes 8. The other six, 4 to 6 and 8 to 10,
    // reach the handler.
    for (int value = -3; value <= 10; ++value) {
        const auto state = static_cast<ConnectionState>(value);
        const bool holds = value == 3 || value == 7 || value < 4;
        // The state must be set before the message is sent, since the one in force when the
        // message is handled decides its fate.
        session.SetState(state);
        // The sum of both lists grows whether the message is held or delivered, so one wait serves
        // both cases.
        const size_t heard = battle.size() + session.LaterMsgList().size();
        server.Send(BattleMsg::RespawnRes{value});
        ASSERT_TRUE(WaitUntil([&] { return battle.size() + session.LaterMsgList().size() > heard; }, 10)) << value;
        if (holds) {
            EXPECT_EQ(session.LaterMsgList().back().MsgType, TCPMsgType::RespawnRes) << value;
            // A held message keeps its encoded payload and is not decoded yet.
            EXPECT_EQ(session.LaterMsgList().back().Data, Encode(BattleMsg::RespawnRes{value})) << value;
        } else {
            EXPECT_EQ(battle.back(), std::make_pair(TCPMsgType::RespawnRes, value)) << value;
        }
    }
    EXPECT_EQ(battle.size(), 6u);
    // All eight are still there, so SetState alone does not release what was held, even on a
    // change to a state that delivers.
    EXPECT_EQ(session.LaterMsgList().size(), 8u);
}

TEST_F(NetworkCtrlTest, AFailingHandlerLosesNoneOfTheMessagesAfterIt) {
    ScriptedServer server;
    N_NetworkCtrl& session = Session();
    Connect(session, server.Port());
    session.SetState(ConnectionState::FinishDataRequestInGameScene);
    std::vector<int32_t> handled;
    // Replaces the fixture's handler and throws on player 3, standing in for a message that can't
    // be applied.
    session.OnGameScenceData =
        N_NetworkCtrl::MessageHandler::Unowned([&](TCPMsgType, const std::vector<uint8_t>& data) {
            const int32_t player = Decode<BattleMsg::RespawnRes>(data).player;
            if (player == 3) throw std::runtime_error("the third message can't be applied");
            handled.push_back(player);
        });
    std::vector<PimMessagePack::MessagePack> five;
    // The frames are encoded beforehand and sent with one call, so that they arrive close
    // together.
    for (int32_t k = 1; k <= 5; ++k) five.push_back(EncodeFrame(BattleMsg::RespawnRes{k}));
    server.Send(std::move(five));
    std::this_thread::sleep_for(300ms);  // all five are in, so that one frame handles them together
    Step();
    ASSERT_TRUE(WaitUntil([&] { return handled.size() >= 4; }, 10));
    // Only the failing message is missing, and the ones after it keep their order.
    EXPECT_EQ(handled, (std::vector<int32_t>{1, 2, 4, 5}));
    // The throw ends as one counted fault with its text in the log; it does not leave Step and end
    // the test.
    ExpectFaults(1);
    EXPECT_TRUE(log.Contains("the third message can't be applied"));
}

TEST_F(NetworkCtrlTest, ARejoinSnapshotIsStoredOnlyForAListener) {
    ScriptedServer server;
    N_NetworkCtrl& session = Session();
    Connect(session, server.Port());
    BattleMsg::ReAllDataRequstRes snapshot;
    snapshot.charId = 12;
    snapshot.x = 3, snapshot.z = -4, snapshot.hasJumped = true;
    snapshot.shrinkState = 2, snapshot.shrinkStartTime = 81000.5;
    snapshot.nextCenterX = 10, snapshot.nextCenterZ = 20, snapshot.nextRadius = 55;
    BattleMsg::SnapshotPlayer ann{.netId = 4, .x = 1, .z = 2, .charId = 3, .hp = -200, .name = "ann"};
    ann.weapon0 = 1001, ann.weapon1 = 1002, ann.throwableId = 3001, ann.throwableCount = 2;
    ann.carried = {{5001, 1}};
    BattleMsg::SnapshotPlayer bob{.netId = 9, .name = "bob"};
    // Bob gets no weapons or throwable, so his entry shows what the defaults turn into.
    snapshot.players = {ann, bob};
    snapshot.items = {{.sceneId = 40, .itemId = 1003, .count = 1, .x = 7, .z = 8}};

    server.Send(snapshot);
    // The check serves as a marker. One connection delivers in order, so once this second check is
    // heard, the snapshot before it has been handled. The first check came with the handshake.
    server.Send(BattleMsg::ServerCheck{ScriptedServer::kNetId, 0});
    ASSERT_TRUE(WaitUntil([&] { return sessionTypes.size() == 2; }, 10));
    EXPECT_FALSE(ReConnectionData::Instance().NeedToReConnect);

    int raised = 0;
    // With a listener in place the same snapshot is stored, and the listener is called once.
    session.OnReconnectionData = Callback<>::Unowned([&] { ++raised; });
    server.Send(snapshot);
    ASSERT_TRUE(WaitUntil([&] { return raised == 1; }, 10));
    const ReConnectionData& data = ReConnectionData::Instance();
    EXPECT_TRUE(data.NeedToReConnect);
    EXPECT_EQ(data.MyCharID, 12);
    // The message carries only x and z; y is filled in as 0.
    EXPECT_EQ(data.Pos, Vector3(3, 0, -4));
    EXPECT_TRUE(data.HasJumped);
    EXPECT_EQ(data.InShrink, 2);
    EXPECT_EQ(data.TheTimeWhenServerStartToShink, 81000.5);
    EXPECT_EQ(data.NextCenter, Vector3(10, 0, 20));
    EXPECT_EQ(data.NextRadius, 55);
    ASSERT_EQ(data.AllPlayers.size(), 2u);
    // Players are looked up by network id and items by scene id, not by their place in the
    // message.
    const N_PlayerInfo& first = data.AllPlayers.at(4);
    EXPECT_EQ(first.PName, "ann");
    EXPECT_EQ(first.Pos, Vector3(1, 0, 2));
    // A negative value is stored as sent, without being raised to zero.
    EXPECT_EQ(first.HP, -200);
    EXPECT_EQ(first.Weapons[1].itemId, 1002);
    EXPECT_EQ(first.ThrowableItem.itemNum, 2);
    // An item id of -1 marks an empty throwable slot.
    EXPECT_EQ(data.AllPlayers.at(9).ThrowableItem.itemId, -1);
    ASSERT_EQ(data.AllItem.size(), 1u);
    EXPECT_EQ(data.AllItem.at(40).ToString(), "SceneID:40 ItemID:1003 Position:(7.0, 0.0, 8.0) Qty:1");
}

TEST_F(NetworkCtrlTest, EverySynchronisationTakesTheServersTimeAsItsBase) {
    N_NetworkCtrl& session = Session();
    EXPECT_EQ(session.CurrentServerMS(), 0);
    // Restarting the clock alone does not mark the game as networked; only SynchronizeClock does.
    session.RestartServerClock();
    EXPECT_FALSE(TAVO_Data::Data_Game::Instance().IsNet);
    session.SynchronizeClock(5000);
    EXPECT_TRUE(TAVO_Data::Data_Game::Instance().IsNet);
    const double first = session.CurrentServerMS();
    // The clock runs on from its base in milliseconds, so the checks allow half a second for the
    // time between the calls.
    EXPECT_GE(first, 5000);
    EXPECT_LT(first, 5500);
    std::this_thread::sleep_for(50ms);
    // No frame is stepped during the sleep, so the clock follows real time and not the frames.
    EXPECT_GE(session.CurrentServerMS(), first + 50);

    // The new time replaces the old base. Added to it, the result would be at least 25000 and miss
    // the upper bound.
    session.SynchronizeClock(20000);
    EXPECT_GE(session.CurrentServerMS(), 20000);
    EXPECT_LT(session.CurrentServerMS(), 20500);
}

TEST_F(NetworkCtrlTest, TheSessionRunsInTheBackgroundFromItsFirstFrame) {
    // Switched off first, so that the final check can succeed only if the session turned it on.
    Device::SetRunInBackground(false);
    N_NetworkCtrl::Instance();
    Step();
    EXPECT_TRUE(Device::RunsInBackground());
}

}  // namespace
