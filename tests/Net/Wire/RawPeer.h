#pragma once

// The far end of a link for tests, written apart from the code under test: a loopback listener that speaks raw
// bytes, with the server's side of the key exchange done by hand. Every wait has a deadline, so a test fails
// instead of hanging.

#include "Net/Wire/RC4Cipher.h"

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class RawPeer {
public:
    static constexpr std::chrono::seconds kDeadline{10};

    RawPeer();
    uint16_t Port() const { return port_; }

    /// Waits for the next connection; false at the deadline.
    bool Accept();
    void Send(const std::vector<uint8_t>& bytes);
    /// Exactly `count` bytes, or fewer at the deadline or the client's close.
    std::vector<uint8_t> Read(size_t count, std::chrono::milliseconds deadline = kDeadline);
    /// True when the client closed its end within the deadline.
    bool WaitForClose();
    void Close();

    /// Sends the key offer with a public key chosen by the test (and the private key that goes with it).
    void Offer(uint64_t privateKey = 0x1234567);
    /// Reads the client's 17-byte plain answer and keys both ciphers; false when it isn't one.
    bool ReadAnswer();
    void SendEncrypted(std::vector<uint8_t> bytes);
    std::vector<uint8_t> ReadDecrypted(size_t count, std::chrono::milliseconds deadline = kDeadline);
    /// Encrypts as the next bytes of the stream without sending them.
    std::vector<uint8_t> Encrypt(std::vector<uint8_t> bytes);

private:
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::optional<asio::ip::tcp::socket> socket_;
    uint16_t port_ = 0;
    uint64_t privateKey_ = 0;
    std::optional<RC4Cipher> encryptor_;
    std::optional<RC4Cipher> decryptor_;
};

/// Waits until `done` holds, polling; false at the deadline.
template <class Predicate>
bool WaitUntil(Predicate done, std::chrono::milliseconds deadline = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
