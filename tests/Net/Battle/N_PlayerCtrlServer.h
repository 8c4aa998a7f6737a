#pragma once

// A battle server for the fighter's network view: it greets a client with a chosen id and move transport, answers
// keep-alive requests, and keeps every frame the client sends, payload and all. It serves on a thread of its own.

#include "Net/Wire/MessagePack.h"
#include "Net/Wire/MessageTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class N_PlayerCtrlServer {
public:
    N_PlayerCtrlServer(int32_t netId, uint8_t moveTransport);
    ~N_PlayerCtrlServer();
    N_PlayerCtrlServer(const N_PlayerCtrlServer&) = delete;
    N_PlayerCtrlServer& operator=(const N_PlayerCtrlServer&) = delete;

    uint16_t Port() const { return port_; }
    /// What the client has sent, in order, keep-alive requests left out.
    std::vector<PimMessagePack::MessagePack> Received() const;
    /// The payloads of the frames of one type, in order.
    std::vector<std::vector<uint8_t>> Payloads(TCPMsgType type) const;
    void Clear();

private:
    struct Io;
    std::unique_ptr<Io> io_;
    uint16_t port_ = 0;
    mutable std::mutex mutex_;
    std::vector<PimMessagePack::MessagePack> received_;
};
