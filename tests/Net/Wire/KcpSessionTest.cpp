/*
 * Runs KcpSession on simulated time with no sockets: a test passes the clock in through Update,
 * catches outgoing packets in the output callback, and feeds segments back through Input. The
 * delivery test joins two sessions through a lossy path, while the others check exact header
 * bytes, return codes and timing against segments written as hex. Output comes from flushes, so a
 * test must call Update or Flush after Send or Input before it looks at the packets.
 */
#include "Net/Wire/KcpSession.h"

#include "Engine/Core/RandomSource.h"
#include "Net/Wire/HexBytes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Goes on the wire low byte first, which is why the hex segments for this conversation begin with
// 44332211.
constexpr uint32_t kConv = 0x11223344;
constexpr uint32_t kStep = 10;

/// Two sessions joined by a path that loses, duplicates and reorders packets, on simulated time.
class LossyPath {
public:
    LossyPath(float loss, float duplication, uint32_t maxDelay, uint64_t seed)
        : loss_(loss), duplication_(duplication), maxDelay_(maxDelay), random_(seed) {}

    // Takes the pointer by reference because the two sessions need each other: each callback is
    // built before its target exists, and the pointer is read at delivery. The caller's pointer
    // variable must therefore outlive the path's packets.
    KcpSession::Output To(KcpSession*& target) {
        return [this, &target](std::span<const uint8_t> packet) {
            const int copies = random_.Value() < duplication_ ? 2 : 1;
            duplicated += copies - 1;
            // Each copy draws its own loss and delay, so a duplicated packet may arrive twice,
            // once or not at all.
            for (int k = 0; k < copies; ++k) {
                if (random_.Value() < loss_) {
                    ++lost;
                    continue;
                }
                // The added 1 makes the arrival later than the moment of sending, even when the
                // drawn delay is 0.
                const uint32_t at = now + 1 + static_cast<uint32_t>(random_.Range(0, static_cast<int>(maxDelay_)));
                // The bytes are copied because the span is just a view of the session's data. A
                // multimap is needed since several packets may share one arrival time.
                inFlight_.emplace(at, Packet{&target, {packet.begin(), packet.end()}});
            }
        };
    }
    /// Hands over every packet due by `now`, in order of arrival, not of sending.
    void Deliver() {
        while (!inFlight_.empty() && inFlight_.begin()->first <= now) {
            // The packet leaves the map before Input runs, so whatever the session sends in reply
            // can be added without disturbing this loop.
            auto packet = std::move(inFlight_.begin()->second);
            inFlight_.erase(inFlight_.begin());
            EXPECT_EQ((*packet.target)->Input(packet.bytes), 0);
        }
    }

    // 0x1000, or 4096 ms, before the wrap: at 10 ms a step the clock passes zero on step 410.
    uint32_t now = 0xfffff000;  // close to the clock's wrap, which must not matter
    int lost = 0;
    int duplicated = 0;

private:
    struct Packet {
        KcpSession** target;
        std::vector<uint8_t> bytes;
    };
    float loss_, duplication_;
    uint32_t maxDelay_;
    RandomSource random_;
    std::multimap<uint32_t, Packet> inFlight_;
};

// Size and contents both follow from the index, so the receiver's side can be checked without
// keeping the originals. Index 0 gives an empty message, 1 gives 977 bytes, and 6 gives 5862
// bytes, which needs five fragments of at most 1376.
std::vector<uint8_t> Message(int index) {
    // Sizes from empty to several fragments.
    const size_t size = static_cast<size_t>((index * 977) % 6000);
    std::vector<uint8_t> bytes(size);
    for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(index + k * 7);
    return bytes;
}

void Configure(KcpSession& session) {
    // The final false leaves the congestion window in force; tests that need several segments out
    // in one Update pass true.
    session.SetNoDelay(1, kStep, 2, false);
    session.SetWindow(32, 32);
}

