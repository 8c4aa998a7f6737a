/*
 * Tests the battle link's queueing, routing and recovery against a hand-driven peer, followed by
 * small tests of the server clock and of which states hold messages back. Messages sent through
 * the link wait in a queue until Poll writes them, and received frames and connect results also
 * reach the handlers through Poll. A test that exchanges data calls Open first, and battle
 * messages reach their listener only in a state that does not hold them.
 */
#include "Net/Wire/BattleLink.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/BattleMessages.h"
#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/HexBytes.h"
#include "Net/Wire/RawPeer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using PimMessagePack::MessagePack;
using namespace std::chrono_literals;

// Builds the wire bytes of any payload, even one that does not fit its type. The frame is 8 bytes
// longer than the payload: 992 bytes make 1000.
std::vector<uint8_t> Frame(TCPMsgType type, std::vector<uint8_t> payload) {
    return PimMessagePack::Serialize2({static_cast<int32_t>(type), std::move(payload)});
}

/// A link that has connected to the peer and finished the key exchange.
class BattleLinkTest : public testing::Test {
protected:
    void Open(BattleLink& link) {
        std::optional<ConnectionState> reported;
        link.Connect("127.0.0.1", peer.Port(), [&](ConnectionState state) { reported = state; });
        // On a slow machine the connect may already have completed on the socket thread.
        EXPECT_THAT(link.State(), testing::AnyOf(ConnectionState::StartToConnect, ConnectionState::Connected));
        ASSERT_TRUE(peer.Accept());
        // The result of the connect reaches the handler through Poll, so without polling reported
        // would stay empty.
        ASSERT_TRUE(WaitUntil([&] {
            link.Poll();
            return reported.has_value();
        }));
        EXPECT_EQ(*reported, ConnectionState::Connected);
        peer.Offer();
        ASSERT_TRUE(peer.ReadAnswer());
    }
    /// Polls as a frame loop would, for `duration`.
    void PollFor(std::chrono::milliseconds duration, BattleLink& link) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            link.Poll();
            std::this_thread::sleep_for(2ms);
        }
    }
    RawPeer peer;
};

