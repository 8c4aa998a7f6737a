// Positions: each human's own moves, and ten times a second the records of the fighters near it; the far ones
// when it asks. Moves come over the battle link or, when the room speaks datagrams, from the address that the
// seat's link comes from.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"

#include <cmath>

namespace {

constexpr float kNearRadius = 60;            // more than a screen's width from the fighter
constexpr double kMoveAnswerEveryMs = 1000;  // the server's view of a mover's position, now and then
constexpr int32_t kDeadHp = -1000;

int16_t WireHp(const RoomFighter& fighter) {
    return static_cast<int16_t>(fighter.Alive() ? std::clamp(fighter.hp, 1, INT16_MAX) : kDeadHp);
}

bool Finite(const BattleMsg::PlayerMoveReq& move) {
    bool finite = std::isfinite(move.x) && std::isfinite(move.z);
    if (move.moving) {
        const auto& m = *move.moving;
        finite = finite && std::isfinite(m.speed) && std::isfinite(m.aimX) && std::isfinite(m.aimZ);
    }
    return finite;
}

}  // namespace

void BattleRoom::OnMove(RoomFighter& fighter, const BattleMsg::PlayerMoveReq& move, bool byDatagram) {
    if (!Finite(move)) return;
    fighter.x = move.x;
    fighter.z = move.z;
    if (move.moving) {
        fighter.speed = move.moving->speed;
        if (move.moving->aimX != 0 || move.moving->aimZ != 0) {
            fighter.aimX = move.moving->aimX;
            fighter.aimZ = move.moving->aimZ;
        }
    } else {
        fighter.speed = 0;
    }
    if (NowMs() < fighter.moveAnsweredMs + kMoveAnswerEveryMs) return;
    fighter.moveAnsweredMs = NowMs();
    if (byDatagram) {
        if (fighter.datagrams && fighter.Connected() && fighter.synced)
            context_.sendDatagram(*fighter.datagrams,
                                  DatagramMsg::EncodeDatagram(DatagramMsg::PlayerMoveRes{fighter.x, fighter.z}));
    } else {
        SendTo(fighter, EncodeFrame(BattleMsg::PlayerMoveRes{fighter.x, fighter.z}));
    }
}

std::vector<BattleMsg::PosRecord> BattleRoom::Records(const RoomFighter& to, bool near) const {
    std::vector<BattleMsg::PosRecord> records;
    for (const auto& [id, fighter] : fighters_) {
        if (id == to.netId) continue;
        const bool isNear = phase_ == Phase::waiting || std::hypot(fighter.x - to.x, fighter.z - to.z) < kNearRadius;
        if (isNear != near) continue;
        records.push_back({id, fighter.speed, fighter.aimX, fighter.aimZ, fighter.x, fighter.z, WireHp(fighter)});
    }
    return records;
}

void BattleRoom::SendPositions() {
    for (const int32_t id : joinOrder_) {
        const RoomFighter& to = fighters_.at(id);
        if (!to.Connected() || !to.synced) continue;
        auto records = Records(to, true);
        if (records.empty()) continue;
        const auto datagram = DatagramMsg::EncodeDatagram(DatagramMsg::OtherPlayerPosRes{records});
        SendFast(to, EncodeFrame(BattleMsg::OtherPlayerPosRes{std::move(records)}), datagram);
    }
}

void BattleRoom::SendFar(const RoomFighter& to, bool byDatagram) {
    auto records = Records(to, false);
    if (records.empty()) return;
    if (byDatagram && to.datagrams) {
        context_.sendDatagram(*to.datagrams, DatagramMsg::EncodeDatagram(DatagramMsg::OtherPlayerPosRes{records}));
    } else {
        SendTo(to, EncodeFrame(BattleMsg::OtherPlayerPosRes{std::move(records)}));
    }
}

bool BattleRoom::OnDatagram(int32_t netId, const asio::ip::udp::endpoint& from, UDPMsgType type,
                            std::span<const uint8_t> payload) {
    RoomFighter* fighter = Find(netId);
    if (!fighter || !fighter->Connected() || from.address() != fighter->address) return false;
    // A client may change its socket, so any port of the address counts; answers go to the latest.
    switch (type) {
        case UDPMsgType::PlayerMoveReq: {
            const auto request = Decode<DatagramMsg::PlayerMoveReq>(payload);
            fighter->datagrams = from;
            OnMove(*fighter, request.move, true);
            return true;
        }
        case UDPMsgType::SyncFarPlayerPosReq:
            Decode<DatagramMsg::SyncFarPlayerPosReq>(payload);
            fighter->datagrams = from;
            SendFar(*fighter, true);
            return true;
        default:
            return false;
    }
}
