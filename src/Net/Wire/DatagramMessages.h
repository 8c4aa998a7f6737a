#pragma once

// The datagram side channel: an int32 type, then the payload, in plain.

#include "Net/Wire/BattleFighterMessages.h"
#include "Net/Wire/BattleMoveMessages.h"

#include <array>

namespace DatagramMsg {

using CheckVersionReq = Signal<UDPMsgType::CheckVersionReq>;

struct CheckVersionRes {
    static constexpr auto kType = UDPMsgType::CheckVersionRes;
    std::array<uint8_t, 4> version{};

    template <class A, class M>
    static void Layout(A& a, M& m) {
        for (auto& part : m.version) a.Field(part);
    }
    bool operator==(const CheckVersionRes&) const = default;
};

/// The own network id, then the battle link's move request: 32 bytes while moving, 12 when standing.
struct PlayerMoveReq {
    static constexpr auto kType = UDPMsgType::PlayerMoveReq;
    int32_t netId = 0;
    BattleMsg::PlayerMoveReq move;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId), a.Field(m.move);
    }
    bool operator==(const PlayerMoveReq&) const = default;
};

// The same layouts as on the battle link.
using OtherPlayerPosRes = BattleMsg::Positions<UDPMsgType::OtherPlayerPosRes>;
using InPosionRes = BattleMsg::OwnHp<UDPMsgType::InPosionRes>;
using PlayerMoveRes = BattleMsg::OwnPosition<UDPMsgType::PlayerMoveRes>;

struct SyncFarPlayerPosReq {
    static constexpr auto kType = UDPMsgType::SyncFarPlayerPosReq;
    int32_t netId = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId);
    }
    bool operator==(const SyncFarPlayerPosReq&) const = default;
};

/// A whole datagram: the int32 type, then the message.
template <class M>
std::vector<uint8_t> EncodeDatagram(const M& message) {
    ByteWriter writer;
    writer.I32(static_cast<int32_t>(M::kType));
    M::Layout(writer, message);
    return writer.Take();
}

}  // namespace DatagramMsg
