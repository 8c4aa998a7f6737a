/*
 * Cuts outgoing messages into segments and rebuilds incoming ones from datagrams. Input walks the
 * segments of a datagram: each header's una and window update the sending side, acknowledgements
 * remove entries from sendBuffer_, and pushes pass through TakePush and ParseData into
 * receiveBuffer_, which is sorted by sn. MoveReady carries the gapless run from there to
 * receiveQueue_, where PeekSize and Recv find whole messages. Round trips are measured against
 * current_, so a sample is only as fresh as that clock.
 */
#include "Net/Wire/KcpSession.h"

#include "Net/Wire/ByteReader.h"
#include "Net/Wire/ByteWriter.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr uint32_t kRtoMax = 60000;
constexpr uint32_t kAskTell = 2;  // tell the peer our window

/// a - b on a clock that wraps.
int32_t Diff(uint32_t a, uint32_t b) {
    // The signed result gives the order across the wrap: Diff(2, 0xFFFFFFFE) is 4, so 2 counts as
    // later. This holds while the two values are less than 2^31 apart.
    return static_cast<int32_t>(a - b);
}

}  // namespace

KcpSession::KcpSession(uint32_t conv, Output output) : output_(std::move(output)), conv_(conv) {}

int KcpSession::Send(std::span<const uint8_t> data) {
    // An empty message still takes one segment. With an mss_ of 1376, 3000 bytes make three
    // segments of 1376, 1376 and 248 bytes, with frg 2, 1 and 0.
    const size_t count = data.size() <= mss_ ? 1 : (data.size() + mss_ - 1) / mss_;
    // Tested before the first push, so a message is queued whole or not at all; it also keeps frg
    // within its 8 bits.
    if (count > kMaxFragments) return -1;
    for (size_t k = 0; k < count; ++k) {
        const size_t size = std::min<size_t>(data.size() - k * mss_, mss_);
        Segment segment;
        segment.data.assign(data.begin() + static_cast<std::ptrdiff_t>(k * mss_),
                            data.begin() + static_cast<std::ptrdiff_t>(k * mss_ + size));
        segment.frg = static_cast<uint8_t>(count - k - 1);
        sendQueue_.push_back(std::move(segment));
    }
    return 0;
}

int KcpSession::PeekSize() const {
    if (receiveQueue_.empty()) return -1;
    const Segment& first = receiveQueue_.front();
    if (first.frg == 0) return static_cast<int>(first.data.size());
    if (receiveQueue_.size() < static_cast<size_t>(first.frg) + 1) return -1;
    size_t size = 0;
    for (const Segment& segment : receiveQueue_) {
        size += segment.data.size();
        if (segment.frg == 0) break;
    }
    return static_cast<int>(size);
}

int KcpSession::Recv(std::span<uint8_t> buffer) {
    const int size = PeekSize();
    if (size < 0) return -1;
    // Nothing has been removed yet, so the caller can try again with a larger buffer.
    if (static_cast<size_t>(size) > buffer.size()) return -3;
    const bool recover = receiveQueue_.size() >= rcvWnd_;
    size_t offset = 0;
    for (;;) {
        Segment segment = std::move(receiveQueue_.front());
        receiveQueue_.pop_front();
        std::copy(segment.data.begin(), segment.data.end(), buffer.begin() + static_cast<std::ptrdiff_t>(offset));
        offset += segment.data.size();
        if (segment.frg == 0) break;
    }
    // Must come before the window test below, because segments that waited in receiveBuffer_ may
    // fill the queue again at once.
    MoveReady();
    // The window was full and has opened again: say so without waiting for the peer to ask.
    if (receiveQueue_.size() < rcvWnd_ && recover) probe_ |= kAskTell;
    return size;
}

void KcpSession::MoveReady() {
    // Stops at the first gap or a full queue: with rcvNxt_ 5 and segments 5, 6 and 8 waiting, 5
    // and 6 move, rcvNxt_ becomes 7 and 8 stays.
    while (!receiveBuffer_.empty() && receiveBuffer_.front().sn == rcvNxt_ && receiveQueue_.size() < rcvWnd_) {
        receiveQueue_.push_back(std::move(receiveBuffer_.front()));
        receiveBuffer_.pop_front();
        ++rcvNxt_;
    }
}

