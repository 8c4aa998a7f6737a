#pragma once

// Movement: the own fighter's, other fighters' and the bots' that the room's host uploads.

#include "Net/Wire/BattleRecords.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

#include <optional>

namespace BattleMsg {

/// What a move request adds while the fighter's move direction is not zero.
struct MoveDetail {
    float dirX = 0, dirZ = 0, speed = 0, aimX = 0, aimZ = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.dirX), a.Field(m.dirZ), a.Field(m.speed), a.Field(m.aimX), a.Field(m.aimZ);
    }
    bool operator==(const MoveDetail&) const = default;
};

/// 28 bytes while moving, 8 (x and z) when standing.
struct PlayerMoveReq {
    static constexpr auto kType = TCPMsgType::PlayerMoveReq;
    float x = 0, z = 0;
    std::optional<MoveDetail> moving;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.x), a.Field(m.z), a.Tail(m.moving);
    }
    bool operator==(const PlayerMoveReq&) const = default;
};

/// The server's answer to the own fighter's move, on the battle link or as a datagram.
template <auto Type>
struct OwnPosition {
    static constexpr auto kType = Type;
    float x = 0, z = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.x), a.Field(m.z);
    }
    bool operator==(const OwnPosition&) const = default;
};
using PlayerMoveRes = OwnPosition<TCPMsgType::PlayerMoveRes>;

/// Other fighters' positions, on the battle link or as a datagram.
template <auto Type>
struct Positions {
    static constexpr auto kType = Type;
    std::vector<PosRecord> records;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Records(m.records);
    }
    bool operator==(const Positions&) const = default;
};
using OtherPlayerPosRes = Positions<TCPMsgType::OtherPlayerPosRes>;

struct AIMove {
    int32_t netId = 0;
    float speed = 0, x = 0, z = 0, aimX = 0, aimZ = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId), a.Field(m.speed), a.Field(m.x), a.Field(m.z), a.Field(m.aimX), a.Field(m.aimZ);
    }
    bool operator==(const AIMove&) const = default;
};

struct AIMoveReq {
    static constexpr auto kType = TCPMsgType::AIMoveReq;
    std::vector<AIMove> moves;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Records(m.moves);
    }
    bool operator==(const AIMoveReq&) const = default;
};

using SyncFarAwayPlrReq = Signal<TCPMsgType::SyncFarAwayPlrReq>;

}  // namespace BattleMsg