TEST(KcpSessionTest, DeliversInOrderThroughLossDuplicationAndReordering) {
    // The fixed seed repeats the same random draws on every run.
    LossyPath path(0.3f, 0.2f, 60, 7);
    KcpSession* a = nullptr;
    KcpSession* b = nullptr;
    KcpSession sender(kConv, path.To(b));
    KcpSession receiver(kConv, path.To(a));
    a = &sender;
    b = &receiver;
    Configure(sender);
    Configure(receiver);
    constexpr int kMessages = 150;
    for (int k = 0; k < kMessages; ++k) ASSERT_EQ(sender.Send(Message(k)), 0);
    std::vector<std::vector<uint8_t>> received;
    // The step limit turns a stalled transfer into a failed size check instead of an endless loop.
    for (int step = 0; step < 100000 && received.size() < kMessages; ++step) {
        path.now += kStep;
        // Arrivals go in before the updates, so acknowledgements and resends caused by them can
        // leave in this same step.
        path.Deliver();
        sender.Update(path.now);
        receiver.Update(path.now);
        std::vector<uint8_t> buffer(8192);
        // An empty message yields size 0 and a negative size means nothing is ready, so the loop
        // must not stop at 0: message 0 is empty.
        for (int size = receiver.Recv(buffer); size >= 0; size = receiver.Recv(buffer)) {
            received.emplace_back(buffer.begin(), buffer.begin() + size);
        }
    }
    ASSERT_EQ(received.size(), static_cast<size_t>(kMessages));
    for (int k = 0; k < kMessages; ++k) EXPECT_EQ(received[k], Message(k)) << k;
    EXPECT_FALSE(sender.Dead());
    // These two checks prove that the path really was bad; without them an easy run would pass
    // unnoticed.
    EXPECT_GT(path.lost, 100);
    EXPECT_GT(path.duplicated, 50);
}

TEST(KcpSessionTest, AnAbsurdRoundTripFromThePeersTimeStampKeepsTheTimerSane) {
    std::vector<std::vector<uint8_t>> packets;
    KcpSession session(0x11223344, [&](std::span<const uint8_t> p) { packets.emplace_back(p.begin(), p.end()); });
    for (int i = 0; i < 3; ++i) session.Send(Bytes("x"));
    // The clock stands 16 ms short of 2^31 while the acknowledgements below carry time stamp 0, so
    // each implies a round trip of 2147483632 ms.
    session.Update(0x7ffffff0);
    session.Flush();
    // Acknowledgements whose time stamps lie almost 2^31 ms back; their sums once overflowed.
    for (const char* ack : {"44332211 52 00 2000 00000000 00000000 00000000 00000000",
                            "44332211 52 00 2000 00000000 01000000 00000000 00000000",
                            "44332211 52 00 2000 00000000 02000000 00000000 00000000"}) {
        EXPECT_EQ(session.Input(Hex(ack)), 0);
    }
    // The subtraction is unsigned, so a next flush placed before the given time would wrap to a
    // huge number and fail too.
    EXPECT_LE(session.Check(0x7ffffff0) - 0x7ffffff0, 60000u);
}

TEST(KcpSessionTest, APushSegmentHasTheStandardHeader) {
    std::vector<std::vector<uint8_t>> packets;
    // Four different bytes make the byte order visible: the number must come out as 04030201.
    KcpSession session(0x01020304, [&](std::span<const uint8_t> p) { packets.emplace_back(p.begin(), p.end()); });
    session.Send(Bytes("hi"));
    session.Update(0x100);
    EXPECT_TRUE(packets.empty());  // the congestion window opens to 1 after the first flush
    session.Flush();
    ASSERT_EQ(packets.size(), 1u);
    // conv, cmd 81, frg 0, wnd 128, ts, sn 0, una 0, len 2, data.
    EXPECT_EQ(packets[0], Hex("04030201 51 00 8000 00010000 00000000 00000000 02000000 6869"));
}

TEST(KcpSessionTest, FragmentsCountDownAndAcksCarryTheTimestamp) {
    std::vector<std::vector<uint8_t>> packets;
    KcpSession session(kConv, [&](std::span<const uint8_t> p) { packets.emplace_back(p.begin(), p.end()); });
    // With the congestion window off, all three fragments leave in the first Update.
    session.SetNoDelay(1, kStep, 2, true);
    session.Send(std::vector<uint8_t>(3000, 1));  // 1376 + 1376 + 248
    session.Update(5);
    std::vector<uint8_t> frg;
    for (const auto& packet : packets) {
        // One packet may carry several segments, so the walk steps over each header and its
        // payload. The fragment number sits at offset 5 and the length at offset 20; its two low
        // bytes suffice for pieces of at most 1376.
        for (size_t at = 0; at + KcpSession::kOverhead <= packet.size();) {
            frg.push_back(packet[at + 5]);
            const uint32_t length = packet[at + 20] | packet[at + 21] << 8;
            at += KcpSession::kOverhead + length;
        }
    }
    EXPECT_EQ(frg, (std::vector<uint8_t>{2, 1, 0}));

    // A peer's push is acknowledged with its sn and ts.
    packets.clear();
    KcpSession receiver(kConv, [&](std::span<const uint8_t> p) { packets.emplace_back(p.begin(), p.end()); });
    ASSERT_EQ(receiver.Input(Hex("44332211 51 00 2000 e8030000 00000000 00000000 01000000 ff")), 0);
    receiver.Update(2000);
    ASSERT_EQ(packets.size(), 1u);
    // The time stamp 1000 is echoed although the clock reads 2000. The next expected number is 1,
    // and the window is 127 because one of 128 places holds the unread message.
    EXPECT_EQ(packets[0], Hex("44332211 52 00 7f00 e8030000 00000000 01000000 00000000"));
}

