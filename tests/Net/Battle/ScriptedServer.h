#pragma once

// A battle server whose every message a test chooses, on the server's own link code: it checks each client as the
// local server does (unless told to stay silent), records what the client sends, and answers keep-alive requests
// only while told to. It serves on a thread of its own.

#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class ScriptedServer {
public:
    static constexpr int32_t kNetId = 7;

    /// The check after the key exchange gives each client `netId`.
    explicit ScriptedServer(int32_t netId = kNetId);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    uint16_t Port() const { return port_; }
    /// Sends these frames to the last client, in one go.
    void Send(std::vector<PimMessagePack::MessagePack> frames);
    template <class M>
    void Send(const M& message) {
        Send({EncodeFrame(message)});
    }
    /// The types of what the clients have sent, in order.
    std::vector<TCPMsgType> Received() const;
    /// What the clients have sent, in order, keep-alive requests left out.
    std::vector<PimMessagePack::MessagePack> Frames() const;
    /// The payloads of the frames of one type, in order.
    std::vector<std::vector<uint8_t>> Payloads(TCPMsgType type) const;
    /// Forgets what the clients have sent so far.
    void Clear();
    /// The connections accepted so far.
    int Connections() const { return connections_; }
    /// The connections whose key exchange has finished: frames sent to them from now on are read.
    int Keyed() const { return keyed_; }
    /// Closes the link of the last client, as a server that drops it does.
    void DropLast();

    std::atomic<bool> answerKeepAlive{true};
    std::atomic<bool> sendCheck{true};      // the check after the key exchange
    std::atomic<uint8_t> moveTransport{0};  // the check's move byte

private:
    struct Io;
    const int32_t netId_;
    std::unique_ptr<Io> io_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<TCPMsgType> received_;
    std::vector<PimMessagePack::MessagePack> frames_;
    std::atomic<int> connections_{0};
    std::atomic<int> keyed_{0};
};
