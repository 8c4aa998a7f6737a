/*
 * Plays the server's end with non-blocking sockets: accept, read and write are retried after a 1
 * ms sleep while they would block. Offer stores the private key that ReadAnswer later combines
 * with the client's public key, so the two must be called in that order, after Accept. ReadAnswer
 * then creates the ciphers, which the encrypted calls need.
 */
#include "Net/Wire/RawPeer.h"

#include <thread>

namespace {

// The exchange's numbers, written again here so that a mistake in the client's copy shows.
constexpr uint64_t kP = 27473498376791;

uint64_t MulMod(uint64_t a, uint64_t b) {
    // The modulus is a 45-bit number, so a product can take 90 bits and needs the wider type
    // before it is reduced.
    return static_cast<uint64_t>(static_cast<unsigned __int128>(a) * b % kP);
}

// Squares the base once per exponent bit and multiplies it in where the bit is 1. Exponent 5 is
// binary 101, so the result is base times base^4.
uint64_t PowMod(uint64_t base, uint64_t exponent) {
    uint64_t result = 1;
    base %= kP;
    while (exponent) {
        if (exponent & 1) result = MulMod(result, base);
        base = MulMod(base, base);
        exponent >>= 1;
    }
    return result;
}

// Low byte first: 17 in width 4 becomes 11 00 00 00.
void PutLe(std::vector<uint8_t>& out, uint64_t value, int width) {
    for (int k = 0; k < width; ++k) out.push_back(static_cast<uint8_t>(value >> (8 * k)));
}

uint64_t GetLe(const uint8_t* bytes, int width) {
    uint64_t value = 0;
    for (int k = 0; k < width; ++k) value |= static_cast<uint64_t>(bytes[k]) << (8 * k);
    return value;
}

}  // namespace

// Port 0 lets the system pick a free port, which is read back below, so parallel runs don't
// collide.
RawPeer::RawPeer() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
    port_ = acceptor_.local_endpoint().port();
    acceptor_.non_blocking(true);
}

bool RawPeer::Accept() {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    // Keys belong to one connection; the next one starts without ciphers until its own answer is
    // read.
    encryptor_.reset();
    decryptor_.reset();
    while (std::chrono::steady_clock::now() < end) {
        asio::error_code error;
        asio::ip::tcp::socket socket(io_);
        acceptor_.accept(socket, error);
        if (!error) {
            socket.non_blocking(true);
            socket_.emplace(std::move(socket));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void RawPeer::Send(const std::vector<uint8_t>& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        asio::error_code error;
        // May take just part of the data, so the count moves on by what was written.
        sent += socket_->write_some(asio::buffer(bytes.data() + sent, bytes.size() - sent), error);
        if (error && error != asio::error::would_block) return;
        if (error) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<uint8_t> RawPeer::Read(size_t count, std::chrono::milliseconds deadline) {
    std::vector<uint8_t> bytes(count);
    size_t got = 0;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (got < count && std::chrono::steady_clock::now() < end) {
        asio::error_code error;
        got += socket_->read_some(asio::buffer(bytes.data() + got, count - got), error);
        if (error == asio::error::would_block) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (error) {
            break;
        }
    }
    // Cuts the buffer to what arrived, so callers can tell a short read by its size.
    bytes.resize(got);
    return bytes;
}

bool RawPeer::WaitForClose() {
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    uint8_t byte = 0;
    while (std::chrono::steady_clock::now() < end) {
        asio::error_code error;
        // Bytes still queued are read and thrown away, since the end of the stream shows only
        // after them.
        socket_->read_some(asio::buffer(&byte, 1), error);
        if (error == asio::error::eof || error == asio::error::connection_reset) return true;
        if (error == asio::error::would_block) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

void RawPeer::Close() {
    if (socket_) socket_->close();
    socket_.reset();
}

void RawPeer::Offer(uint64_t privateKey) {
    privateKey_ = privateKey;
    std::vector<uint8_t> frame;
    PutLe(frame, 17, 4);
    PutLe(frame, 8, 4);
    frame.push_back(1);
    // The public key is 5 to the private key, modulo p.
    PutLe(frame, PowMod(5, privateKey), 8);
    Send(frame);
}

bool RawPeer::ReadAnswer() {
    const auto answer = Read(17);
    if (answer.size() != 17 || GetLe(answer.data(), 4) != 17 || GetLe(answer.data() + 4, 4) != 9 || answer[8] != 1) {
        return false;
    }
    // The client's public key raised to our private key gives the secret that both ends share.
    const uint64_t secret = PowMod(GetLe(answer.data() + 9, 8), privateKey_);
    // Both ciphers start from the same secret but advance apart, one for each direction.
    encryptor_.emplace(secret);
    decryptor_.emplace(secret);
    return true;
}

std::vector<uint8_t> RawPeer::Encrypt(std::vector<uint8_t> bytes) {
    // Moves the key stream forward, so the results must be sent in the order they were encrypted.
    encryptor_->XORKeyStream(bytes);
    return bytes;
}

void RawPeer::SendEncrypted(std::vector<uint8_t> bytes) {
    Send(Encrypt(std::move(bytes)));
}

std::vector<uint8_t> RawPeer::ReadDecrypted(size_t count, std::chrono::milliseconds deadline) {
    auto bytes = Read(count, deadline);
    // Covers just the bytes that arrived, so a short read leaves the cipher in step with the
    // stream.
    decryptor_->XORKeyStream(bytes);
    return bytes;
}
