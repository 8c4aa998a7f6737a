/*
 * Splits the client between its caller and its own thread: public calls change atomic flags at
 * once and post the socket work to `io`, whose single thread runs it in the order posted. Handlers
 * share ownership of Impl, so it can outlive the QenClient. Events reach the owner through a
 * pointer that the destructor clears first.
 */
#include "Net/Wire/QenClient.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/QenClientImpl.h"

namespace QenClientLib {

// The thread starts here and not in Impl's constructor, because shared_from_this needs the
// shared_ptr to exist already.
QenClient::QenClient() : impl_(std::make_shared<Impl>(this)) {
    impl_->Start();
}

QenClient::QenClient(std::string ip, int32_t port) : QenClient() {
    Keep(ip, port);
}

QenClient::~QenClient() {
    {
        // Waits for a running handler; the mutex is recursive, so a handler may itself destroy the
        // client. It is released before Shutdown, since joining a thread that waits for this lock
        // would never end.
        const std::lock_guard lock(impl_->eventMutex);
        impl_->owner = nullptr;
    }
    impl_->Shutdown();
}

bool QenClient::Keep(const std::string& ip, int32_t port) {
    // The upper bound keeps the cast below exact: 65536 would become port 0. A rejected call
    // leaves the earlier end point in place.
    if (ip.empty() || port < kMinPort || port > 65535) return false;
    asio::error_code error;
    const auto address = asio::ip::make_address(ip, error);
    if (error) return false;
    ip_ = ip;
    port_ = port;
    impl_->endpoint.emplace(address, static_cast<uint16_t>(port));
    return true;
}

void QenClient::Connect() {
    if (impl_->closing) return;
    // Set before the post, so a Disconnect that follows at once already finds something to close.
    impl_->hasSocket = true;
    asio::post(impl_->io, [impl = impl_] { impl->BeginConnect(); });
}

void QenClient::Connect(std::string ip, int32_t port) {
    if (Keep(ip, port)) Connect();
}

void QenClient::Disconnect(std::string_view debugStr) {
    if (!debugStr.empty()) Log::Info("{}", debugStr);
    impl_->connected = false;
    // The exchange lets only the first of two Disconnect calls report Succeed.
    const bool hadSocket = impl_->hasSocket.exchange(false);
    asio::post(impl_->io, [impl = impl_] { impl->CloseSocket(); });
    QenSocketEventArgs args;
    args.Flag = hadSocket ? ResultFlag::Succeed : ResultFlag::Failed;
    if (ClientDisconnected) ClientDisconnected(*this, args);
}

void QenClient::SendAsync(std::vector<uint8_t> data) {
    if (!impl_->connected || !impl_->endpoint || impl_->closing) {
        QenSocketEventArgs args;
        args.Flag = ResultFlag::Failed;
        args.Data = std::move(data);
        if (ClientSent) ClientSent(*this, args);
        return;
    }
    // The time is taken on the caller's side, so a wait for the client's thread counts towards
    // kSendGateWait too.
    asio::post(impl_->io, [impl = impl_, send = Impl::PendingSend{std::move(data), Impl::Clock::now()}]() mutable {
        impl->Enqueue(std::move(send));
    });
}

int32_t QenClient::ReceiveBufferSize() const {
    return impl_->receiveBufferSize;
}
void QenClient::SetReceiveBufferSize(int32_t size) {
    // A size of 0 would make a read finish with 0 bytes, which OnReceive takes for the peer's
    // close.
    if (size > 0) impl_->receiveBufferSize = size;
}
bool QenClient::IsConnected() const {
    return impl_->connected;
}
bool QenClient::HandshakePass() const {
    return impl_->handshakePass;
}
bool QenClient::RC4Enabled() const {
    return impl_->rc4Enabled;
}
bool QenClient::ReceiveEnded() const {
    return impl_->receiveEnded;
}

void QenClient::Impl::Start() {
    thread = std::thread([self = shared_from_this()] { self->io.run(); });
}

// Closes everything on the client's thread and lets its work drain, so every handler runs once and lets go of the
// client. Waiting for the thread is skipped on the thread itself, which then ends on its own.
void QenClient::Impl::Shutdown() {
    // Set first, so that Raise drops the events of the operations the close aborts.
    closing = true;
    connected = false;
    asio::post(io, [self = shared_from_this()] {
        self->CloseSocket();
        self->work.reset();
    });
    if (std::this_thread::get_id() == thread.get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

void QenClient::Impl::Raise(QenSocketEvent QenClient::*event, const QenSocketEventArgs& args) {
    const std::lock_guard lock(eventMutex);
    if (!owner || closing) return;
    // A copy, since the handler may destroy the client and with it the event it runs from.
    const QenSocketEvent handler = owner->*event;
    if (!handler) return;
    // An exception that escaped here would leave `io.run` and terminate the process.
    try {
        handler(*owner, args);
    } catch (const std::exception& error) {
        Log::Error("A link's event handler failed: {}", error.what());
    }
}

void QenClient::Impl::CloseSocket() {
    gateTimer.cancel();
    if (!socket) return;
    asio::error_code ignored;
    socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket->close(ignored);
}

}  // namespace QenClientLib