void KcpSession::UpdateRtt(int32_t rtt) {
    // The time stamp is the peer's, so a round trip can be anything; one past the longest time-out counts as that,
    // which also keeps the sums below in range.
    rtt = std::min(rtt, static_cast<int32_t>(kRtoMax));
    // Zero stands for "no sample yet", which is why the smoothed value below is kept at 1 or more.
    if (rxSrtt_ == 0) {
        rxSrtt_ = rtt;
        rxRttval_ = rtt / 2;
    } else {
        const int32_t delta = std::abs(rtt - rxSrtt_);
        rxRttval_ = (3 * rxRttval_ + delta) / 4;
        rxSrtt_ = std::max((7 * rxSrtt_ + rtt) / 8, 1);
    }
    // A first sample of 80 gives a variance of 40 and, with interval_ 100, a time-out of 80 +
    // max(100, 160) = 240, before the clamp.
    const uint32_t rto = static_cast<uint32_t>(rxSrtt_) + std::max(interval_, 4 * static_cast<uint32_t>(rxRttval_));
    rxRto_ = std::clamp(rto, minRto_, kRtoMax);
}

void KcpSession::ShrinkBuffer() {
    sndUna_ = sendBuffer_.empty() ? sndNxt_ : sendBuffer_.front().sn;
}

void KcpSession::ParseAck(uint32_t sn) {
    if (Diff(sn, sndUna_) < 0 || Diff(sn, sndNxt_) >= 0) return;
    for (auto it = sendBuffer_.begin(); it != sendBuffer_.end(); ++it) {
        if (it->sn == sn) {
            sendBuffer_.erase(it);
            return;
        }
        // The buffer is in sn order, so a larger sn means this one was acknowledged earlier.
        if (Diff(sn, it->sn) < 0) return;
    }
}

void KcpSession::ParseUna(uint32_t una) {
    while (!sendBuffer_.empty() && Diff(una, sendBuffer_.front().sn) > 0) sendBuffer_.pop_front();
}

void KcpSession::ParseFastAck(uint32_t sn) {
    if (Diff(sn, sndUna_) < 0 || Diff(sn, sndNxt_) >= 0) return;
    for (Segment& segment : sendBuffer_) {
        if (Diff(sn, segment.sn) < 0) break;
        // Only segments older than the acknowledged one count as skipped.
        if (sn != segment.sn) ++segment.fastack;
    }
}

void KcpSession::ParseData(Segment&& segment) {
    const uint32_t sn = segment.sn;
    if (Diff(sn, rcvNxt_ + rcvWnd_) >= 0 || Diff(sn, rcvNxt_) < 0) return;
    // Searches from the back, so a segment that arrives in order finds its place at the first
    // comparison.
    auto it = receiveBuffer_.end();
    while (it != receiveBuffer_.begin()) {
        auto before = std::prev(it);
        if (before->sn == sn) return;  // a duplicate
        if (Diff(sn, before->sn) > 0) break;
        it = before;
    }
    receiveBuffer_.insert(it, std::move(segment));
    MoveReady();
}

int KcpSession::Input(std::span<const uint8_t> data) {
    const uint32_t previousUna = sndUna_;
    std::optional<uint32_t> maxAck;
    if (data.size() < kOverhead) return -1;
    ByteReader reader(data);
    while (reader.Remaining() >= kOverhead) {
        uint32_t length = 0;
        Segment segment = ReadHeader(reader, length);
        if (segment.conv != conv_) return -1;
        if (length > reader.Remaining()) return -2;
        if (segment.cmd < kPush || segment.cmd > kWindowTell) return -3;
        rmtWnd_ = segment.wnd;
        ParseUna(segment.una);
        // sndUna_ has to be current before TakeAck, since ParseAck tests the number against it.
        ShrinkBuffer();
        const auto payload = reader.Take(length);
        if (segment.cmd == kAck) {
            TakeAck(segment);
            if (!maxAck || Diff(segment.sn, *maxAck) > 0) maxAck = segment.sn;
        } else if (segment.cmd == kPush) {
            TakePush(std::move(segment), payload);
        } else if (segment.cmd == kWindowAsk) {
            probe_ |= kAskTell;
        }
    }
    // Runs once per datagram with the highest number: acknowledgements 5, 6 and 7 in one datagram
    // add one skip to a waiting segment 4, not three.
    if (maxAck) ParseFastAck(*maxAck);
    if (Diff(sndUna_, previousUna) > 0) GrowWindow();
    return 0;
}