TEST_F(BattleLinkTest, AFrameBatchLeavesInQueueOrder) {
    BattleLink link;
    Open(link);
    std::vector<uint8_t> expected;
    for (int k = 0; k < 10; ++k) {
        const BattleMsg::PlayerJumpReq jump{k};
        link.Send(jump);
        const auto frame = PimMessagePack::Serialize2(EncodeFrame(jump));
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    // One Poll must send all ten; nothing polls again before the read.
    link.Poll();
    EXPECT_EQ(peer.ReadDecrypted(expected.size()), expected);
}

// 50 frames of 1000 bytes: the first 40960 bytes leave in one frame, split inside frame 41, the rest in the next.
TEST_F(BattleLinkTest, ALargeBatchLeavesItsFirst40960BytesThenTheRest) {
    BattleLink link;
    Open(link);
    std::vector<uint8_t> expected;
    for (int k = 0; k < 50; ++k) {
        const auto payload = std::vector<uint8_t>(992, static_cast<uint8_t>(k));
        link.SendData(TCPMsgType::AIMoveReq, payload);
        const auto frame = Frame(TCPMsgType::AIMoveReq, payload);
        expected.insert(expected.end(), frame.begin(), frame.end());
    }
    link.Poll();
    // Forty frames make 40000 bytes, so 960 bytes of frame 41 go along and 40 stay behind.
    EXPECT_EQ(peer.ReadDecrypted(BattleLink::kBatchLimit), std::vector(expected.begin(), expected.begin() + 40960));
    EXPECT_TRUE(peer.Read(1, 100ms).empty());
    link.Poll();
    // 50000 - 40960 = 9040 bytes: the last 40 of frame 41 and nine whole frames.
    EXPECT_EQ(peer.ReadDecrypted(expected.size() - 40960), std::vector(expected.begin() + 40960, expected.end()));
}

// The keep-alive thread speaks while the main thread is between the two halves of a split frame: it must finish
// that frame before its own.
TEST_F(BattleLinkTest, TheKeepAliveThreadNeverCutsIntoASplitFrame) {
    BattleLink link;
    Open(link);
    for (int k = 0; k < 50; ++k) link.SendData(TCPMsgType::AIMoveReq, std::vector<uint8_t>(992, uint8_t(k)));
    link.Poll();
    link.StartToKeepAlive();  // its first request goes out at once, from the thread
    FrameAssembler assembler;
    std::vector<MessagePack> frames;
    // The last 40 bytes of frame 41 come first, then the keep-alive with 8 + 1 bytes: 41009 in
    // all. The nine frames behind them still wait, as there is no second Poll.
    const auto bytes = peer.ReadDecrypted(41 * 1000 + 9);
    assembler.Push(bytes, [&](MessagePack&& frame) { frames.push_back(std::move(frame)); });
    ASSERT_EQ(frames.size(), 42u);
    for (int k = 0; k < 41; ++k) EXPECT_EQ(frames[k], (MessagePack{1015, std::vector<uint8_t>(992, uint8_t(k))}));
    EXPECT_EQ(frames[41], (MessagePack{4, {1}}));
    link.Close();
}

TEST_F(BattleLinkTest, RoutesByTypeAndHoldsBattleMessagesWhileAStateLoads) {
    BattleLink link;
    Open(link);
    std::vector<TCPMsgType> session, battle;
    link.OnConnectionStarted = [&](TCPMsgType type, const std::vector<uint8_t>&) { session.push_back(type); };
    link.OnGameScenceData = [&](TCPMsgType type, const std::vector<uint8_t>&) { battle.push_back(type); };
    // Polls long enough after each frame for it to be handled in the state it was sent in;
    // otherwise the next SetState could change its route.
    const auto send = [&](std::vector<uint8_t> frame) {
        peer.SendEncrypted(std::move(frame));
        PollFor(60ms, link);
    };
    // Id 7 in four little-endian bytes, then the move byte.
    send(Frame(TCPMsgType::ServerCheck, Hex("07000000 00")));
    // Taken by the link itself: it shows in LastKeepAliveAnswer and reaches neither listener.
    send(Frame(TCPMsgType::KeepAliveRes, {1}));
    send(Frame(TCPMsgType::ReAllDataRequstRes, Hex("00")));  // ignored without a listener
    EXPECT_EQ(session, std::vector{TCPMsgType::ServerCheck});
    EXPECT_TRUE(link.LastKeepAliveAnswer().has_value());

    for (const auto state :
         {ConnectionState::Connected, ConnectionState::StartToEnterMatchingScene, ConnectionState::StartToGameScene}) {
        link.SetState(state);
        send(Frame(TCPMsgType::RespawnRes, Hex("07000000")));
    }
    EXPECT_TRUE(battle.empty());
    ASSERT_EQ(link.LaterMsgList().size(), 3u);
    EXPECT_EQ(link.LaterMsgList()[0].MsgType, TCPMsgType::RespawnRes);
    for (const auto state : {ConnectionState::InTheMatchingScene, ConnectionState::FinishDataRequestInMatchingScene,
                             ConnectionState::InTheGameScene, ConnectionState::FinishDataRequestInGameScene}) {
        link.SetState(state);
        send(Frame(TCPMsgType::DashRes, Hex("07000000")));
    }
    // One for each DashRes: SetState by itself does not hand over the three held messages.
    EXPECT_EQ(battle.size(), 4u);
}

TEST_F(BattleLinkTest, ASnapshotIsDecodedForItsListener) {
    BattleLink link;
    Open(link);
    std::optional<BattleMsg::ReAllDataRequstRes> snapshot;
    link.OnReconnectionData = [&](const BattleMsg::ReAllDataRequstRes& data) { snapshot = data; };
    BattleMsg::ReAllDataRequstRes sent{3, 1, 2, true, 0, 1000, 0, 0, 50, {}, {{9, 300, 1, 0, 0}}};
    peer.SendEncrypted(PimMessagePack::Serialize2(EncodeFrame(sent)));
    ASSERT_TRUE(WaitUntil([&] {
        link.Poll();
        return snapshot.has_value();
    }));
    EXPECT_TRUE(*snapshot == sent);
}

TEST_F(BattleLinkTest, AFailingHandlerDoesNotLoseTheMessagesAfterIt) {
    BattleLink link;
    Open(link);
    // In the state left by Open the link would hold the messages back instead of calling the
    // handler.
    link.SetState(ConnectionState::InTheGameScene);
    std::vector<int32_t> handled;
    link.OnGameScenceData = [&](TCPMsgType, const std::vector<uint8_t>& payload) {
        // Throws for the one-byte payload, so the bad frame fails here and id 3 just below.
        const int32_t id = Decode<BattleMsg::DashRes>(payload).player;
        if (id == 3) throw std::runtime_error("handler three failed");
        handled.push_back(id);
    };
    std::vector<uint8_t> five;
    for (int k = 1; k <= 5; ++k) {
        const auto frame = PimMessagePack::Serialize2(EncodeFrame(BattleMsg::DashRes{k}));
        five.insert(five.end(), frame.begin(), frame.end());
    }
    // One short frame that fails to decode joins them.
    const auto bad = Frame(TCPMsgType::DashRes, Hex("01"));
    // Each DashRes frame is 8 + 4 = 12 bytes, so offset 24 is the boundary after the second.
    five.insert(five.begin() + 24, bad.begin(), bad.end());  // after the second
    std::vector<std::string> errors;
    Log::SetListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::error) errors.emplace_back(line);
    });
    peer.SendEncrypted(five);
    ASSERT_TRUE(WaitUntil([&] {
        link.Poll();
        return handled.size() == 4;
    }));
    Log::SetListener({});
    EXPECT_EQ(handled, (std::vector<int32_t>{1, 2, 4, 5}));
    EXPECT_EQ(errors.size(), 2u);
}

