/*
 * Sends what the KCP session owes its peer and keeps the timing for it. Update sets current_ and
 * calls Flush when the interval is due. Flush writes acknowledgements, window probes and data
 * segments, in that order, through one packet buffer, then adapts the congestion window to the
 * losses seen. Check changes nothing and only works out when the next Update is worthwhile. Times
 * and sequence numbers are 32-bit counters that may wrap, so their order is judged through Diff.
 */
#include "Net/Wire/KcpSession.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint32_t kRtoNoDelay = 30;
constexpr uint32_t kRtoMin = 100;
constexpr uint32_t kAskSend = 1;
constexpr uint32_t kAskTell = 2;
constexpr uint32_t kThreshMin = 2;
constexpr uint32_t kProbeInit = 7000;
constexpr uint32_t kProbeLimit = 120000;
constexpr uint32_t kDeadLink = 20;
constexpr uint32_t kMinMtu = 50;
constexpr int32_t kFlushSlip = 10000;
constexpr uint32_t kMinInterval = 10, kMaxInterval = 5000;

int32_t Diff(uint32_t a, uint32_t b) {
    // The signed difference stays right across a wrap while the two are less than 2^31 apart: 5
    // against 0xFFFFFFFB gives 10.
    return static_cast<int32_t>(a - b);
}

}  // namespace

void KcpSession::Flush() {
    if (!updated_) return;
    std::vector<uint8_t> buffer;
    buffer.reserve(mtu_);
    Segment control;
    control.conv = conv_;
    control.cmd = kAck;
    control.wnd = WindowUnused();
    control.una = rcvNxt_;

    FlushAcks(control, buffer);
    ScheduleProbe();
    FlushProbes(control, buffer);
    const uint32_t window = SendWindow();
    AdmitQueued(window);
    // With fast resend off, the threshold becomes the largest uint32, which a fastack count does
    // not reach in practice.
    const uint32_t resent = fastResend_ > 0 ? fastResend_ : std::numeric_limits<uint32_t>::max();
    const Losses losses = FlushSegments(control.wnd, resent, buffer);
    if (!buffer.empty()) output_(buffer);
    AdjustCongestion(losses, window, resent);
}

void KcpSession::FlushAcks(Segment& control, std::vector<uint8_t>& buffer) {
    for (const auto& [sn, ts] : acks_) {
        Emit(buffer, kOverhead);
        control.sn = sn;
        control.ts = ts;
        Encode(control, buffer);
    }
    acks_.clear();
}

void KcpSession::ScheduleProbe() {
    // A closed remote window is asked about after kProbeInit, then ever less often.
    if (rmtWnd_ != 0) {
        tsProbe_ = 0;
        probeWait_ = 0;
    } else if (probeWait_ == 0) {
        probeWait_ = kProbeInit;
        tsProbe_ = current_ + probeWait_;
    } else if (Diff(current_, tsProbe_) >= 0) {
        probeWait_ = std::max(probeWait_, kProbeInit);
        // The wait grows by half each time: 7000, 10500, 15750 ms and so on up to 120000.
        // FlushProbes runs later in the same flush and sends the question.
        probeWait_ = std::min(probeWait_ + probeWait_ / 2, kProbeLimit);
        tsProbe_ = current_ + probeWait_;
        probe_ |= kAskSend;
    }
}

void KcpSession::FlushProbes(Segment& control, std::vector<uint8_t>& buffer) {
    control.sn = 0;
    control.ts = 0;
    for (const auto& [flag, cmd] : {std::pair{kAskSend, kWindowAsk}, std::pair{kAskTell, kWindowTell}}) {
        if (!(probe_ & flag)) continue;
        control.cmd = cmd;
        Emit(buffer, kOverhead);
        Encode(control, buffer);
    }
    probe_ = 0;
}

uint32_t KcpSession::SendWindow() const {
    const uint32_t window = std::min(sndWnd_, rmtWnd_);
    return noCongestion_ ? window : std::min(cwnd_, window);
}

void KcpSession::AdmitQueued(uint32_t window) {
    // With sndUna_ 10, a window of 4 and sndNxt_ 12, segments 12 and 13 are admitted and the next
    // one waits. A window of 0 admits nothing, but segments already in sendBuffer_ are still
    // resent.
    while (Diff(sndNxt_, sndUna_ + window) < 0 && !sendQueue_.empty()) {
        Segment segment = std::move(sendQueue_.front());
        sendQueue_.pop_front();
        segment.conv = conv_;
        segment.cmd = kPush;
        segment.ts = current_;
        segment.sn = sndNxt_++;
        segment.una = rcvNxt_;
        segment.resendts = current_;
        segment.rto = rxRto_;
        sendBuffer_.push_back(std::move(segment));
    }
}

KcpSession::Losses KcpSession::FlushSegments(uint16_t wnd, uint32_t resent, std::vector<uint8_t>& buffer) {
    // Extra grace for the first transmission when nodelay is off: an rxRto_ of 200 adds 25, so the
    // segment times out after 225 ms.
    const uint32_t rtoMin = nodelay_ == 0 ? rxRto_ >> 3 : 0;
    Losses losses;
    for (Segment& segment : sendBuffer_) {
        if (!DueToSend(segment, resent, rtoMin, losses)) continue;
        segment.ts = current_;
        segment.wnd = wnd;
        segment.una = rcvNxt_;
        Emit(buffer, kOverhead + segment.data.size());
        Encode(segment, buffer);
        if (segment.xmit >= kDeadLink) dead_ = true;
    }
    return losses;
}