KcpSession::Segment KcpSession::ReadHeader(ByteReader& reader, uint32_t& length) {
    Segment segment;
    segment.conv = reader.U32();
    segment.cmd = reader.U8();
    segment.frg = reader.U8();
    segment.wnd = reader.U16();
    segment.ts = reader.U32();
    segment.sn = reader.U32();
    segment.una = reader.U32();
    length = reader.U32();
    return segment;
}

void KcpSession::TakeAck(const Segment& segment) {
    if (Diff(current_, segment.ts) >= 0) UpdateRtt(Diff(current_, segment.ts));
    ParseAck(segment.sn);
    ShrinkBuffer();
}

void KcpSession::TakePush(Segment&& segment, std::span<const uint8_t> payload) {
    // Beyond the receiving window a segment is neither acknowledged nor kept; one already delivered is only
    // acknowledged again.
    if (Diff(segment.sn, rcvNxt_ + rcvWnd_) >= 0) return;
    // A repeated segment is acknowledged too, as the earlier acknowledgement may have been lost.
    acks_.emplace_back(segment.sn, segment.ts);
    if (Diff(segment.sn, rcvNxt_) < 0) return;
    segment.data.assign(payload.begin(), payload.end());
    ParseData(std::move(segment));
}

// Slow start below the threshold, then congestion avoidance; never past the peer's window.
void KcpSession::GrowWindow() {
    if (cwnd_ >= rmtWnd_) return;
    if (cwnd_ < ssthresh_) {
        ++cwnd_;
        incr_ += mss_;
    } else {
        if (incr_ < mss_) incr_ = mss_;
        incr_ += (mss_ * mss_) / incr_ + (mss_ / 16);
        // incr_ is the window in bytes, and cwnd_ follows once it covers another segment. With
        // mss_ 1376, cwnd_ 2 and incr_ 2752, two calls give 3526 and 4148; the second passes 3 *
        // 1376 = 4128, and rounding up sets cwnd_ to 4.
        if ((cwnd_ + 1) * mss_ <= incr_) cwnd_ = (incr_ + mss_ - 1) / mss_;
    }
    if (cwnd_ > rmtWnd_) {
        cwnd_ = rmtWnd_;
        incr_ = rmtWnd_ * mss_;
    }
}

uint16_t KcpSession::WindowUnused() const {
    const size_t used = receiveQueue_.size();
    // Segments still waiting behind a gap in receiveBuffer_ aren't counted. The cap fits the
    // 16-bit wnd field.
    return used < rcvWnd_ ? static_cast<uint16_t>(std::min<size_t>(rcvWnd_ - used, 0xffff)) : 0;
}

void KcpSession::Encode(const Segment& segment, std::vector<uint8_t>& out) const {
    // The field order and widths must match ReadHeader.
    ByteWriter writer;
    writer.U32(segment.conv);
    writer.U8(segment.cmd);
    writer.U8(segment.frg);
    writer.U16(segment.wnd);
    writer.U32(segment.ts);
    writer.U32(segment.sn);
    writer.U32(segment.una);
    writer.U32(static_cast<uint32_t>(segment.data.size()));
    writer.Bytes(segment.data);
    out.insert(out.end(), writer.Data().begin(), writer.Data().end());
}

// Sends what the buffer holds when `need` more bytes would not fit into one datagram.
void KcpSession::Emit(std::vector<uint8_t>& buffer, size_t need) {
    if (!buffer.empty() && buffer.size() + need > mtu_) {
        output_(buffer);
        buffer.clear();
    }
}