TEST(KcpSessionTest, MalformedInputIsRefused) {
    KcpSession session(kConv, [](std::span<const uint8_t>) {});
    // The codes tell the causes apart: -1 for a short header or a foreign conversation, -2 for a
    // length beyond the data held, -3 for an unknown command.
    EXPECT_EQ(session.Input(Hex("44332211 51 00")), -1);
    EXPECT_EQ(session.Input(Hex("01000000 51 00 2000 00000000 00000000 00000000 00000000")), -1);
    EXPECT_EQ(session.Input(Hex("44332211 51 00 2000 00000000 00000000 00000000 05000000 ff")), -2);
    EXPECT_EQ(session.Input(Hex("44332211 55 00 2000 00000000 00000000 00000000 00000000")), -3);
    // This length would be -1 if read as signed, and must still count as too long.
    EXPECT_EQ(session.Input(Hex("44332211 51 00 2000 00000000 00000000 00000000 ffffffff")), -2);
    EXPECT_EQ(session.PeekSize(), -1);
    // One byte more than 128 full fragments hold, so a 129th would be needed.
    EXPECT_EQ(session.Send(std::vector<uint8_t>(1376 * 128 + 1)), -1);
}

TEST(KcpSessionTest, AClosedRemoteWindowIsProbed) {
    std::vector<uint8_t> commands;
    KcpSession session(kConv, [&](std::span<const uint8_t> packet) {
        for (size_t at = 0; at + KcpSession::kOverhead <= packet.size();) {
            commands.push_back(packet[at + 4]);
            at += KcpSession::kOverhead + (packet[at + 20] | packet[at + 21] << 8);
        }
    });
    // The peer says its window is 0.
    ASSERT_EQ(session.Input(Hex("44332211 54 00 0000 00000000 00000000 00000000 00000000")), 0);
    session.Send(Bytes("waits"));
    // Twelve simulated seconds, long enough for at least one probe to fall due.
    for (uint32_t now = 0; now < 12000; now += 100) session.Update(now);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), KcpSession::kPush), 0);
    EXPECT_GE(std::count(commands.begin(), commands.end(), KcpSession::kWindowAsk), 1);
    // A window ask from the peer is answered with a window tell.
    commands.clear();
    ASSERT_EQ(session.Input(Hex("44332211 53 00 2000 00000000 00000000 00000000 00000000")), 0);
    session.Update(12100);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), KcpSession::kWindowTell), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), KcpSession::kPush), 1);  // the window opened: 32
}

// Segment 0 is lost; the acknowledgements of 1, 2 and 3 skip it, and it goes again long before its time-out.
TEST(KcpSessionTest, SkippedAcknowledgementsResendFast) {
    std::vector<std::vector<uint8_t>> packets;
    KcpSession sender(kConv, [&](std::span<const uint8_t> p) { packets.emplace_back(p.begin(), p.end()); });
    sender.SetNoDelay(1, kStep, 2, true);
    // Rules out the timer as the cause of the resend seen at 20 ms.
    sender.SetMinRto(1000);
    for (int k = 0; k < 4; ++k) sender.Send(Bytes("m"));
    sender.Update(0);
    packets.clear();
    for (int sn = 1; sn <= 3; ++sn) {
        std::vector<uint8_t> ack = Hex("44332211 52 00 2000 00000000");
        // The sequence number's low byte goes between the two hex parts. The field after it stays
        // 0, so the peer still reports segment 0 as missing.
        ack.push_back(static_cast<uint8_t>(sn));
        const auto rest = Hex("000000 00000000 00000000");
        ack.insert(ack.end(), rest.begin(), rest.end());
        ASSERT_EQ(sender.Input(ack), 0);
    }
    sender.Update(20);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0][4], KcpSession::kPush);
    EXPECT_EQ(packets[0][12], 0);  // sn 0
    // Segments 1 to 3 were acknowledged, which leaves segment 0 waiting.
    EXPECT_EQ(sender.WaitSnd(), 1u);
}

TEST(KcpSessionTest, CheckNamesTheNextFlush) {
    KcpSession session(kConv, [](std::span<const uint8_t>) {});
    session.SetNoDelay(1, kStep, 2, false);
    // Before the first Update the session is due at once, so the given time comes back. The Update
    // at 500 then sets the next flush one interval later, at 510.
    EXPECT_EQ(session.Check(500), 500u);
    session.Update(500);
    EXPECT_EQ(session.Check(503), 510u);
}

}  // namespace