bool KcpSession::DueToSend(Segment& segment, uint32_t resent, uint32_t rtoMin, Losses& losses) const {
    if (segment.xmit == 0) {
        ++segment.xmit;
        segment.rto = rxRto_;
        segment.resendts = current_ + segment.rto + rtoMin;
        return true;
    }
    if (Diff(current_, segment.resendts) >= 0) {
        // Timed out: the retransmission time-out backs off.
        ++segment.xmit;
        // Mode 0 at least doubles the time-out. Mode 1 adds half of the segment's own value, so
        // 100 grows to 150 and then 225. Higher modes add half of rxRto_, which makes the growth
        // linear while rxRto_ holds still.
        if (nodelay_ == 0) {
            segment.rto += std::max(segment.rto, rxRto_);
        } else {
            segment.rto += (nodelay_ < 2 ? segment.rto : rxRto_) / 2;
        }
        segment.resendts = current_ + segment.rto;
        losses.timedOut = true;
        return true;
    }
    if (segment.fastack >= resent && (segment.xmit <= fastLimit_ || fastLimit_ == 0)) {
        // Later segments were acknowledged `resent` times past this one.
        ++segment.xmit;
        segment.fastack = 0;
        segment.resendts = current_ + segment.rto;
        losses.fastResent = true;
        return true;
    }
    return false;
}

void KcpSession::AdjustCongestion(Losses losses, uint32_t window, uint32_t resent) {
    if (losses.fastResent) {
        const uint32_t inflight = sndNxt_ - sndUna_;
        ssthresh_ = std::max(inflight / 2, kThreshMin);
        // With 16 segments in flight and a threshold of 2, ssthresh_ becomes 8 and the window 10.
        cwnd_ = ssthresh_ + resent;
        incr_ = cwnd_ * mss_;
    }
    // Handled after the fast resend so that a time-out in the same flush wins and cuts the window
    // to one segment.
    if (losses.timedOut) {
        ssthresh_ = std::max(window / 2, kThreshMin);
        cwnd_ = 1;
        incr_ = mss_;
    }
    // With congestion control on, a window of 0 would keep AdmitQueued from admitting anything.
    if (cwnd_ < 1) {
        cwnd_ = 1;
        incr_ = mss_;
    }
}

void KcpSession::Update(uint32_t current) {
    current_ = current;
    if (!updated_) {
        updated_ = true;
        tsFlush_ = current_;
    }
    int32_t slap = Diff(current_, tsFlush_);
    // A clock that is 10 seconds or more off the schedule restarts it at the current time, instead
    // of leaving a long silence or a backlog.
    if (slap >= kFlushSlip || slap < -kFlushSlip) {
        tsFlush_ = current_;
        slap = 0;
    }
    if (slap >= 0) {
        tsFlush_ += interval_;
        // Missed intervals are not made up: with tsFlush_ 100, an interval of 10 and a call at
        // 135, the next flush moves to 110, is still past, and is set to 145. One flush follows,
        // not four.
        if (Diff(current_, tsFlush_) >= 0) tsFlush_ = current_ + interval_;
        Flush();
    }
}

uint32_t KcpSession::Check(uint32_t current) const {
    if (!updated_) return current;
    uint32_t flushAt = tsFlush_;
    // The same jump rule as in Update, applied to a local copy, so asking does not move the
    // schedule.
    if (Diff(current, flushAt) >= kFlushSlip || Diff(current, flushAt) < -kFlushSlip) flushAt = current;
    if (Diff(current, flushAt) >= 0) return current;
    uint32_t untilFlush = static_cast<uint32_t>(Diff(flushAt, current));
    uint32_t untilPacket = std::numeric_limits<uint32_t>::max();
    for (const Segment& segment : sendBuffer_) {
        const int32_t diff = Diff(segment.resendts, current);
        if (diff <= 0) return current;
        untilPacket = std::min(untilPacket, static_cast<uint32_t>(diff));
    }
    // With a flush due in 8 ms, a segment in 3 and an interval of 10, the answer is current + 3.
    const uint32_t wait = std::min({untilPacket, untilFlush, interval_});
    return current + wait;
}

void KcpSession::SetNoDelay(int nodelay, int interval, int resend, bool noCongestion) {
    if (nodelay >= 0) {
        nodelay_ = static_cast<uint32_t>(nodelay);
        minRto_ = nodelay ? kRtoNoDelay : kRtoMin;
    }
    if (interval >= 0) interval_ = std::clamp(static_cast<uint32_t>(interval), kMinInterval, kMaxInterval);
    if (resend >= 0) fastResend_ = static_cast<uint32_t>(resend);
    // Assigned on every call; unlike the three numbers, it has no negative value that leaves the
    // setting alone.
    noCongestion_ = noCongestion;
}

void KcpSession::SetWindow(uint32_t send, uint32_t receive) {
    if (send > 0) sndWnd_ = send;
    if (receive > 0) rcvWnd_ = std::max(receive, kMaxFragments);
}

bool KcpSession::SetMtu(uint32_t mtu) {
    if (mtu < kMinMtu) return false;
    mtu_ = mtu;
    // Derived from the MTU as the room left after the segment header, so the two have to change
    // together.
    mss_ = mtu - kOverhead;
    return true;
}
