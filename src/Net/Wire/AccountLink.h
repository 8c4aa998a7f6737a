#pragma once

// The account service's link, without scenes: one QenClient at a time, requests sent one at a time with a request
// index and a time-out, a keep-alive thread of its own once the service has greeted, and a new connection when
// keep-alive answers stop. Replies reach per-request callbacks on the main thread, in Poll.
//
// Times: request ages run on the steady clock; keep-alive silence on the frame clock that Poll is given, which the
// keep-alive thread reads through an atomic copy. A handler that fails is logged and the replies after it are
// still handled. An account name longer than 255 bytes is refused rather than sent with a wrapped length.

#include "Net/Wire/LinkInbox.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/QenClient.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class AccountLink {
public:
    using Clock = std::chrono::steady_clock;

    struct CallBackInfo {
        std::optional<std::string> State;  // the reply's token; none on a time-out
        std::string Error;                 // "ok", "Sign In Failed" or "timeout"
    };
    using DBCallBack = std::function<void(const CallBackInfo&)>;

    /// What SignIn and SendToQueue return.
    enum Queued : int32_t { kRefused = -2, kBusy = -1, kNotConnected = 0, kQueued = 1 };
    enum class SendStatus : int32_t { Waiting = 0, Sent = 1, Failed = 2 };

    AccountLink();
    ~AccountLink();
    AccountLink(const AccountLink&) = delete;
    AccountLink& operator=(const AccountLink&) = delete;

    // Settings; the defaults are the service's.
    std::string Domain = "127.0.0.1";
    int32_t Port = 9998;
    bool AutoResendData = true;
    double TimeOut = 10;          // seconds, for requests and for keep-alive silence
    double KeepAliveSeconds = 5;  // between keep-alive requests

    /// Opens a new link; `Domain` may be a name, resolved here (blocking).
    void Connect(bool autoReconn);
    /// No reconnection, the client's Disconnect, keep-alive off. Also what quitting calls.
    void Disconnect();
    void NetworkClose() { Disconnect(); }

    /// kNotConnected without a connected client, kBusy while a request is pending, kRefused for a name that its
    /// length byte can't hold.
    int32_t SignIn(const std::string& account, const std::string& passcode, DBCallBack callback);
    int32_t SendToQueue(DB_TCPMsgType type, std::span<const uint8_t> data, DBCallBack callback);

    /// The frame's work: sends and time-outs, replies, the silence check. `frameSeconds` is the frame clock.
    void Poll(double frameSeconds);

    void DumpMsg();
    void DisconnectAndDumpMsg();
    void ResendData();

    const std::string& AuthData() const { return authData_; }
    bool MsgProcessing() const;
    bool ConnectionEstablished() const { return keepAlive_; }
    /// Raised when the client reports a disconnect, with whether the link will reconnect.
    std::function<void(bool)> OnDisconnected;

private:
    struct Pending {
        PimMessagePack::MessagePack Pack;
        Clock::time_point SendTime;
        SendStatus Status = SendStatus::Waiting;
        DBCallBack Callback;
    };

    void SendAndExpire();
    void HandleBatch();
    void Handle(const PimMessagePack::MessagePack& frame);
    void CheckSilence();
    void StartKeepAliveThread();
    void StopKeepAliveThread();
    void RunKeepAliveThread();
    void DropClient();
    static int32_t NextIndex(std::atomic<int32_t>& counter);

    std::unique_ptr<QenClientLib::QenClient> client_;
    std::mutex clientMutex_;  // the keep-alive thread sends through client_
    std::shared_ptr<LinkInbox> inbox_;
    std::shared_ptr<std::atomic<int32_t>> resIdx_;
    std::shared_ptr<std::atomic<double>> resTime_;
    bool autoReconnect_ = true;
    std::string authData_;

    std::atomic<double> gameTime_{0};
    std::atomic<double> reqTime_{0};
    std::atomic<int32_t> reqIdx_{0};
    std::atomic<bool> keepAlive_{false};
    Clock::time_point lastSentKeepAlive_{};

    std::atomic<int32_t> msgIdx_{0};
    mutable std::mutex queueMutex_;
    std::map<int32_t, Pending> sendingMsgQueue_;
    double lastSentTime_ = 0;

    std::mutex threadMutex_;
    std::condition_variable threadWake_;
    std::thread thread_;
};
