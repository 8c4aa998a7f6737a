#pragma once

// A reliable-datagram client: one KCP session over a UDP socket connected to (addr, port). A received datagram
// whose first byte is odd carries KCP segments after that byte; an even first byte marks raw data, delivered as it
// is. What it sends is the session's packets without a mark. The owner drives retransmission by calling Update (or
// HandleKcpConn) at the times that Check names.
//
// Threads: receiving runs on the client's own thread; every session call is made under one lock; OnData runs on the
// receiving thread, outside the lock. Where it bites: the destructor waits for a running OnData.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

class KcpClient {
public:
    static constexpr uint32_t kMinRto = 30;
    static constexpr int kInterval = 10;
    static constexpr int kFastResend = 2;
    static constexpr uint32_t kWindow = 32;

    /// Throws std::invalid_argument for an address that is not numeric, std::system_error when the socket fails.
    KcpClient(uint32_t conv, const std::string& addr, int port);
    ~KcpClient();
    KcpClient(const KcpClient&) = delete;
    KcpClient& operator=(const KcpClient&) = delete;

    /// Queues one message and flushes; false when it is too large for one message.
    bool Send(std::span<const uint8_t> data);
    void Update();
    uint32_t Check();
    /// Updates and remembers the next due time; `isForce` has no effect.
    void HandleKcpConn(bool isForce = false);
    uint32_t NextUpdate() const;

    uint32_t Conv() const;
    void SetConv(uint32_t conv);
    /// The local port, for a peer that answers.
    uint16_t LocalPort() const;

    /// Receives every delivered message, raw or through the session. Safe to call at any time.
    void SetOnData(std::function<void(std::span<const uint8_t>)> onData);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};
