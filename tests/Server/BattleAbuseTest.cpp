// What a client can't do to the battle server: send datagrams for a seat from elsewhere, send rubbish, flood the
// port or stay silent. Each costs only its sender. And the bytes of the first answers, written out by hand.

#include "BattleTestKit.h"

#include "Net/Wire/DatagramMessages.h"
#include "Net/Wire/UDPHelper.h"

#include <mutex>

namespace {

using namespace BattleMsg;
using namespace std::chrono_literals;

/// A datagram socket on a loopback address of its own.
class Sender {
public:
    explicit Sender(const std::string& address) : socket_(io_, {asio::ip::make_address(address), 0}) {
        socket_.non_blocking(true);
    }
    void Send(uint16_t port, const std::vector<uint8_t>& datagram) {
        socket_.send_to(asio::buffer(datagram), {asio::ip::make_address("127.0.0.1"), port});
    }
    /// Whether any datagram arrives within `wait`.
    bool Hears(std::chrono::milliseconds wait) {
        std::array<uint8_t, 2048> buffer{};
        asio::ip::udp::endpoint from;
        const auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            asio::error_code error;
            if (socket_.receive_from(asio::buffer(buffer), from, 0, error) > 0 && !error) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

private:
    asio::io_context io_;
    asio::ip::udp::socket socket_;
};

bool SeesAt(Seat& watcher, int32_t id, float x, float z, std::chrono::milliseconds wait) {
    return watcher.link
        ->Next<OtherPlayerPosRes>(
            [&](const OtherPlayerPosRes& positions) {
                return std::any_of(positions.records.begin(), positions.records.end(),
                                   [&](const PosRecord& r) { return r.netId == id && r.x == x && r.z == z; });
            },
            wait)
        .has_value();
}

TEST_F(BattleTest, MovesByDatagramCountOnlyFromTheSeatsAddress) {
    auto options = ShortRooms();
    options.moves = ServerOptions::Moves::udp;
    StartServer(options);
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});
    Move(bob, 0, 0);

    UDPHelper::SetRemoteEndPoint("127.0.0.1", server->Ports().battle);
    UDPHelper helper;
    std::mutex mutex;
    std::vector<UDPMsgStruct> replies;
    helper.OnUDPRecvFromMsg = [&](const UDPMsgStruct& message) {
        const std::lock_guard lock(mutex);
        replies.push_back(message);
    };
    const auto move = [&](float x, float z) {
        const auto datagram = DatagramMsg::EncodeDatagram(DatagramMsg::PlayerMoveReq{ann.id, {x, z, std::nullopt}});
        return std::vector<uint8_t>(datagram.begin() + 4, datagram.end());
    };
    helper.PlrMove(move(10, 20));
    EXPECT_TRUE(SeesAt(bob, ann.id, 10, 20, 2s));
    {
        const std::lock_guard lock(mutex);
        ASSERT_FALSE(replies.empty());
        EXPECT_EQ(replies[0].MSGType, UDPMsgType::PlayerMoveRes);
    }

    // Another address moves nobody and hears nothing.
    Sender elsewhere("127.0.0.2");
    elsewhere.Send(server->Ports().battle,
                   DatagramMsg::EncodeDatagram(DatagramMsg::PlayerMoveReq{ann.id, {50, 60, {}}}));
    EXPECT_FALSE(elsewhere.Hears(400ms));
    EXPECT_FALSE(SeesAt(bob, ann.id, 50, 60, 300ms));
    EXPECT_TRUE(SeesAt(bob, ann.id, 10, 20, 1s));
    // A new socket of the same address counts, as a client that opens one for its next scene.
    Sender newSocket("127.0.0.1");
    newSocket.Send(server->Ports().battle,
                   DatagramMsg::EncodeDatagram(DatagramMsg::PlayerMoveReq{ann.id, {30, 40, {}}}));
    EXPECT_TRUE(SeesAt(bob, ann.id, 30, 40, 1s));

