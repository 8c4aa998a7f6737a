// Leaving and rejoining: a player who leaves the waiting room is gone; one whose link drops in battle keeps the
// seat for a while and may take it again with the sign-in token that took it, and then gets the battle's snapshot.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"

#include <openssl/crypto.h>

namespace {

constexpr int32_t kDeadHp = -1000;
constexpr int16_t kHealingItem = 5000;  // the healing stock travels as a carried item of this id
constexpr const char* kNoToken = "-1";

int32_t WireHp(const RoomFighter& fighter) {
    return fighter.Alive() ? fighter.hp : kDeadHp;
}

}  // namespace

void BattleRoom::Leave(int32_t netId) {
    RoomFighter* fighter = Find(netId);
    if (!fighter || fighter->kind != RoomFighter::Kind::human) return;
    fighter->linkId = -1;
    fighter->datagrams.reset();
    if (phase_ == Phase::waiting) {
        ChooseHostAfter(netId, true);
        fighters_.erase(netId);
        std::erase(joinOrder_, netId);
        Log::Info("Room {}: player {} leaves the waiting room", id_, netId);
        return;
    }
    fighter->awayMs = NowMs();
    Log::Info("Room {}: player {} is away; the seat waits {} s", id_, netId, context_.options.rejoinSeconds);
    ChooseHostAfter(netId, false);
}

bool BattleRoom::MayRejoin(int32_t netId, const std::string& token, int64_t account) const {
    const auto found = fighters_.find(netId);
    if (phase_ != Phase::battle || found == fighters_.end()) return false;
    const RoomFighter& seat = found->second;
    if (seat.kind != RoomFighter::Kind::human || seat.gone || seat.life == RoomFighter::Life::over) return false;
    if (seat.account >= 0 && account == seat.account) return true;
    // A seat taken without signing in has no secret to prove it by.
    if (seat.token.empty() || seat.token == kNoToken || token.size() != seat.token.size()) return false;
    return CRYPTO_memcmp(token.data(), seat.token.data(), token.size()) == 0;
}

void BattleRoom::Rejoin(int32_t netId, int linkId, const asio::ip::address& address) {
    RoomFighter& seat = fighters_.at(netId);
    const int oldLink = seat.linkId;
    seat.linkId = linkId;
    seat.address = address;
    seat.datagrams.reset();
    seat.synced = false;
    if (oldLink >= 0) context_.dropLink(oldLink);
    Log::Info("Room {}: player {} is back", id_, netId);
    context_.sendLink(linkId, EncodeFrame(BattleMsg::ReConnectRes{id_, netId, NowMs()}), true);
}

void BattleRoom::SendSnapshot(RoomFighter& fighter) {
    if (phase_ != Phase::battle || !fighter.Connected()) return;
    BattleMsg::ReAllDataRequstRes snapshot;
    snapshot.charId = fighter.charId;
    snapshot.x = fighter.x;
    snapshot.z = fighter.z;
    snapshot.hasJumped = fighter.jumped;
    // The latest shrink announced, and when it started (-1 while it waits).
    snapshot.shrinkState = fog_.prepared;
    snapshot.shrinkStartTime = fog_.prepared >= 0 && fog_.latest == fog_.prepared ? fog_.shrinkStartMs : kNever;
    snapshot.nextCenterX = fog_.nextX;
    snapshot.nextCenterZ = fog_.nextZ;
    snapshot.nextRadius = fog_.nextRadius;
    for (const auto& [id, other] : fighters_) {
        // The two weapons are the picked ones, of pack slots 1 and 2 as in PickItemReq; slot 0 always holds the
        // starting weapon.
        BattleMsg::SnapshotPlayer player{
            id,         other.x,          other.z,          other.charId,       WireHp(other),
            other.name, other.weapons[1], other.weapons[2], RoomFighter::kNone, 0,
            {}};
        if (other.throwableId >= 0 && other.throwableCount > 0) {
            player.throwableId = other.throwableId;
            player.throwableCount = other.throwableCount;
        }
        for (const auto& [bulletId, count] : other.bullets) player.carried.push_back({bulletId, count});
        if (other.armorId >= 0 && other.armor > 0)
            player.carried.push_back({other.armorId, static_cast<int16_t>(std::min(other.armor, INT16_MAX))});
        if (other.blood > 0) player.carried.push_back({kHealingItem, static_cast<int16_t>(other.blood)});
        snapshot.players.push_back(std::move(player));
    }
    for (const auto& [id, item] : items_) snapshot.items.push_back(item);
    context_.sendLink(fighter.linkId, EncodeFrame(snapshot), true);
    fighter.synced = true;
    if (host_ == 0) {
        host_ = fighter.netId;
        SendAll(BattleMsg::PlrLeaveRes{BattleMsg::PlrLeaveRes::kHostChange, {host_}});
    }
}
