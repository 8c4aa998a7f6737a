#pragma once

// The battle session's link, without scenes: it owns the current QenClient, batches outgoing frames into one send
// a frame (at most kBatchLimit bytes; the rest waits for the next frame), reassembles incoming frames on the
// receiving thread and, on the main thread, routes them: session messages (below 1001) to OnConnectionStarted,
// battle messages to OnGameScenceData unless the state holds them back (they wait in LaterMsgList), keep-alive
// answers to the keep-alive stamps and the rejoin snapshot to OnReconnectionData.
//
// Keep-alive runs from the main thread every 4 s and from a thread of its own, which speaks only when nothing was
// sent for 6 s (the main thread is blocked in a scene load). A link whose keep-alive has had no answer for 12 s is
// lost: OnDisconnectAccidentally is raised once. Answers are
// stamped on the receiving thread, so a stalled main thread alone never counts as silence.
//
// Threads: Poll, Send, Connect, Setup, StartToKeepAlive and Close belong to the main thread. A handler that fails
// is logged and the messages after it in the batch are still handled.

#include "Net/Wire/ConnectionState.h"
#include "Net/Wire/LinkInbox.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/QenClient.h"
#include "Net/Wire/ServerClock.h"
#include "Net/Wire/WireCodec.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace BattleMsg {
struct ReAllDataRequstRes;
}

/// One battle message held back while a scene loads.
struct N_TCPMsgInfo {
    TCPMsgType MsgType{};
    std::vector<uint8_t> Data;
};

class BattleLink {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int32_t kReceiveBufferSize = 40960;
    static constexpr size_t kBatchLimit = 40960;

    /// The keep-alive's times; tests shorten them.
    struct Timings {
        std::chrono::milliseconds keepAliveInterval{4000};
        std::chrono::milliseconds threadDelay{2000};  // added to the interval for the thread's sends
        std::chrono::milliseconds silenceLimit{12000};
    };

    BattleLink();
    explicit BattleLink(Timings timings);
    /// Closes the link and stops the keep-alive thread; never blocks for long.
    ~BattleLink();
    BattleLink(const BattleLink&) = delete;
    BattleLink& operator=(const BattleLink&) = delete;

    /// A new link to (ip, port) with an empty reassembly buffer and send batch; State -1 until Connect.
    void Setup(const std::string& ip, int32_t port);
    /// Setup, then State 0 and connect. OnConnected is called from Poll once the connect completes.
    void Connect(const std::string& ip, int32_t port, std::function<void(ConnectionState)> onConnected = {});
    void StartToKeepAlive();
    /// Keep-alive off, then the link's Disconnect.
    void Close();

    /// Frames one message into the batch; dropped without notice while not connected.
    void SendData(TCPMsgType type, std::span<const uint8_t> payload);
    template <class M>
    void Send(const M& message) {
        SendData(M::kType, Encode(message));
    }

    /// The frame's work, in order: handle the received batch, send the batch, the main thread's keep-alive,
    /// the connect report, the silence check.
    void Poll();

    ConnectionState State() const { return state_; }
    void SetState(ConnectionState state) { state_ = state; }
    bool IsConnected() const;
    bool KeepAlive() const { return keepAlive_; }
    ServerClock& ServerTime() { return clock_; }
    std::vector<N_TCPMsgInfo>& LaterMsgList() { return later_; }
    /// When the last keep-alive answer arrived; none before the first.
    std::optional<Clock::time_point> LastKeepAliveAnswer() const;

    std::function<void(TCPMsgType, const std::vector<uint8_t>&)> OnConnectionStarted;
    std::function<void(TCPMsgType, const std::vector<uint8_t>&)> OnGameScenceData;
    std::function<void(const BattleMsg::ReAllDataRequstRes&)> OnReconnectionData;
    std::function<void()> OnDisconnectAccidentally;

private:
    void Route(const PimMessagePack::MessagePack& frame);
    void HandleBatch();
    void SendBatch();
    void MainKeepAlive();
    void CheckSilence();
    void RunKeepAliveThread();
    void StopKeepAliveThread();
    /// Sends the rest of a frame that was split over two sends, then `frame`; under sendMutex_.
    void SendOutsideBatch(std::vector<uint8_t> frame);
    void Retire(std::unique_ptr<QenClientLib::QenClient> client);

    static int64_t Ticks(Clock::time_point time) { return time.time_since_epoch().count(); }

    const Timings timings_;
    std::atomic<ConnectionState> state_{ConnectionState::Default};
    std::atomic<bool> connectionStateChanged_{false};
    std::function<void(ConnectionState)> onConnected_;

    // The client is replaced on the main thread under sendMutex_, which the keep-alive thread takes to use it.
    std::mutex sendMutex_;
    std::unique_ptr<QenClientLib::QenClient> client_;
    std::vector<uint8_t> sendList_;
    std::deque<size_t> frameSizes_;  // of the frames in sendList_; the first may be the rest of a split one
    bool split_ = false;             // the first frame of sendList_ began in an earlier send

    std::shared_ptr<LinkInbox> inbox_;
    std::shared_ptr<std::atomic<int64_t>> lastAnswer_;  // stamped by the receiving thread
    std::vector<std::unique_ptr<QenClientLib::QenClient>> retired_;
    bool polling_ = false;

    std::atomic<bool> keepAlive_{false};
    std::atomic<int64_t> lastSentTime_{0};  // the earliest time, so the first request leaves at once
    Clock::time_point keepAliveStart_{};
    bool lostReported_ = false;
    std::mutex threadMutex_;
    std::condition_variable threadWake_;
    std::thread keepAliveThread_;

    ServerClock clock_;
    std::vector<N_TCPMsgInfo> later_;
};
