/*
 * Opens, replaces and closes the account link's client, and queues requests for Poll to send.
 * Connect stops the keep-alive thread, retires the old client, then gives the new one its
 * handlers, inbox and fresh counters before it dials. SignIn encodes its message and passes it to
 * SendToQueue, which holds one request at a time. clientMutex_ guards client_ against the
 * keep-alive thread, and queueMutex_ guards the pending requests.
 */
#include "Net/Wire/AccountLink.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/AccountMessages.h"

#include <asio/ip/tcp.hpp>

#include <limits>

using QenClientLib::QenClient;
using QenClientLib::QenSocketEventArgs;

namespace {

/// A numeric address as it is, else the first address of a name lookup; empty when neither works.
std::string Resolve(const std::string& domain) {
    // The error_code overloads report failure without throwing. A numeric address returns before
    // the blocking lookup.
    asio::error_code error;
    asio::ip::make_address(domain, error);
    if (!error) return domain;
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    const auto results = resolver.resolve(domain, "", error);
    if (error || results.empty()) {
        Log::Warning("The account service's name {} does not resolve", domain);
        return {};
    }
    return results.begin()->endpoint().address().to_string();
}

}  // namespace

AccountLink::AccountLink() = default;

// The thread has to be joined before its std::thread member is destroyed, and the client goes
// while the members its handlers use still exist.
AccountLink::~AccountLink() {
    Disconnect();
    DropClient();
}

// Steps the counter atomically and skips 0 when it wraps: 0 gives 1, 41 gives 42, and 2147483647
// gives 1. CheckSilence reads 0 as not answered yet. A failed exchange reloads current, so next is
// worked out again.
int32_t AccountLink::NextIndex(std::atomic<int32_t>& counter) {
    int32_t current = counter.load();
    int32_t next = 0;
    do {
        next = current == std::numeric_limits<int32_t>::max() ? 1 : current + 1;
    } while (!counter.compare_exchange_weak(current, next));
    return next;
}

void AccountLink::Connect(bool autoReconn) {
    autoReconnect_ = autoReconn;
    const std::string host = Resolve(Domain);
    Log::Info("DB INIT:Connect");
    StopKeepAliveThread();
    // The old link's end is reported like any other, with whether the link comes back.
    {
        const std::lock_guard lock(clientMutex_);
        if (client_ && client_->IsConnected()) client_->Disconnect();
    }
    DropClient();
    auto client = std::make_unique<QenClient>();
    client->ClientConnected = [](QenClient&, const QenSocketEventArgs& args) {
        Log::Info("The account link connected: {}", args.Flag == QenClientLib::ResultFlag::Succeed ? "ok" : "failed");
    };
    client->ClientDisconnected = [this](QenClient&, const QenSocketEventArgs&) {
        if (OnDisconnected) OnDisconnected(autoReconnect_);
    };
    // Each connection gets counters of its own, held jointly by the link and the inbox filter, so
    // a late answer on an old client can't count for the new one.
    auto resIdx = std::make_shared<std::atomic<int32_t>>(0);
    auto resTime = std::make_shared<std::atomic<double>>(-1);
    auto inbox = LinkInbox::Attach(*client, [this, resIdx, resTime](const PimMessagePack::MessagePack& frame) {
        // Keep-alive answers are counted here and get false; the rest get true and are left for
        // Handle.
        if (frame.InnerType != static_cast<int32_t>(DB_TCPMsgType::KeepAliveRes)) return true;
        NextIndex(*resIdx);
        resTime->store(gameTime_.load());
        return false;
    });
    {
        const std::lock_guard lock(clientMutex_);
        client_ = std::move(client);
        inbox_ = std::move(inbox);
        resIdx_ = std::move(resIdx);
        resTime_ = std::move(resTime);
        reqIdx_ = 0;
    }
    keepAlive_ = false;
    // Without an address the client stays unconnected, but it exists, so CheckSilence can try
    // again later when reconnection is on.
    if (!host.empty()) client_->Connect(host, Port);
}

void AccountLink::Disconnect() {
    autoReconnect_ = false;
    // Joined before clientMutex_ is taken: the thread locks that mutex to send, and joining while
    // holding it could deadlock.
    StopKeepAliveThread();
    const std::lock_guard lock(clientMutex_);
    if (client_) client_->Disconnect();
}

void AccountLink::DropClient() {
    std::unique_ptr<QenClient> old;
    {
        const std::lock_guard lock(clientMutex_);
        old = std::move(client_);
    }
    if (old) {
        // Cleared first so that retiring the client raises no OnDisconnected; Connect has already
        // reported the end of a live link.
        old->ClientDisconnected = nullptr;
        old->Disconnect();
    }
}

// An account name that is too long gives kRefused even without a connection, because encoding
// comes first.
int32_t AccountLink::SignIn(const std::string& account, const std::string& passcode, DBCallBack callback) {
    std::vector<uint8_t> data;
    try {
        // The index is added by the queue: encode with 0 and drop its four bytes.
        data = Encode(AccountMsg::SignInReq{0, account, passcode});
    } catch (const EncodeError& error) {
        Log::Warning("Sign-in refused: {}", error.what());
        return kRefused;
    }
    data.erase(data.begin(), data.begin() + 4);
    return SendToQueue(DB_TCPMsgType::SignInReq, data, std::move(callback));
}

// kQueued means only that the request waits; a later Poll sends it. The index goes in front of the
// data, so six bytes of data make a payload of ten.
int32_t AccountLink::SendToQueue(DB_TCPMsgType type, std::span<const uint8_t> data, DBCallBack callback) {
    if (!client_ || !client_->IsConnected()) return kNotConnected;
    const std::lock_guard lock(queueMutex_);
    if (!sendingMsgQueue_.empty()) return kBusy;
    const int32_t index = NextIndex(msgIdx_);
    ByteWriter payload;
    payload.I32(index);
    payload.Bytes(data);
    sendingMsgQueue_[index] = {
        {static_cast<int32_t>(type), payload.Take()}, Clock::now(), SendStatus::Waiting, std::move(callback)};
    return kQueued;
}

bool AccountLink::MsgProcessing() const {
    const std::lock_guard lock(queueMutex_);
    return !sendingMsgQueue_.empty();
}

// Dropped requests end without a call to their callbacks, and a reply that comes later finds no
// entry.
void AccountLink::DumpMsg() {
    const std::lock_guard lock(queueMutex_);
    sendingMsgQueue_.clear();
}

void AccountLink::DisconnectAndDumpMsg() {
    Disconnect();
    DumpMsg();
}

void AccountLink::ResendData() {
    const std::lock_guard lock(queueMutex_);
    // The index stays the same, so a reply to the earlier sending still matches.
    for (auto& [index, pending] : sendingMsgQueue_) pending.Status = SendStatus::Waiting;
}
