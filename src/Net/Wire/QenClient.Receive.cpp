#include "Engine/Core/Log.h"
#include "Net/Wire/ByteReader.h"
#include "Net/Wire/DH64.h"
#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/KeyExchange.h"
#include "Net/Wire/QenClientImpl.h"

namespace QenClientLib {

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
    const bool succeeded = !error && hasSocket && !closing;
    connected = succeeded;
    QenSocketEventArgs args;
    args.Flag = succeeded ? ResultFlag::Succeed : ResultFlag::Failed;
    if (succeeded) {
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
    ArmReceive();
}

// Gathers the server's first frame. A key-exchange frame keys both ciphers; any other frame switches the link to
// plain. False when the frame can't be used: the link then ends without keys and delivers nothing.
bool QenClient::Impl::Negotiate(std::span<const uint8_t> chunk) {
    negBuf.insert(negBuf.end(), chunk.begin(), chunk.end());
    if (negBuf.size() < 4) return true;
    const int32_t total = ByteReader(negBuf).I32();
    if (total < PimMessagePack::kHeaderSize || total > FrameAssembler::kMaxFrame) {
        Log::Warning("A server's first frame claims {} bytes; the link ends without keys", total);
        return false;
    }
    if (negBuf.size() < static_cast<size_t>(total)) return true;
    const auto frame = PimMessagePack::Deserialize2(negBuf);
    if (frame->InnerType != KeyExchange::kOfferType) {
        handshakePass = true;
        rc4Enabled = false;
        std::vector<uint8_t> all;
        all.swap(negBuf);
        Deliver(std::move(all));
        return true;
    }
    const auto serverKey = KeyExchange::ReadOffer(frame->Data);
    if (!serverKey) {
        Log::Warning("A server's key exchange can't be used; the link ends without keys");
        return false;
    }
    uint64_t publicKey = 0;
    const uint64_t privateKey = DH64::KeyPair(publicKey);
    const uint64_t secret = DH64::Secret(privateKey, *serverKey);
    // The reply goes out plain, ahead of anything queued; every later byte is encrypted.
    sendQueue.push_front({PimMessagePack::Serialize2(KeyExchange::Answer(publicKey)), Clock::now(), true});
    encryptor.emplace(secret);
    decryptor.emplace(secret);
    handshakePass = true;
    Pump();
    std::vector<uint8_t> rest;
    rest.swap(negBuf);
    rest.erase(rest.begin(), rest.begin() + total);
    if (!rest.empty()) {
        decryptor->XORKeyStream(rest);
        Deliver(std::move(rest));
    }
    return true;
}

void QenClient::Impl::Deliver(std::vector<uint8_t> bytes) {
    QenSocketEventArgs args;
    args.ReceBuffer.BufferSize = static_cast<int32_t>(bytes.size());
    args.ReceBuffer.Buffer = std::move(bytes);
    Raise(&QenClient::ClientProcessReceive, args);
}

void QenClient::Impl::EndReceive() {
    receiveEnded = true;
}

}  // namespace QenClientLib
