/*
 * Sends keep-alive requests from two threads and reports a link whose answers stop. Both senders
 * claim lastSentTime_ by compare-exchange, so of two that saw the same old stamp just one sends.
 * StartToKeepAlive begins the thread, Poll calls MainKeepAlive and CheckSilence, and
 * StopKeepAliveThread ends it.
 */
#include "Net/Wire/BattleLink.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/BattleSessionMessages.h"

namespace {
constexpr std::chrono::milliseconds kThreadLook{200};
}

void BattleLink::StartToKeepAlive() {
    // Assigning to a std::thread that is still joinable ends the program, so an earlier thread is
    // joined first.
    StopKeepAliveThread();
    keepAlive_ = true;
    lostReported_ = false;
    keepAliveStart_ = Clock::now();
    keepAliveThread_ = std::thread([this] { RunKeepAliveThread(); });
}

void BattleLink::StopKeepAliveThread() {
    {
        // Under the mutex, the change cannot fall between the thread's test of keepAlive_ and its
        // sleep, where the wake-up would be lost. The join waits until the lock is released, since
        // the thread needs it to leave its wait.
        const std::lock_guard lock(threadMutex_);
        keepAlive_ = false;
    }
    threadWake_.notify_all();
    if (keepAliveThread_.joinable()) keepAliveThread_.join();
}

// Speaks only when nothing was sent for the interval plus the delay, which with a running main thread never
// happens after the first request.
void BattleLink::RunKeepAliveThread() {
    const auto threadInterval = timings_.keepAliveInterval + timings_.threadDelay;
    std::unique_lock lock(threadMutex_);
    while (keepAlive_) {
        const int64_t last = lastSentTime_.load();
        const int64_t now = Ticks(Clock::now());
        int64_t expected = last;
        if (last == 0 || Clock::duration(now - last) >= threadInterval) {
            if (lastSentTime_.compare_exchange_strong(expected, now)) {
                SendOutsideBatch(PimMessagePack::Serialize2(EncodeFrame(BattleMsg::KeepAliveReq{})));
            }
        }
        threadWake_.wait_for(lock, kThreadLook, [this] { return !keepAlive_; });
    }
}

void BattleLink::MainKeepAlive() {
    if (!keepAlive_) return;
    const int64_t last = lastSentTime_.load();
    const int64_t now = Ticks(Clock::now());
    if (last != 0 && Clock::duration(now - last) < timings_.keepAliveInterval) return;
    int64_t expected = last;
    if (lastSentTime_.compare_exchange_strong(expected, now)) Send(BattleMsg::KeepAliveReq{});
}

void BattleLink::CheckSilence() {
    if (!keepAlive_ || lostReported_) return;
    auto heard = keepAliveStart_;
    // The later of start and answer counts: started at 100 s and answered at 103 s, the link is
    // lost at 115 s with the default limit.
    if (const auto answer = LastKeepAliveAnswer(); answer && *answer > heard) heard = *answer;
    if (Clock::now() - heard < timings_.silenceLimit) return;
    // Set before the handler, which may call StartToKeepAlive and clear it for a fresh link.
    lostReported_ = true;
    Log::Warning("The battle link had no keep-alive answer for {} ms", timings_.silenceLimit.count());
    try {
        if (const auto handler = OnDisconnectAccidentally) handler();
    } catch (const std::exception& error) {
        Log::Error("The lost battle link's handler failed: {}", error.what());
    }
}