// Half a frame of the old link must not be glued to the first bytes of the new one.
TEST_F(BattleLinkTest, ANewLinkStartsWithEmptyBuffers) {
    BattleLink link;
    Open(link);
    link.SetState(ConnectionState::InTheGameScene);
    std::vector<int32_t> handled;
    link.OnGameScenceData = [&](TCPMsgType, const std::vector<uint8_t>& payload) {
        handled.push_back(Decode<BattleMsg::DashRes>(payload).player);
    };
    const auto frame = PimMessagePack::Serialize2(EncodeFrame(BattleMsg::DashRes{1}));
    // Six of the frame's 12 bytes: not even the 8 before the payload are complete.
    peer.SendEncrypted({frame.begin(), frame.begin() + 6});
    link.SendData(TCPMsgType::DashReq, Hex("01000000"));  // queued, never sent on the old link
    PollFor(50ms, link);
    peer.Close();

    Open(link);
    // Connecting again put the state back to Connected, which holds battle messages, so it is set
    // anew.
    link.SetState(ConnectionState::InTheGameScene);
    peer.SendEncrypted(PimMessagePack::Serialize2(EncodeFrame(BattleMsg::DashRes{2})));
    ASSERT_TRUE(WaitUntil([&] {
        link.Poll();
        return !handled.empty();
    }));
    // With the old six bytes in front, the new frame would be cut at the wrong place and id 2
    // would not come out.
    EXPECT_EQ(handled, std::vector<int32_t>{2});
    link.Send(BattleMsg::DashReq{9});
    link.Poll();
    // Reads the first 12 bytes of the new connection, so a request left from the old queue would
    // show up here instead.
    EXPECT_EQ(peer.ReadDecrypted(12), PimMessagePack::Serialize2(EncodeFrame(BattleMsg::DashReq{9})));
}

