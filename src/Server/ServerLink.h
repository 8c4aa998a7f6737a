#pragma once

// The server's side of one TCP link: it offers its public key in the first frame, reads the client's answer, keys
// one RC4 cipher for each direction and from then on trades whole frames. A client whose answer is not a key
// answer is dropped. Runs on the server's thread only.

#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/RC4Cipher.h"

#include <asio.hpp>

#include <functional>
#include <memory>
#include <optional>

class LinkWriter;

class ServerLink : public std::enable_shared_from_this<ServerLink> {
public:
    static constexpr size_t kWriteLimit = 4 * 1024 * 1024;

    /// (Re)opens `acceptor` on the address and port (0 takes a free one) and gives the port it listens on. Throws
    /// asio's system_error when the port is taken.
    static uint16_t Listen(asio::ip::tcp::acceptor& acceptor, const asio::ip::address& address, uint16_t port);

    using Frame = PimMessagePack::MessagePack;
    struct Handlers {
        std::function<void(ServerLink&)> keyed;  // the exchange is done: the service may greet
        std::function<void(ServerLink&, Frame&&)> frame;
        std::function<void(ServerLink&)> closed;
    };

    /// With a writer, writes wait for its moment; without, each leaves as soon as the thread is free.
    ServerLink(asio::ip::tcp::socket socket, Handlers handlers, LinkWriter* writer = nullptr);

    void Start();
    /// A `direct` frame starts its write at once; others wait for the writer's moment.
    void Send(const Frame& frame, bool direct = false);
    void Close();
    bool Keyed() const { return encryptor_.has_value(); }
    /// Starts writing what waits, unless a write is under way.
    void Flush();

private:
    void Read();
    void OnRead(const asio::error_code& error, size_t count);
    bool ReadAnswer(std::span<const uint8_t> chunk);
    /// Queues bytes to send; a peer that lets more than kWriteLimit wait unread loses the link. Bytes queued while
    /// a write is under way, or before the writer's moment is over, leave together in one write.
    void Write(std::span<const uint8_t> bytes, bool direct = false);
    void WriteNext();

    asio::ip::tcp::socket socket_;
    Handlers handlers_;
    uint64_t privateKey_ = 0;
    std::vector<uint8_t> answer_;
    std::optional<RC4Cipher> encryptor_;
    std::optional<RC4Cipher> decryptor_;
    FrameAssembler assembler_;
    std::vector<uint8_t> readBuffer_;
    std::vector<uint8_t> pending_;  // waiting for the write under way
    std::vector<uint8_t> sending_;  // the write under way
    LinkWriter* writer_;
    bool flushScheduled_ = false;
    bool closed_ = false;
};
