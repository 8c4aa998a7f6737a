// The host: one connected human per room runs the bots and bosses and uploads their moves. The first to join hosts;
// when the host leaves, the human who joined earliest of those still connected takes over.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"

namespace {

constexpr int32_t kFirstBotId = -1000;

}  // namespace

void BattleRoom::ChooseHostAfter(int32_t leaver, bool left) {
    using BattleMsg::PlrLeaveRes;
    const bool wasHost = leaver == host_;
    if (wasHost) {
        host_ = 0;
        for (const int32_t id : joinOrder_) {
            const RoomFighter& human = fighters_.at(id);
            if (id != leaver && human.Connected()) {
                host_ = id;
                break;
            }
        }
    }
    if (wasHost && host_ != 0) {
        Log::Info("Room {}: player {} hosts in place of {}", id_, host_, leaver);
        PlrLeaveRes message{left ? PlrLeaveRes::kHostChangeAndLeft : PlrLeaveRes::kHostChange, {}};
        if (left) message.ids.push_back(leaver);
        message.ids.push_back(host_);
        SendAll(message);
    } else if (left) {
        SendAll(PlrLeaveRes{PlrLeaveRes::kLeft, {leaver}});
    }
}

void BattleRoom::OnAIMove(int32_t sender, const BattleMsg::AIMoveReq& request) {
    if (sender != host_) {
        Log::Warning("Room {}: player {} uploads bot moves but {} hosts", id_, sender, host_);
        return;
    }
    for (const BattleMsg::AIMove& move : request.moves) {
        RoomFighter* fighter = move.netId <= kFirstBotId ? Find(move.netId) : nullptr;
        if (!fighter) continue;
        fighter->x = move.x;
        fighter->z = move.z;
        fighter->speed = move.speed;
        fighter->aimX = move.aimX;
        fighter->aimZ = move.aimZ;
    }
}