TEST_F(BattleLinkTest, ASilentPeerIsReportedLostOnce) {
    BattleLink link({std::chrono::milliseconds(100), std::chrono::milliseconds(50), std::chrono::milliseconds(900)});
    Open(link);
    int lost = 0;
    link.OnDisconnectAccidentally = [&] { ++lost; };
    link.StartToKeepAlive();
    // 300 ms of silence must not count as a loss yet. The further 1500 ms go past the largest
    // setting, 900, and polling on after the report must not repeat it.
    PollFor(300ms, link);
    EXPECT_EQ(lost, 0);
    PollFor(1500ms, link);
    EXPECT_EQ(lost, 1);
}

// A failed connect's handler tries again from inside Poll, as the connection step's retries do.
TEST_F(BattleLinkTest, TheConnectHandlerMayConnectAgain) {
    uint16_t closed = 0;
    {
        RawPeer gone;
        // The port is free again once this peer is destroyed, so a connect to it fails.
        closed = gone.Port();
    }
    BattleLink link;
    std::vector<ConnectionState> reports;
    std::function<void(ConnectionState)> retry = [&](ConnectionState state) {
        reports.push_back(state);
        // Runs inside Poll, so Poll must cope with a new attempt replacing the one it is
        // reporting.
        if (state == ConnectionState::ConnectionFailed) link.Connect("127.0.0.1", peer.Port(), retry);
    };
    link.Connect("127.0.0.1", closed, retry);
    ASSERT_TRUE(WaitUntil([&] {
        link.Poll();
        return reports.size() == 2;
    }));
    EXPECT_EQ(reports, (std::vector{ConnectionState::ConnectionFailed, ConnectionState::Connected}));
    EXPECT_TRUE(peer.Accept());
}

TEST_F(BattleLinkTest, MessagesForALinkThatIsNotConnectedAreDropped) {
    BattleLink link;
    link.Send(BattleMsg::DashReq{1});
    link.Setup("127.0.0.1", peer.Port());
    // Setup alone begins no connect: the state stays Default.
    EXPECT_EQ(link.State(), ConnectionState::Default);
    link.Send(BattleMsg::DashReq{1});
    link.Poll();
    EXPECT_FALSE(link.IsConnected());
    link.Close();
}

TEST(ServerClockTest, FollowsTheServerFromEverySynchronisation) {
    double now = 100;
    // The clock takes its time from this lambda, in milliseconds, so the test moves it by hand.
    ServerClock clock([&] { return now; });
    EXPECT_EQ(clock.CurrentServerMS(), 0);
    clock.Restart();
    now = 150;
    clock.Sync(5000);
    EXPECT_EQ(clock.CurrentServerMS(), 5000);
    now = 400;
    // 5000 plus the 400 - 150 = 250 since the synchronisation.
    EXPECT_EQ(clock.CurrentServerMS(), 5250);
    clock.Sync(9000);
    EXPECT_EQ(clock.CurrentServerMS(), 9000);
    now = 410;
    EXPECT_EQ(clock.CurrentServerMS(), 9010);
    // A second match request, as a rejoin makes it, starts the stopwatch again: the battle's time goes on.
    now = 60410;
    clock.Restart();
    // Still counted from the last synchronisation, at 400: 9000 + 60410 - 400 = 69010. Restart
    // neither clears nor shifts it.
    EXPECT_EQ(clock.CurrentServerMS(), 69010);
    now = 60500;
    EXPECT_EQ(clock.CurrentServerMS(), 69100);
    clock.Sync(70000);
    EXPECT_EQ(clock.CurrentServerMS(), 70000);
}

TEST(ConnectionStateTest, HoldsBattleMessagesWhileAScenePrepares) {
    std::vector<int> held;
    for (int state = -3; state <= 10; ++state) {
        if (HoldsBattleMessages(static_cast<ConnectionState>(state))) held.push_back(state);
    }
    // State 7 is held although 4 to 6 are not, so a single threshold cannot replace the function.
    EXPECT_EQ(held, (std::vector<int>{-3, -2, -1, 0, 1, 2, 3, 7}));
}

}  // namespace