    // The fog's damage and the far fighters come by datagram too.
    helper.SyncFarData(std::vector<uint8_t>{static_cast<uint8_t>(ann.id), 0, 0, 0});
    EXPECT_TRUE(PollFor(2s, [&] {
        const std::lock_guard lock(mutex);
        return std::any_of(replies.begin(), replies.end(),
                           [](const UDPMsgStruct& m) { return m.MSGType == UDPMsgType::OtherPlayerPosRes; });
    }));
}

TEST_F(BattleTest, RubbishFloodsAndSilenceCostOnlyTheirSenderTheLink) {
    auto options = ShortRooms();
    options.silenceSeconds = 1;
    StartServer(options);
    Seat ann = Join("ann");
    std::atomic<bool> done{false};
    std::thread keepAlive([&] {
        while (!done) {
            ann.link->Send(KeepAliveReq{});
            std::this_thread::sleep_for(200ms);
        }
    });

    auto rubbish = Connect();
    for (int k = 0; k < 20; ++k) rubbish->SendFrame({4242, {1, 2, 3}});
    auto shortFires = Connect();
    for (int k = 0; k < 20; ++k) shortFires->SendFrame({static_cast<int32_t>(TCPMsgType::StartToMatchReq), {1, 2}});
    auto flood = Connect();
    for (int k = 0; k < 2500; ++k) flood->Send(KeepAliveReq{});
    auto silent = Connect();
    asio::ip::tcp::socket unkeyed(clients.Io());
    unkeyed.connect({asio::ip::make_address("127.0.0.1"), server->Ports().battle});

    EXPECT_TRUE(rubbish->WaitLost(3s));
    EXPECT_TRUE(shortFires->WaitLost(3s));
    EXPECT_TRUE(flood->WaitLost(3s));
    // Ann keeps her link alive while the silent ones lose theirs.
    EXPECT_TRUE(silent->WaitLost(3s));
    std::array<uint8_t, 64> bytes{};
    asio::error_code error;
    while (!error) unkeyed.read_some(asio::buffer(bytes), error);  // the offer, then the close
    EXPECT_EQ(error, asio::error::eof);
    done = true;
    keepAlive.join();
    EXPECT_FALSE(ann.link->IsLost());
    EXPECT_TRUE(ann.link->Next<KeepAliveRes>());
}

// Written out by hand, so that a mistake shared by the server and the wire structs can't hide.
TEST_F(BattleTest, TheMatchAnswerAndTheRosterHaveTheirLayoutsToTheByte) {
    StartServer();
    auto ab = Connect();
    const std::vector<uint8_t> request{0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0x03, 0x00, 0x00, 0x00, 0x02, '-',  '1',  'a',  'b'};
    ab->SendFrame({2, request});
    ASSERT_TRUE(ab->Receives(TCPMsgType::StartToMatchRes, 5s));
    auto cd = Connect();
    cd->SendFrame(
        {2, {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x01, 'x', 'c', 'd'}});

    const auto match = ab->Take(TCPMsgType::StartToMatchRes).at(0).Data;
    ASSERT_EQ(match.size(), 13u);
    EXPECT_EQ((std::vector<uint8_t>(match.begin(), match.begin() + 4)), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(match[12], 1);  // the first to come hosts

    ASSERT_TRUE(ab->Receives(TCPMsgType::NewPlayerEnterRes, 5s));
    const auto entered = ab->Take(TCPMsgType::NewPlayerEnterRes).at(0).Data;
    ASSERT_EQ(entered.size(), 22u);
    EXPECT_EQ((std::vector<uint8_t>(entered.begin(), entered.begin() + 4)),
              (std::vector<uint8_t>{static_cast<uint8_t>(cd->netId), 0, 0, 0}));
    EXPECT_EQ((std::vector<uint8_t>(entered.begin() + 12, entered.end())),
              (std::vector<uint8_t>{5, 0, 0, 0, 2, 0, 0, 0, 'c', 'd'}));
}

}  // namespace
