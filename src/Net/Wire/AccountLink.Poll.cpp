/*
 * Runs the account link's work for each frame and the keep-alive thread beside it. Poll stores the
 * frame clock, sends and expires queued requests once the service has greeted, handles the frames
 * gathered in the inbox, then checks for silence. The greeting clears both keep-alive counters and
 * starts the thread, which shares the clock, the counters and client_ with the main thread. Other
 * replies are matched to their request by the index at the start of their payload.
 */
#include "Net/Wire/AccountLink.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/AccountMessages.h"

namespace {
// The longest sleep between two looks at the counters: a due keep-alive may go out about 100 ms
// late.
constexpr std::chrono::milliseconds kThreadLook{100};
}

void AccountLink::Poll(double frameSeconds) {
    gameTime_ = frameSeconds;
    if (keepAlive_) SendAndExpire();
    HandleBatch();
    // Last, because it may replace the client and the inbox, and replies still waiting in the old
    // inbox would then be lost.
    CheckSilence();
}

// Sends what waits, then lets at most one sent request time out.
void AccountLink::SendAndExpire() {
    // Filled under the lock but called after it: a callback may queue a new request, and
    // SendToQueue takes the same non-recursive mutex.
    std::vector<std::pair<DBCallBack, DB_TCPMsgType>> expired;
    {
        const std::lock_guard lock(queueMutex_);
        for (auto& [index, pending] : sendingMsgQueue_) {
            if (pending.Status != SendStatus::Waiting) continue;
            pending.Status = SendStatus::Sent;
            client_->SendAsync(PimMessagePack::Serialize2(pending.Pack));
            lastSentTime_ = gameTime_;
        }
        const auto limit = std::chrono::duration<double>(TimeOut);
        for (auto& [index, pending] : sendingMsgQueue_) {
            if (pending.Status != SendStatus::Sent || Clock::now() - pending.SendTime <= limit) continue;
            // The request keeps its index and its place in the queue, so its callback hears
            // "timeout" now and may be called again when an answer comes.
            if (AutoResendData) {
                pending.SendTime = Clock::now();
                pending.Status = SendStatus::Waiting;
            } else {
                pending.Status = SendStatus::Failed;
            }
            expired.emplace_back(pending.Callback, static_cast<DB_TCPMsgType>(pending.Pack.InnerType));
            break;
        }
    }
    for (const auto& [callback, type] : expired) {
        Log::Info("{} Timeout", Name(type));
        try {
            if (callback) callback({std::nullopt, "timeout"});
        } catch (const std::exception& error) {
            Log::Error("An account request's time-out handler failed: {}", error.what());
        }
    }
}

void AccountLink::HandleBatch() {
    // The copy keeps this inbox and its mutex alive even if a handler replaces inbox_.
    const auto inbox = inbox_;
    if (!inbox) return;
    const std::lock_guard lock(inbox->mutex);
    for (const auto& frame : inbox->frames) {
        try {
            Handle(frame);
        } catch (const std::exception& error) {
            Log::Error("Account message {} failed: {}", Name(static_cast<DB_TCPMsgType>(frame.InnerType)),
                       error.what());
        }
    }
    inbox->frames.clear();
}

void AccountLink::Handle(const PimMessagePack::MessagePack& frame) {
    const auto type = static_cast<DB_TCPMsgType>(frame.InnerType);
    if (type == DB_TCPMsgType::ServerAsk) {
        reqIdx_ = 0;
        *resIdx_ = 0;
        Log::Info("ServerAsk");
        // Set before the thread starts, because its loop ends when it reads false. SendAndExpire
        // also waits for this flag.
        keepAlive_ = true;
        StartKeepAliveThread();
        return;
    }
    const int32_t index = Decode<AccountMsg::Reply>(frame.Data).index;
    Log::Info("{} {} msg processed", index, Name(type));
    std::optional<Pending> done;
    {
        const std::lock_guard lock(queueMutex_);
        if (const auto found = sendingMsgQueue_.find(index); found != sendingMsgQueue_.end()) {
            done = std::move(found->second);
            sendingMsgQueue_.erase(found);
        }
    }
    // A sign-in reply whose request is no longer queued, for example after DumpMsg, changes
    // nothing.
    if (type != DB_TCPMsgType::SignInRes || !done) return;
    const auto reply = Decode<AccountMsg::SignInRes>(frame.Data);
    authData_ = reply.token;
    if (done->Callback) done->Callback({authData_, reply.signedIn ? "ok" : "Sign In Failed"});
}

// A link whose last keep-alive went unanswered for TimeOut seconds of frame clock is silent: it reconnects, or
// without auto-reconnection it is closed. A link that has not answered yet counts as silent too.
void AccountLink::CheckSilence() {
    if (!client_) return;
    const int32_t answered = resIdx_ ? resIdx_->load() : 0;
    if (answered != 0 && answered == reqIdx_) return;
    if (gameTime_ - reqTime_ < TimeOut) return;
    if (autoReconnect_) {
        // Restarts the wait, so attempts stay TimeOut apart: with 10 seconds and an attempt at 25,
        // the next comes at 35 at the earliest.
        reqTime_ = gameTime_.load();
        Connect(autoReconnect_);
    } else if (keepAlive_ || client_->IsConnected()) {
        Disconnect();
    }
}

void AccountLink::StartKeepAliveThread() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] { RunKeepAliveThread(); });
}

void AccountLink::StopKeepAliveThread() {
    {
        // The flag changes under the mutex so that the thread can't miss the wake-up between
        // testing it and falling asleep. The lock must be gone before the join, as the thread
        // needs it to leave its wait.
        const std::lock_guard lock(threadMutex_);
        keepAlive_ = false;
    }
    threadWake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AccountLink::RunKeepAliveThread() {
    const auto interval = std::chrono::duration<double>(KeepAliveSeconds);
    std::unique_lock lock(threadMutex_);
    while (keepAlive_) {
        // After a greeting both counters are 0, which allows the first request. That makes reqIdx_
        // 1, and the second has to wait until an answer makes resIdx_ 1 as well.
        const bool answered = resIdx_ && resIdx_->load() >= reqIdx_.load();
        if (answered && Clock::now() - lastSentKeepAlive_ >= interval) {
            lastSentKeepAlive_ = Clock::now();
            // Counted before sending, so that a quick answer can't be counted ahead of its
            // request.
            NextIndex(reqIdx_);
            reqTime_ = gameTime_.load();
            if (resTime_) resTime_->store(-1);
            Log::Info("KeepAliveInSubThread");
            const std::lock_guard clientLock(clientMutex_);
            if (client_) client_->SendAsync(PimMessagePack::Serialize2(EncodeFrame(AccountMsg::KeepAliveReq{})));
        }
        threadWake_.wait_for(lock, kThreadLook, [this] { return !keepAlive_; });
    }
    Log::Info("Thread Out:{}", std::hash<std::thread::id>{}(std::this_thread::get_id()));
}
