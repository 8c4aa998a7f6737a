/*
 * Runs the KCP client against a real UDP socket on the loopback address, with a second KCP session
 * as the other end, and checks the clock that drives both. The first byte of a datagram to the
 * client selects its path: odd means a KCP packet follows, even means raw data that skips KCP.
 * Packets from the client carry no such byte. Waits are bounded, so a lost packet fails a test
 * instead of hanging it.
 */
#include "Net/Wire/KcpClient.h"

#include "Net/Wire/Clock.h"
#include "Net/Wire/DatagramPeer.h"
#include "Net/Wire/HexBytes.h"
#include "Net/Wire/KcpSession.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Both ends must use the same conversation number, or KCP rejects the packets.
constexpr uint32_t kConv = 77;

/// Collects what a client delivers.
struct Delivered {
    void Attach(KcpClient& client) {
        client.SetOnData([this](std::span<const uint8_t> data) {
            // Data can arrive on another thread while the test reads the list, so both sides take
            // the lock.
            const std::lock_guard lock(mutex);
            messages.emplace_back(data.begin(), data.end());
        });
    }
    std::vector<std::vector<uint8_t>> Copy() {
        const std::lock_guard lock(mutex);
        return messages;
    }
    std::mutex mutex;
    std::vector<std::vector<uint8_t>> messages;
};

// A standard peer: a KCP session on a plain UDP socket that marks its packets with an odd first byte.
TEST(KcpClientTest, TalksToAStandardPeerBothWays) {
    DatagramPeer peer;
    KcpClient client(kConv, "127.0.0.1", peer.Port());
    Delivered delivered;
    delivered.Attach(client);
    std::vector<std::vector<uint8_t>> peerOut;
    // Packets are collected, not sent at once, because each needs its marker byte in front first.
    KcpSession session(kConv,
                       [&](std::span<const uint8_t> packet) { peerOut.emplace_back(packet.begin(), packet.end()); });
    session.SetNoDelay(1, 10, 2, false);

    ASSERT_TRUE(client.Send(Bytes("hello")));
    std::vector<uint8_t> message(64);
    int size = -1;
    for (int round = 0; round < 200 && size < 0; ++round) {
        // Receive also records the sender, which Reply needs, so nothing can be sent back before
        // the first datagram arrives. The datagram goes into the session as it is, with no marker
        // to strip.
        if (auto datagram = peer.Receive(std::chrono::milliseconds(20))) session.Input(*datagram);
        session.Update(Clock::iclock32());
        for (const auto& packet : peerOut) {
            std::vector<uint8_t> marked{1};
            marked.insert(marked.end(), packet.begin(), packet.end());
            peer.Reply(marked);
        }
        peerOut.clear();
        client.HandleKcpConn();
        size = session.Recv(message);
    }
    ASSERT_EQ(size, 5);
    EXPECT_EQ(std::vector(message.begin(), message.begin() + 5), Bytes("hello"));

    session.Send(Bytes("world"));
    for (int round = 0; round < 200 && delivered.Copy().empty(); ++round) {
        session.Update(Clock::iclock32());
        for (const auto& packet : peerOut) {
            // 3 in place of 1 shows that the lowest bit counts, not the exact value.
            std::vector<uint8_t> marked{3};
            marked.insert(marked.end(), packet.begin(), packet.end());
            peer.Reply(marked);
        }
        peerOut.clear();
        // Keeps taking in what the client sends, such as acknowledgements, while the message
        // travels the other way.
        if (auto datagram = peer.Receive(std::chrono::milliseconds(10))) session.Input(*datagram);
        client.Update();
    }
    ASSERT_EQ(delivered.Copy().size(), 1u);
    EXPECT_EQ(delivered.Copy()[0], Bytes("world"));
    EXPECT_GE(client.NextUpdate(), 1u);
}

TEST(KcpClientTest, AnEvenFirstByteDeliversRawDataAndEmptyDatagramsAreDropped) {
    DatagramPeer peer;
    KcpClient client(kConv, "127.0.0.1", peer.Port());
    Delivered delivered;
    delivered.Attach(client);
    // The peer has received nothing yet and knows no sender, so the client's own port is addressed
    // directly.
    const asio::ip::udp::endpoint to(asio::ip::make_address("127.0.0.1"), client.LocalPort());
    peer.SendTo({}, to);
    peer.SendTo(Hex("02 616263"), to);
    peer.SendTo(Hex("01 0102"), to);  // a broken KCP packet: logged and dropped
    // A marker with nothing behind it delivers an empty message, unlike the datagram of no bytes,
    // which is dropped.
    peer.SendTo(Hex("04"), to);
    // Waits about a second at most. Update is not called here, so raw data has to arrive without
    // it.
    for (int wait = 0; wait < 500 && delivered.Copy().size() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto messages = delivered.Copy();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], Bytes("abc"));
    EXPECT_TRUE(messages[1].empty());
    EXPECT_EQ(client.Conv(), kConv);
    client.SetConv(5);
    EXPECT_EQ(client.Conv(), 5u);
}

TEST(KcpClientTest, RefusesABadAddress) {
    EXPECT_THROW(KcpClient(1, "not an address", 4000), std::invalid_argument);
}

TEST(ClockTest, CountsMillisecondsOfTheSystemClock) {
    const uint64_t system = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    EXPECT_NEAR(static_cast<double>(Clock::iclock64()), static_cast<double>(system), 1000.0);
    // The signed difference stays small even when the 32-bit counter wraps. One millisecond is
    // allowed because the two clock reads may fall on either side of a tick.
    EXPECT_LE(std::abs(static_cast<int32_t>(Clock::iclock32() - static_cast<uint32_t>(Clock::iclock64()))), 1);
    const uint32_t before = Clock::iclock32();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Unsigned subtraction is correct across a wrap: from 0xfffffff6 to 10 is 20.
    EXPECT_GE(static_cast<int32_t>(Clock::iclock32() - before), 19);
}

}  // namespace
