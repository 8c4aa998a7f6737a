/*
 * Runs one KCP session over a connected UDP socket, with one thread that receives and callers that
 * send and drive the timer. Outgoing data passes from Send through the session to Output; incoming
 * datagrams pass from OnReceive to Deliver, either directly or by way of the session. The mutex
 * `lock` covers the session and nextUpdate, while eventMutex covers the handler. OnReceive
 * releases `lock` before it delivers, which lets a handler call Send.
 */
#include "Net/Wire/KcpClient.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/Clock.h"
#include "Net/Wire/KcpSession.h"
#include "Net/Wire/SocketThread.h"

#include <sys/socket.h>
#include <asio.hpp>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace {
constexpr size_t kDatagramLimit = 65536;
}

struct KcpClient::Impl : std::enable_shared_from_this<Impl> {
    Impl(KcpClient* owner, uint32_t conv) : owner(owner), session(conv, [this](auto packet) { Output(packet); }) {}

    void Output(std::span<const uint8_t> packet) const {
        // Runs inside session calls, so with `lock` held. A failed send is only logged: data
        // segments stay in the session's send buffer and go out again when they time out.
        if (::send(nativeSocket, packet.data(), packet.size(), 0) < 0) {
            Log::Warning("A KCP packet could not be sent: {}", std::strerror(errno));
        }
    }
    void Receive();
    void OnReceive(const asio::error_code& error, size_t count);
    void Deliver(std::span<const uint8_t> data);

    // Recursive, because a handler runs with it held and may call SetOnData on the same thread.
    std::recursive_mutex eventMutex;  // guards `owner` and `onData`
    KcpClient* owner;
    std::function<void(std::span<const uint8_t>)> onData;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::thread thread;
    asio::ip::udp::socket socket{io};
    int nativeSocket = -1;
    mutable std::mutex lock;  // around every session call
    KcpSession session;
    uint32_t nextUpdate = 0;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kDatagramLimit);
};

KcpClient::KcpClient(uint32_t conv, const std::string& addr, int port) : impl_(std::make_shared<Impl>(this, conv)) {
    asio::error_code error;
    const auto address = asio::ip::make_address(addr, error);
    if (error || port <= 0 || port > 65535) throw std::invalid_argument("not an address and port: " + addr);
    const asio::ip::udp::endpoint remote(address, static_cast<uint16_t>(port));
    impl_->socket.open(remote.protocol());
    impl_->socket.set_option(asio::socket_base::reuse_address(true));
    impl_->socket.connect(remote);
    impl_->nativeSocket = impl_->socket.native_handle();
    KcpSession& session = impl_->session;
    session.SetMtu(KcpSession::kDefaultMtu);
    session.SetNoDelay(1, kInterval, kFastResend, false);
    // SetNoDelay writes the minimum time-out too, so this has to come after it.
    session.SetMinRto(kMinRto);
    session.SetWindow(kWindow, kWindow);
    // Impl's constructor can't do this, since shared_from_this needs a shared_ptr that already
    // owns the object.
    impl_->Receive();
    // The thread holds its own shared_ptr, so Impl stays alive for as long as io.run() does.
    impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
}

KcpClient::~KcpClient() {
    EndSocketThread(impl_);
}

bool KcpClient::Send(std::span<const uint8_t> data) {
    const std::lock_guard lock(impl_->lock);
    if (impl_->session.Send(data) < 0) return false;
    // Update comes first because it sets the session's time, and Flush does nothing before the
    // first Update. The explicit Flush then sends at once, even when the interval is not yet due.
    impl_->session.Update(Clock::iclock32());
    impl_->session.Flush();
    return true;
}

void KcpClient::Update() {
    const std::lock_guard lock(impl_->lock);
    impl_->session.Update(Clock::iclock32());
}

uint32_t KcpClient::Check() {
    const std::lock_guard lock(impl_->lock);
    return impl_->session.Check(Clock::iclock32());
}

void KcpClient::HandleKcpConn(bool) {
    const std::lock_guard lock(impl_->lock);
    // One reading serves both calls, so the due time is worked out from the moment of the update.
    const uint32_t now = Clock::iclock32();
    impl_->session.Update(now);
    impl_->nextUpdate = impl_->session.Check(now);
}

uint32_t KcpClient::NextUpdate() const {
    const std::lock_guard lock(impl_->lock);
    return impl_->nextUpdate;
}

void KcpClient::SetOnData(std::function<void(std::span<const uint8_t>)> onData) {
    const std::lock_guard lock(impl_->eventMutex);
    impl_->onData = std::move(onData);
}

uint32_t KcpClient::Conv() const {
    const std::lock_guard lock(impl_->lock);
    return impl_->session.Conv();
}

void KcpClient::SetConv(uint32_t conv) {
    const std::lock_guard lock(impl_->lock);
    impl_->session.SetConv(conv);
}

uint16_t KcpClient::LocalPort() const {
    asio::error_code error;
    // Port 0 comes back when the socket can't name its endpoint, as the error is not reported.
    return impl_->socket.local_endpoint(error).port();
}

void KcpClient::Impl::Receive() {
    socket.async_receive(
        asio::buffer(buffer),
        [self = shared_from_this()](const asio::error_code& error, size_t count) { self->OnReceive(error, count); });
}

// Errors of one datagram are logged; receiving always starts again until the socket closes.
void KcpClient::Impl::OnReceive(const asio::error_code& error, size_t count) {
    if (error == asio::error::operation_aborted || !socket.is_open()) return;
    try {
        if (!error && count > 0) {
            // The first byte is only the mark, so a datagram of one byte gives empty content.
            const std::span<const uint8_t> content(buffer.data() + 1, count - 1);
            if (buffer[0] % 2 == 0) {
                Deliver(content);
            } else {
                std::unique_lock guard(lock);
                session.Input(content);
                session.Update(Clock::iclock32());
                for (int size = session.PeekSize(); size >= 0; size = session.PeekSize()) {
                    std::vector<uint8_t> message(static_cast<size_t>(size));
                    const int received = session.Recv(message);
                    // A handler may call Send, which takes this same non-recursive mutex and would
                    // deadlock if it were still held. Other threads can use the session meanwhile,
                    // so the loop asks for the size again after locking.
                    guard.unlock();
                    if (received >= 0) Deliver(message);
                    guard.lock();
                }
            }
        }
    } catch (const std::exception& failure) {
        Log::Error("A KCP datagram failed: {}", failure.what());
    }
    // Started only after delivery, because raw data is handed out as a span of the one buffer that
    // the next datagram overwrites.
    Receive();
}

void KcpClient::Impl::Deliver(std::span<const uint8_t> data) {
    const std::lock_guard guard(eventMutex);
    const auto handler = owner ? onData : nullptr;  // a copy: the handler may replace itself
    if (handler) handler(data);
}
