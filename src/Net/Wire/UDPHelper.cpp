/*
 * Sends datagrams directly from the caller's thread and receives them in a loop on the helper's
 * own. Send starts that loop when the channel has been silent, and OnReceive keeps it going and
 * records when something last arrived. The remote end point is shared by all helpers and copied
 * out under its mutex, so no lock is held during a send.
 */
#include "Net/Wire/UDPHelper.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/ByteReader.h"
#include "Net/Wire/ByteWriter.h"
#include "Net/Wire/SocketThread.h"

#include <sys/socket.h>
#include <asio.hpp>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

std::mutex remoteMutex;
std::optional<asio::ip::udp::endpoint> remote;

std::optional<asio::ip::udp::endpoint> Remote() {
    const std::lock_guard lock(remoteMutex);
    return remote;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

struct UDPHelper::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(UDPHelper* owner) : owner(owner), buffer(kReceiveBuffer) {}

    void Receive();
    void OnReceive(const asio::error_code& error, size_t count);

    std::recursive_mutex eventMutex;  // guards `owner` against the destructor
    UDPHelper* owner;
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::thread thread;
    asio::ip::udp::socket socket{io};
    // Stays -1 until the first Send opens the socket; it has no lock, so a helper's sends belong
    // on one thread.
    int nativeSocket = -1;  // for sends from the caller's thread
    // 0 means that nothing has arrived yet.
    std::atomic<int64_t> lastRecvFrom{0};
    std::atomic<int> armings{0};
    // Set while a receive is pending; it keeps several armings from starting a second one on the
    // same buffer.
    bool receiving = false;  // the helper's thread only
    std::vector<uint8_t> buffer;
    // Filled in by the pending receive, so it has to live as long as the operation does.
    asio::ip::udp::endpoint sender;
};

void UDPHelper::SetRemoteEndPoint(const std::string& ip, uint16_t port) {
    asio::error_code error;
    const auto address = asio::ip::make_address(ip, error);
    // Thrown before the lock is taken, so a bad address leaves the previous end point in use.
    if (error) throw std::invalid_argument("not a numeric address: " + ip);
    const std::lock_guard lock(remoteMutex);
    remote.emplace(address, port);
}

std::optional<std::pair<std::string, uint16_t>> UDPHelper::RemoteEndPoint() {
    const auto endpoint = Remote();
    if (!endpoint) return std::nullopt;
    return std::pair(endpoint->address().to_string(), endpoint->port());
}

UDPHelper::UDPHelper() : impl_(std::make_shared<Impl>(this)) {
    impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
}

UDPHelper::~UDPHelper() {
    EndSocketThread(impl_);
}

void UDPHelper::Send(UDPMsgType type, std::span<const uint8_t> data, bool needRecv) {
    const auto endpoint = Remote();
    if (!endpoint) throw std::logic_error("the datagram channel has no remote end point");
    if (impl_->nativeSocket < 0) {
        // If opening throws, `nativeSocket` is still -1 and the next Send tries again.
        impl_->socket.open(endpoint->protocol());
        impl_->nativeSocket = impl_->socket.native_handle();
    }
    ByteWriter writer;
    // The type takes the first 4 bytes, so CheckVersion's one-byte payload makes a datagram of 5.
    writer.I32(static_cast<int32_t>(type));
    writer.Bytes(data);
    const auto& bytes = writer.Data();
    // Uses the native handle because the asio socket object may be busy with a receive on the
    // helper's thread. A reply that comes before the receive is armed waits in the system's socket
    // buffer.
    if (::sendto(impl_->nativeSocket, bytes.data(), bytes.size(), 0, endpoint->data(),
                 static_cast<socklen_t>(endpoint->size())) < 0) {
        throw std::system_error(errno, std::generic_category(), "a datagram could not be sent");
    }
    if (!needRecv) return;
    // With the default of 2000 ms, a datagram 1500 ms ago means no arming and one 2000 ms ago
    // means arming; before the first datagram every such send arms.
    if (NowMs() - impl_->lastRecvFrom.load() < ReArmSilence.count() && impl_->lastRecvFrom.load() != 0) return;
    ++impl_->armings;
    // `receiving` is tested on the helper's thread, its only user, so it needs no lock.
    asio::post(impl_->io, [impl = impl_] {
        if (!impl->receiving) impl->Receive();
    });
}

void UDPHelper::CheckVersion() {
    const uint8_t request[] = {1};
    Send(UDPMsgType::CheckVersionReq, request, true);
}

int UDPHelper::ReceiveArmings() const {
    return impl_->armings;
}

void UDPHelper::Impl::Receive() {
    receiving = true;
    socket.async_receive_from(
        asio::buffer(buffer), sender,
        [self = shared_from_this()](const asio::error_code& error, size_t count) { self->OnReceive(error, count); });
}

void UDPHelper::Impl::OnReceive(const asio::error_code& error, size_t count) {
    receiving = false;
    // Only an aborted receive or a closed socket ends the loop; after other errors it receives
    // again.
    if (error == asio::error::operation_aborted || !socket.is_open()) return;
    if (!error) {
        // Stamped before the checks below, so a dropped datagram also counts as a sign of life.
        lastRecvFrom = NowMs();
        const auto endpoint = Remote();
        // Exactly 4 bytes is a valid message with empty Data; 9 bytes leave 5 for it.
        if (count >= 4 && endpoint && sender == *endpoint) {
            ByteReader reader(std::span<const uint8_t>(buffer.data(), count));
            UDPMsgStruct message{static_cast<UDPMsgType>(reader.I32()), {}};
            const auto rest = reader.Take(reader.Remaining());
            message.Data.assign(rest.begin(), rest.end());
            // Held while the subscriber runs, which is what makes the destructor wait; being
            // recursive, it still lets the subscriber destroy the helper.
            const std::lock_guard lock(eventMutex);
            try {
                // A copy, since the subscriber may destroy the helper.
                const auto subscriber = owner ? owner->OnUDPRecvFromMsg : nullptr;
                if (subscriber) subscriber(message);
            } catch (const std::exception& failure) {
                Log::Error("A datagram's subscriber failed: {}", failure.what());
            }
        }
    }
    // If the subscriber destroyed the helper, the close it posted runs after this and aborts the
    // new receive.
    Receive();
}
