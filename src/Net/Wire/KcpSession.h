#pragma once

// One KCP session: reliable, ordered messages over an unreliable datagram path, as the published KCP protocol
// defines it, so that it talks to any standard peer. Each segment has a 24-byte little-endian header (conv u32,
// cmd u8, frg u8, wnd u16, ts u32, sn u32, una u32, len u32); commands 81 push, 82 ack, 83 window ask, 84 window
// tell. Messages larger than a segment travel as fragments whose frg counts down to 0. It retransmits on time-out,
// resends fast after skipped acknowledgements, probes a closed remote window and runs congestion control.
//
// Not thread-safe: its owner serialises every call. Times are milliseconds of a 32-bit clock that may wrap.

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

class ByteReader;

class KcpSession {
public:
    static constexpr uint32_t kOverhead = 24;
    static constexpr uint32_t kDefaultMtu = 1400;
    static constexpr uint8_t kPush = 81, kAck = 82, kWindowAsk = 83, kWindowTell = 84;
    /// A message may have at most this many fragments, as the receiving window can't be smaller.
    static constexpr uint32_t kMaxFragments = 128;

    using Output = std::function<void(std::span<const uint8_t> packet)>;

    KcpSession(uint32_t conv, Output output);

    /// Queues one message; -1 for one that needs more than kMaxFragments segments.
    int Send(std::span<const uint8_t> data);
    /// Feeds one datagram of segments: -1 for a short header or another conversation, -2 for a length past the
    /// end, -3 for an unknown command. Segments before the bad one have been taken.
    int Input(std::span<const uint8_t> data);
    /// The size of the next whole message, or -1 when none is complete.
    int PeekSize() const;
    /// Moves the next whole message into `buffer`: its size, -1 when there is none, -3 when it doesn't fit.
    int Recv(std::span<uint8_t> buffer);
    void Update(uint32_t current);
    /// When Update should be called next.
    uint32_t Check(uint32_t current) const;
    void Flush();

    /// nodelay: 0 off, 1 on; interval in ms (10 to 5000); resend: skipped acknowledgements before a fast resend
    /// (0 never); noCongestion: true turns congestion control off.
    void SetNoDelay(int nodelay, int interval, int resend, bool noCongestion);
    void SetWindow(uint32_t send, uint32_t receive);
    /// False for an MTU too small to carry a header and a byte.
    bool SetMtu(uint32_t mtu);
    void SetMinRto(uint32_t ms) { minRto_ = ms; }
    uint32_t Conv() const { return conv_; }
    void SetConv(uint32_t conv) { conv_ = conv; }
    /// Segments sent or queued but not yet acknowledged.
    size_t WaitSnd() const { return sendBuffer_.size() + sendQueue_.size(); }
    /// True once a segment was sent kDeadLink times without an acknowledgement.
    bool Dead() const { return dead_; }

private:
    struct Segment {
        uint32_t conv = 0;
        uint8_t cmd = 0;
        uint8_t frg = 0;
        uint16_t wnd = 0;
        uint32_t ts = 0;
        uint32_t sn = 0;
        uint32_t una = 0;
        uint32_t resendts = 0;
        uint32_t rto = 0;
        uint32_t fastack = 0;
        uint32_t xmit = 0;
        std::vector<uint8_t> data;
    };

    /// What a flush saw of lost segments.
    struct Losses {
        bool timedOut = false;
        bool fastResent = false;
    };

    // Input (KcpSession.cpp)
    static Segment ReadHeader(ByteReader& reader, uint32_t& length);
    void TakeAck(const Segment& segment);
    void TakePush(Segment&& segment, std::span<const uint8_t> payload);
    void UpdateRtt(int32_t rtt);
    void ShrinkBuffer();
    void ParseAck(uint32_t sn);
    void ParseUna(uint32_t una);
    void ParseFastAck(uint32_t sn);
    void ParseData(Segment&& segment);
    void MoveReady();
    void GrowWindow();
    uint16_t WindowUnused() const;
    void Encode(const Segment& segment, std::vector<uint8_t>& out) const;
    void Emit(std::vector<uint8_t>& buffer, size_t need);

    // The steps of a flush (KcpSession.Flush.cpp)
    void FlushAcks(Segment& control, std::vector<uint8_t>& buffer);
    /// Times the next question about a closed remote window.
    void ScheduleProbe();
    void FlushProbes(Segment& control, std::vector<uint8_t>& buffer);
    /// The segments that may be in flight: the smaller window of the two sides, and the congestion window's.
    uint32_t SendWindow() const;
    /// Moves queued messages into the send buffer while the window has room.
    void AdmitQueued(uint32_t window);
    Losses FlushSegments(uint16_t wnd, uint32_t resent, std::vector<uint8_t>& buffer);
    /// Whether a segment goes out now: its first send, a time-out or a fast resend, each counted on it.
    bool DueToSend(Segment& segment, uint32_t resent, uint32_t rtoMin, Losses& losses) const;
    void AdjustCongestion(Losses losses, uint32_t window, uint32_t resent);

    Output output_;
    uint32_t conv_;
    uint32_t mtu_ = kDefaultMtu;
    uint32_t mss_ = kDefaultMtu - kOverhead;
    uint32_t sndUna_ = 0, sndNxt_ = 0, rcvNxt_ = 0;
    uint32_t ssthresh_ = 2;
    int32_t rxRttval_ = 0, rxSrtt_ = 0;
    uint32_t rxRto_ = 200;
    uint32_t minRto_ = 100;
    uint32_t sndWnd_ = 32, rcvWnd_ = 128, rmtWnd_ = 128, cwnd_ = 0;
    uint32_t probe_ = 0;
    uint32_t current_ = 0;
    uint32_t interval_ = 100;
    uint32_t tsFlush_ = 100;
    uint32_t nodelay_ = 0;
    bool updated_ = false;
    uint32_t tsProbe_ = 0, probeWait_ = 0;
    uint32_t incr_ = 0;
    uint32_t fastResend_ = 0;
    uint32_t fastLimit_ = 5;
    bool noCongestion_ = false;
    bool dead_ = false;

    std::deque<Segment> sendQueue_, sendBuffer_, receiveQueue_, receiveBuffer_;
    std::vector<std::pair<uint32_t, uint32_t>> acks_;  // sn, ts
};
