/*
 * Runs one encrypted TCP link. It offers a public key, collects the client's answer and derives
 * the shared secret; from then on incoming bytes are deciphered and assembled into frames for the
 * handlers, and outgoing frames are enciphered. Outgoing bytes gather in pending_ while sending_
 * is being written. Pending operations hold a shared pointer to the link, so it must be owned by
 * one before Start. Every failure ends in Close, which calls the closed handler once.
 */
#include "Server/ServerLink.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/ByteReader.h"
#include "Net/Wire/DH64.h"
#include "Net/Wire/KeyExchange.h"
#include "Server/LinkWriter.h"

namespace {
constexpr size_t kReadBuffer = 40960;
constexpr size_t kAnswerSize = 17;
}  // namespace

ServerLink::ServerLink(asio::ip::tcp::socket socket, Handlers handlers, LinkWriter* writer)
    : socket_(std::move(socket)), handlers_(std::move(handlers)), readBuffer_(kReadBuffer), writer_(writer) {}

void ServerLink::Start() {
    asio::error_code ignored;
    // Small frames are already gathered before writing, so the system's own gathering would only
    // delay them.
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    uint64_t publicKey = 0;
    privateKey_ = DH64::KeyPair(publicKey);
    // Goes through Write because Send drops everything until the key exchange has set up the
    // ciphers.
    Write(PimMessagePack::Serialize2(KeyExchange::Offer(publicKey)));
    Read();
}

void ServerLink::Send(const Frame& frame, bool direct) {
    if (closed_ || !encryptor_) return;
    auto bytes = PimMessagePack::Serialize2(frame);
    // The cipher's state moves on with each byte, so frames must leave in the order they are
    // enciphered; appending to pending_ keeps it.
    encryptor_->XORKeyStream(bytes);
    Write(bytes, direct);
}

void ServerLink::Close() {
    if (closed_) return;
    // Set before the handler runs, so that a Close from inside it returns at once.
    closed_ = true;
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    if (handlers_.closed) handlers_.closed(*this);
}

void ServerLink::Read() {
    socket_.async_read_some(
        asio::buffer(readBuffer_),
        [self = shared_from_this()](const asio::error_code& error, size_t count) { self->OnRead(error, count); });
}

void ServerLink::OnRead(const asio::error_code& error, size_t count) {
    if (error || count == 0 || closed_) {
        Close();
        return;
    }
    std::span<uint8_t> chunk(readBuffer_.data(), count);
    if (!decryptor_) {
        // TCP may split or join what the client sent. If 10 bytes come and then 20, the second
        // chunk gives 7 to the answer and its other 13 are deciphered below.
        const size_t take = std::min(kAnswerSize - answer_.size(), chunk.size());
        answer_.insert(answer_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(take));
        chunk = chunk.subspan(take);
        if (answer_.size() == kAnswerSize && !ReadAnswer(answer_)) {
            Log::Warning("A client's key answer can't be used; the link is dropped");
            Close();
            return;
        }
    }
    if (decryptor_ && !chunk.empty()) {
        decryptor_->XORKeyStream(chunk);
        assembler_.Push(chunk, [this](Frame&& frame) {
            // One chunk can hold several frames, and handling one may close the link; the rest are
            // then discarded.
            if (!closed_ && handlers_.frame) handlers_.frame(*this, std::move(frame));
        });
    }
    if (!closed_) Read();
}

bool ServerLink::ReadAnswer(std::span<const uint8_t> bytes) {
    const auto frame = PimMessagePack::Deserialize2(bytes);
    if (!frame || frame->InnerType != KeyExchange::kAnswerType) return false;
    const auto clientKey = KeyExchange::ReadAnswer(frame->Data);
    if (!clientKey) return false;
    const uint64_t secret = DH64::Secret(privateKey_, *clientKey);
    // Each direction has its own cipher state, so reading does not move the writing side on.
    encryptor_.emplace(secret);
    decryptor_.emplace(secret);
    // Called after both ciphers exist, because the handler may send straight away.
    if (handlers_.keyed) handlers_.keyed(*this);
    return true;
}

void ServerLink::Write(std::span<const uint8_t> bytes, bool direct) {
    if (closed_) return;
    // Counts what waits behind the write under way, not that write itself.
    if (pending_.size() + bytes.size() > kWriteLimit) {
        Log::Warning("A client reads too little of what it is sent; the link is dropped");
        Close();
        return;
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    // A direct frame takes along everything gathered before it, so the order holds. A flush
    // already scheduled then finds nothing left or just newer bytes.
    if (direct && sending_.empty()) return WriteNext();
    // A write under way picks up pending_ when it completes, so it needs no flush.
    if (!sending_.empty() || flushScheduled_) return;
    flushScheduled_ = true;
    if (writer_) {
        writer_->Schedule(shared_from_this());
    } else {
        asio::post(socket_.get_executor(), [self = shared_from_this()] { self->Flush(); });
    }
}

void ServerLink::Flush() {
    flushScheduled_ = false;
    if (sending_.empty()) WriteNext();
}

void ServerLink::WriteNext() {
    if (pending_.empty() || closed_) return;
    // asio needs the buffer unchanged until the write completes, so new bytes go to the other one.
    // sending_ is empty here, which leaves pending_ empty after the swap.
    std::swap(sending_, pending_);
    asio::async_write(socket_, asio::buffer(sending_),
                      [self = shared_from_this()](const asio::error_code& error, size_t) {
                          if (error) {
                              self->Close();
                              return;
                          }
                          // An empty sending_ is the sign that no write is under way; it must be
                          // cleared before the next swap.
                          self->sending_.clear();
                          self->WriteNext();
                      });
}

uint16_t ServerLink::Listen(asio::ip::tcp::acceptor& acceptor, const asio::ip::address& address, uint16_t port) {
    const asio::ip::tcp::endpoint endpoint(address, port);
    asio::error_code ignored;
    // Lets a caller listen again on the same acceptor after an earlier try.
    acceptor.close(ignored);
    acceptor.open(endpoint.protocol());
    // Lets a restarted server bind its port while old connections still linger in the system.
    acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor.local_endpoint().port();
}
