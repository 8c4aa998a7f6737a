/*
 * Creates, replaces and shuts down the link's client. Connect runs Setup, which builds a client
 * with its callbacks, inbox and answer stamp, swaps it in under sendMutex_ and retires the old
 * one. The keep-alive thread is stopped before sendMutex_ is taken, as it may itself be waiting
 * for that lock and could then not be joined.
 */
#include "Net/Wire/BattleLink.h"

#include "Net/Wire/BattleSessionMessages.h"

using QenClientLib::QenClient;
using QenClientLib::QenSocketEventArgs;
using QenClientLib::ResultFlag;

BattleLink::BattleLink() : BattleLink(Timings{}) {}

BattleLink::BattleLink(Timings timings) : timings_(timings) {}

BattleLink::~BattleLink() {
    Close();
    std::unique_ptr<QenClient> last;
    {
        const std::lock_guard lock(sendMutex_);
        last = std::move(client_);
    }
    last.reset();
    retired_.clear();
}

void BattleLink::Setup(const std::string& ip, int32_t port) {
    state_ = ConnectionState::Default;
    StopKeepAliveThread();
    auto client = std::make_unique<QenClient>(ip, port);
    client->SetReceiveBufferSize(kReceiveBufferSize);
    client->ClientConnected = [this](QenClient&, const QenSocketEventArgs& args) {
        // Stored before the flag, so that a Poll which sees the flag also sees the result.
        state_ = args.Flag == ResultFlag::Succeed ? ConnectionState::Connected : ConnectionState::ConnectionFailed;
        connectionStateChanged_ = true;
    };
    client->ClientDisconnected = [this](QenClient&, const QenSocketEventArgs&) { state_ = ConnectionState::Default; };
    // Each client gets its own stamp, so a late answer on the old link cannot count for the new
    // one.
    auto lastAnswer = std::make_shared<std::atomic<int64_t>>(0);
    auto inbox = LinkInbox::Attach(*client, [lastAnswer](const PimMessagePack::MessagePack& frame) {
        if (frame.InnerType == static_cast<int32_t>(TCPMsgType::KeepAliveRes)) lastAnswer->store(Ticks(Clock::now()));
        return true;
    });
    std::unique_ptr<QenClient> old;
    {
        const std::lock_guard lock(sendMutex_);
        old = std::exchange(client_, std::move(client));
        // Queued bytes belong to the old connection; the rest of a split frame would be garbage at
        // the start of a new one.
        sendList_.clear();
        frameSizes_.clear();
        split_ = false;
    }
    inbox_ = std::move(inbox);
    lastAnswer_ = std::move(lastAnswer);
    connectionStateChanged_ = false;
    if (old) {
        // Detached first, so the old client's disconnect does not set the new link's state_ back
        // to Default.
        old->ClientDisconnected = nullptr;
        old->Disconnect();
        Retire(std::move(old));
    }
}

void BattleLink::Connect(const std::string& ip, int32_t port, std::function<void(ConnectionState)> onConnected) {
    onConnected_ = std::move(onConnected);
    Setup(ip, port);
    // Set before the client connects, since its callback may store the outcome at any moment after
    // that.
    state_ = ConnectionState::StartToConnect;
    const std::lock_guard lock(sendMutex_);
    client_->Connect();
}

void BattleLink::Close() {
    StopKeepAliveThread();
    const std::lock_guard lock(sendMutex_);
    if (client_) client_->Disconnect();
}

bool BattleLink::IsConnected() const {
    return client_ && client_->IsConnected();
}

std::optional<BattleLink::Clock::time_point> BattleLink::LastKeepAliveAnswer() const {
    // 0 stands for no answer yet, as after each Setup.
    if (!lastAnswer_ || lastAnswer_->load() == 0) return std::nullopt;
    return Clock::time_point(Clock::duration(lastAnswer_->load()));
}

// A client may be replaced by a handler while Poll holds the inbox; its destructor waits for its own handlers, so
// it is destroyed only once no lock is held.
void BattleLink::Retire(std::unique_ptr<QenClient> client) {
    if (polling_) {
        retired_.push_back(std::move(client));
    } else {
        client.reset();
    }
}
