/*
 * Opens the TCP link and turns what arrives into plain bytes for the owner. A good connect arms
 * one read, and each read that can be used arms the next, so at most one is pending. Until the
 * handshake is settled chunks go to Negotiate; after that they are decrypted or passed on as they
 * are.
 */
#include "Engine/Core/Log.h"
#include "Net/Wire/QenClientImpl.h"

namespace QenClientLib {

// Early failures go through OnConnect as well, so the owner gets one ClientConnected event
// whichever step failed.
void QenClient::Impl::BeginConnect() {
    if (closing) return;
    if (!endpoint) {
        OnConnect(asio::error::address_family_not_supported);
        return;
    }
    socket.emplace(io);
    asio::error_code error;
    socket->open(endpoint->protocol(), error);
    if (!error) socket->set_option(asio::ip::tcp::no_delay(true), error);
    if (error) {
        OnConnect(error);
        return;
    }
    socket->async_connect(*endpoint,
                          [self = shared_from_this()](const asio::error_code& result) { self->OnConnect(result); });
}

void QenClient::Impl::OnConnect(const asio::error_code& error) {
    // `hasSocket` is false when Disconnect ran while the connect was pending; the attempt then
    // counts as Failed even if the peer accepted.
    const bool succeeded = !error && hasSocket && !closing;
    connected = succeeded;
    QenSocketEventArgs args;
    args.Flag = succeeded ? ResultFlag::Succeed : ResultFlag::Failed;
    if (succeeded) {
        // The pending read writes straight into this vector, so it is sized before the first read
        // and not resized by the loop.
        receiveBuffer.assign(static_cast<size_t>(receiveBufferSize.load()), 0);
        ArmReceive();
    } else {
        receiveEnded = true;
    }
    Raise(&QenClient::ClientConnected, args);
}

void QenClient::Impl::ArmReceive() {
    socket->async_read_some(
        asio::buffer(receiveBuffer),
        [self = shared_from_this()](const asio::error_code& error, size_t count) { self->OnReceive(error, count); });
}

// A socket error or the peer's close (0 bytes) ends the loop silently; owners notice through their keep-alive.
void QenClient::Impl::OnReceive(const asio::error_code& error, size_t count) {
    if (error || count == 0 || closing || !hasSocket) {
        EndReceive();
        return;
    }
    const std::span<const uint8_t> chunk(receiveBuffer.data(), count);
    if (!rc4Enabled) {
        Deliver({chunk.begin(), chunk.end()});
    } else if (handshakePass) {
        std::vector<uint8_t> plain(count);
        decryptor->XORKeyStream(plain, chunk);
        Deliver(std::move(plain));
    } else if (!Negotiate(chunk)) {
        EndReceive();
        return;
    }
    // Armed even if the handler has just disconnected or destroyed the client: the close is only
    // posted, runs later, and ends this read with an error.
    ArmReceive();
}

// The server's first frame keys both ciphers, or switches the link to plain. False when the frame can't be used:
// the link then ends without keys and delivers nothing.
bool QenClient::Impl::Negotiate(std::span<const uint8_t> chunk) {
    auto result = handshake.Push(chunk);
    switch (result.outcome) {
        case ClientHandshake::Outcome::pending:
            return true;
        case ClientHandshake::Outcome::refused:
            Log::Warning("A server's first frame can't be used; the link ends without keys");
            return false;
        case ClientHandshake::Outcome::plain:
            handshakePass = true;
            rc4Enabled = false;
            Deliver(std::move(result.rest));
            return true;
        case ClientHandshake::Outcome::keyed:
            break;
    }
    // The reply goes out plain, ahead of anything queued; every later byte is encrypted.
    sendQueue.push_front({std::move(result.answer), Clock::now(), true});
    // Both ciphers must exist before Pump, which fails ordinary buffers while there is no
    // encryptor.
    encryptor.emplace(result.secret);
    decryptor.emplace(result.secret);
    handshakePass = true;
    Pump();
    if (!result.rest.empty()) {
        // These bytes take the start of the key stream. If 10 are left over, the next chunk begins
        // at key-stream byte 10, so they must be decrypted before another read.
        decryptor->XORKeyStream(result.rest);
        Deliver(std::move(result.rest));
    }
    return true;
}

void QenClient::Impl::Deliver(std::vector<uint8_t> bytes) {
    QenSocketEventArgs args;
    // Taken before the move below, after which `bytes` no longer holds the data.
    args.ReceBuffer.BufferSize = static_cast<int32_t>(bytes.size());
    args.ReceBuffer.Buffer = std::move(bytes);
    Raise(&QenClient::ClientProcessReceive, args);
}

void QenClient::Impl::EndReceive() {
    receiveEnded = true;
}

}  // namespace QenClientLib
