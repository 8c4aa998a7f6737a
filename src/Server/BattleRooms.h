#pragma once

// Where the battle server's rooms plug in: matching, the waiting room and battles. Until they are built the
// server answers the session's first steps and keep-alive itself and hands everything else here.

#include "Net/Wire/MessagePack.h"

#include <cstdint>
#include <functional>

class BattleRooms {
public:
    /// Sends one frame to the player with this network id on the battle link.
    using Sender = std::function<void(int32_t netId, const PimMessagePack::MessagePack& frame)>;

    virtual ~BattleRooms() = default;
    virtual void OnJoined(int32_t /*netId*/, const Sender& /*send*/) {}
    /// A battle-link message that the session layer does not answer itself.
    virtual void OnMessage(int32_t netId, const PimMessagePack::MessagePack& frame, const Sender& send);
    virtual void OnLeft(int32_t /*netId*/) {}
    /// A datagram on the battle port other than the version request; `reply` answers its sender.
    virtual void OnDatagram(int32_t /*type*/, std::span<const uint8_t> /*payload*/,
                            const std::function<void(std::vector<uint8_t>)>& /*reply*/) {}
};
