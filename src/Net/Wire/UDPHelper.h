#pragma once

// The datagram side channel to the battle server: an int32 type and a payload, in plain, to the one remote end point
// that every helper shares. Sends run on the caller's thread and throw std::system_error when they fail; replies
// arrive on the helper's own thread and go to OnUDPRecvFromMsg, whose errors are logged. Datagrams from any other
// sender, or shorter than 4 bytes, are dropped.
//
// Receiving starts with a send that asks for it once ReArmSilence has passed without a datagram; while replies keep
// coming each one arms the next receive. At most one receive is pending at a time.
//
// Where it bites: the subscriber runs on the helper's thread (append under a lock, nothing more), and the destructor
// waits for it, so never destroy a helper while holding a lock that its subscriber takes.

#include "Net/Wire/MessageTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// One received datagram.
struct UDPMsgStruct {
    UDPMsgType MSGType{};
    std::vector<uint8_t> Data;
};

class UDPHelper {
public:
    static constexpr size_t kReceiveBuffer = 2048;

    /// The server's datagram end point for every helper. Throws std::invalid_argument for an address that is not
    /// numeric (names are resolved by the caller).
    static void SetRemoteEndPoint(const std::string& ip, uint16_t port);
    static std::optional<std::pair<std::string, uint16_t>> RemoteEndPoint();

    UDPHelper();
    ~UDPHelper();
    UDPHelper(const UDPHelper&) = delete;
    UDPHelper& operator=(const UDPHelper&) = delete;

    /// The socket is made at the first send, for the remote end point's address family.
    void Send(UDPMsgType type, std::span<const uint8_t> data, bool needRecv);
    void CheckVersion();
    void PlrMove(std::span<const uint8_t> data) { Send(UDPMsgType::PlayerMoveReq, data, true); }
    void SyncFarData(std::span<const uint8_t> data) { Send(UDPMsgType::SyncFarPlayerPosReq, data, true); }

    /// How many sends found the channel silent and armed a receive.
    int ReceiveArmings() const;

    /// Set before the first send.
    std::function<void(const UDPMsgStruct&)> OnUDPRecvFromMsg;
    std::chrono::milliseconds ReArmSilence{2000};

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};
