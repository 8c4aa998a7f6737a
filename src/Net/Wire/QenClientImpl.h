#pragma once

// The inside of QenClient, shared by its source files only (it brings in Asio).

#include "Net/Wire/ClientHandshake.h"
#include "Net/Wire/QenClient.h"
#include "Net/Wire/RC4Cipher.h"

#include <asio.hpp>

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace QenClientLib {

struct QenClient::Impl : std::enable_shared_from_this<Impl> {
    using Clock = std::chrono::steady_clock;

    struct PendingSend {
        std::vector<uint8_t> data;
        Clock::time_point queued;
        bool plain = false;  // the key exchange's reply
    };

    explicit Impl(QenClient* owner) : owner(owner) {}

    void Start();
    void Shutdown();
    void Raise(QenSocketEvent QenClient::*event, const QenSocketEventArgs& args);

    // Connecting and receiving (QenClient.Receive.cpp); the client's thread only.
    void BeginConnect();
    void OnConnect(const asio::error_code& error);
    void ArmReceive();
    void OnReceive(const asio::error_code& error, size_t count);
    bool Negotiate(std::span<const uint8_t> chunk);
    void Deliver(std::vector<uint8_t> bytes);
    void EndReceive();

    // Sending (QenClient.Send.cpp); the client's thread only.
    void Enqueue(PendingSend send);
    void Pump();
    void OnSend(const asio::error_code& error);
    void ArmGateTimer();
    void FailSend(std::vector<uint8_t> data);
    void CloseSocket();

    std::recursive_mutex eventMutex;  // guards `owner` against the destructor
    QenClient* owner;

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::thread thread;

    std::optional<asio::ip::tcp::endpoint> endpoint;
    std::atomic<int32_t> receiveBufferSize{kDefaultReceiveBufferSize};
    std::atomic<bool> connected{false};
    std::atomic<bool> hasSocket{false};
    std::atomic<bool> handshakePass{false};
    std::atomic<bool> rc4Enabled{true};
    std::atomic<bool> receiveEnded{false};
    std::atomic<bool> closing{false};

    // The client's thread only from here on.
    std::optional<asio::ip::tcp::socket> socket;
    std::vector<uint8_t> receiveBuffer;
    ClientHandshake handshake;  // gathers what arrives before the first frame is whole
    std::optional<RC4Cipher> encryptor;
    std::optional<RC4Cipher> decryptor;
    std::deque<PendingSend> sendQueue;
    bool gateHeld = false;
    std::vector<uint8_t> inFlight;
    asio::steady_timer gateTimer{io};
};

}  // namespace QenClientLib
