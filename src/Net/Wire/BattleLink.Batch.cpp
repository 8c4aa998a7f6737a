/*
 * Moves bytes between the battle link's buffers and its client: Poll hands received messages to
 * the handlers, then sends what was queued. SendData appends frames to sendList_ and their lengths
 * to frameSizes_, so the lengths add up to the bytes waiting; SendBatch and SendOutsideBatch keep
 * that sum true and use it to find frame borders. sendMutex_ guards all of this, because the
 * keep-alive thread may send between two batches.
 */
#include "Net/Wire/BattleLink.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/BattleSessionMessages.h"

void BattleLink::SendData(TCPMsgType type, std::span<const uint8_t> payload) {
    const std::lock_guard lock(sendMutex_);
    if (!client_ || !client_->IsConnected()) return;
    const size_t before = sendList_.size();
    PimMessagePack::Serialize2({static_cast<int32_t>(type), {payload.begin(), payload.end()}}, sendList_);
    frameSizes_.push_back(sendList_.size() - before);
}

// Handling comes before sending, so an answer queued by a handler can leave in the same call.
// While polling_ is set, Retire parks replaced clients in retired_; they are destroyed at the end,
// once HandleBatch has released the inbox.
void BattleLink::Poll() {
    polling_ = true;
    HandleBatch();
    SendBatch();
    MainKeepAlive();
    // Handlers run from copies: one may connect again, or set another handler, while it runs.
    if (const auto onConnected = onConnected_; connectionStateChanged_.exchange(false) && onConnected) {
        try {
            onConnected(state_);
        } catch (const std::exception& error) {
            Log::Error("The battle link's connect handler failed: {}", error.what());
        }
    }
    CheckSilence();
    polling_ = false;
    retired_.clear();
}

// The lock is held while the batch's handlers run; the receiving thread only waits to append.
void BattleLink::HandleBatch() {
    // The local copy keeps the inbox, and the mutex locked below, alive when a handler calls Setup
    // and replaces inbox_.
    const auto inbox = inbox_;
    if (!inbox) return;
    const std::lock_guard lock(inbox->mutex);
    for (const auto& frame : inbox->frames) {
        try {
            Route(frame);
        } catch (const std::exception& error) {
            Log::Error("Battle message {} failed: {}", Name(static_cast<TCPMsgType>(frame.InnerType)), error.what());
        }
    }
    inbox->frames.clear();
}

void BattleLink::Route(const PimMessagePack::MessagePack& frame) {
    const auto type = static_cast<TCPMsgType>(frame.InnerType);
    if (type == TCPMsgType::ReAllDataRequstRes) {
        if (const auto handler = OnReconnectionData) handler(Decode<BattleMsg::ReAllDataRequstRes>(frame.Data));
    } else if (type == TCPMsgType::KeepAliveRes) {
        // Stamped on the receiving thread already.
    } else if (frame.InnerType < kFirstBattleMessage) {
        if (const auto handler = OnConnectionStarted) handler(type, frame.Data);
    } else if (HoldsBattleMessages(state_)) {
        later_.push_back({type, frame.Data});
    } else if (const auto handler = OnGameScenceData) {
        handler(type, frame.Data);
    }
}

// A batch longer than kBatchLimit leaves its first kBatchLimit bytes now and the rest in the next frame.
void BattleLink::SendBatch() {
    const std::lock_guard lock(sendMutex_);
    if (!client_ || sendList_.empty()) return;
    const size_t count = std::min(sendList_.size(), kBatchLimit);
    size_t covered = 0;
    // With frames of 30000 and 20000 bytes, count is 40960: the first is covered whole, the second
    // gives 10960 bytes now and its entry shrinks to 9040, with split_ set.
    while (!frameSizes_.empty() && covered + frameSizes_.front() <= count) {
        covered += frameSizes_.front();
        frameSizes_.pop_front();
    }
    split_ = covered < count;
    if (split_) frameSizes_.front() -= count - covered;
    std::vector<uint8_t> head(sendList_.begin(), sendList_.begin() + static_cast<std::ptrdiff_t>(count));
    sendList_.erase(sendList_.begin(), sendList_.begin() + static_cast<std::ptrdiff_t>(count));
    client_->SendAsync(std::move(head));
}

void BattleLink::SendOutsideBatch(std::vector<uint8_t> frame) {
    const std::lock_guard lock(sendMutex_);
    if (!client_ || !client_->IsConnected()) return;
    // The receiver is still inside a half-sent frame, so its remaining bytes must go first;
    // otherwise the new frame would land in its middle. Whole frames behind it stay queued.
    if (split_) {
        const size_t rest = frameSizes_.front();
        client_->SendAsync({sendList_.begin(), sendList_.begin() + static_cast<std::ptrdiff_t>(rest)});
        sendList_.erase(sendList_.begin(), sendList_.begin() + static_cast<std::ptrdiff_t>(rest));
        frameSizes_.pop_front();
        split_ = false;
    }
    client_->SendAsync(std::move(frame));
}
