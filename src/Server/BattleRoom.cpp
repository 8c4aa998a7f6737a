/*
 * Moves a room's messages in and out and drives its clocked work. OnMessage finds the sending seat
 * and passes the message along three dispatchers: first the types that count in any phase, then,
 * only while the battle runs, the fight, and last the rest. Outgoing frames pass through SendTo,
 * which skips a seat that is not connected or not synced. Tick reads the same clock that NowMs
 * gives the handlers, ends the waiting room when its time is up, steps the battle and sends
 * positions at intervals.
 */
#include "Server/BattleRoom.h"

#include "Engine/Core/Log.h"

namespace {

constexpr double kPositionsEveryMs = 100;
// Ids at or below this belong to bots and bosses, so -1000 and -1003 qualify and -999 does not.
constexpr int32_t kFirstBotId = -1000;
constexpr double kMsPerSecond = 1000;

}  // namespace

BattleRoom::BattleRoom(int32_t id, Context& context, Clock::time_point opened)
    : id_(id), context_(context), opened_(opened) {}

// Built on a steady clock, so a change of the system's time can't shift the room's deadlines.
double BattleRoom::NowMs() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - opened_).count();
}

void BattleRoom::SendTo(const RoomFighter& to, const Frame& frame, bool direct) const {
    if (to.Connected() && to.synced) context_.sendLink(to.linkId, frame, direct);
}

void BattleRoom::SendAll(const Frame& frame) const {
    // at() throws for an id without a fighter, so joinOrder_ may only hold ids that are also in
    // fighters_.
    for (const int32_t id : joinOrder_) SendTo(fighters_.at(id), frame, false);
}

void BattleRoom::SendOthers(int32_t except, const Frame& frame) const {
    for (const int32_t id : joinOrder_) {
        if (id != except) SendTo(fighters_.at(id), frame, false);
    }
}

void BattleRoom::SendFast(const RoomFighter& to, const Frame& frame, const std::vector<uint8_t>& datagram) const {
    // The datagram path goes round SendTo, so it repeats the checks for a connected and synced
    // seat. The caller encodes both forms because the choice falls seat by seat.
    if (context_.options.moves == ServerOptions::Moves::udp && to.datagrams && to.Connected() && to.synced) {
        context_.sendDatagram(*to.datagrams, datagram);
    } else {
        SendTo(to, frame);
    }
}

// The pointer stays good while other fighters are added, since a std::map does not move its
// entries; it dies when this one is erased.
RoomFighter* BattleRoom::Find(int32_t netId) {
    const auto found = fighters_.find(netId);
    return found == fighters_.end() ? nullptr : &found->second;
}

RoomFighter* BattleRoom::ActingFor(int32_t sender, int32_t id) {
    RoomFighter* fighter = Find(id);
    if (!fighter) return nullptr;
    // With seat 7 as host, 7 may act for itself and for -1000, but not for seat 8. An unknown id
    // has already returned null above, without a log line.
    if (id == sender || (sender == host_ && id <= kFirstBotId)) return fighter;
    Log::Warning("Room {}: player {} may not act for {}", id_, sender, id);
    return nullptr;
}

void BattleRoom::OnMessage(int32_t netId, TCPMsgType type, std::span<const uint8_t> payload) {
    RoomFighter* sender = Find(netId);
    if (!sender) return;
    if (OnAnyTimeMessage(*sender, type, payload)) return;
    // Everything else acts in the battle.
    if (!InBattle()) {
        // The payload is dropped undecoded, so a malformed one raises no DecodeError here.
        Log::Info("Room {}: {} from player {} outside the battle is ignored", id_, Name(type), netId);
        return;
    }
    if (OnCombatMessage(netId, type, payload)) return;
    OnBattleMessage(*sender, type, payload);
}

bool BattleRoom::OnAnyTimeMessage(RoomFighter& sender, TCPMsgType type, std::span<const uint8_t> payload) {
    using namespace BattleMsg;
    switch (type) {
        case TCPMsgType::GetOtherPlayerReq:
            // The result is not needed, but decoding still rejects a payload that does not read.
            Decode<GetOtherPlayerReq>(payload);
            SendRoster(sender);
            return true;
        case TCPMsgType::PlayerMoveReq:
            OnMove(sender, Decode<PlayerMoveReq>(payload), false);
            return true;
        case TCPMsgType::SyncFarAwayPlrReq:
            Decode<SyncFarAwayPlrReq>(payload);
            SendFar(sender, false);
            return true;
        case TCPMsgType::ReAllDataRequstReq:
            Decode<ReAllDataRequstReq>(payload);
            SendSnapshot(sender);
            return true;
        case TCPMsgType::AIMoveReq:
            OnAIMove(sender.netId, Decode<AIMoveReq>(payload));
            return true;
        case TCPMsgType::DataRequestReq:
            Decode<DataRequestReq>(payload);
            OnDataRequest(sender);
            return true;
        default:
            return false;
    }
}

bool BattleRoom::OnCombatMessage(int32_t netId, TCPMsgType type, std::span<const uint8_t> payload) {
    using namespace BattleMsg;
    switch (type) {
        case TCPMsgType::FireReq:
            OnFire(netId, Decode<FireReq>(payload));
            return true;
        case TCPMsgType::RocketLaunchReq:
            OnRocketLaunch(netId, Decode<RocketLaunchReq>(payload));
            return true;
        case TCPMsgType::RocketExplosionReq:
            OnRocketExplosion(netId, Decode<RocketExplosionReq>(payload));
            return true;
        case TCPMsgType::ThrowGrenadeReq:
            OnThrowGrenade(netId, Decode<ThrowGrenadeReq>(payload));
            return true;
        case TCPMsgType::GrenadeExplosionReq:
            OnGrenadeExplosion(netId, Decode<GrenadeExplosionReq>(payload));
            return true;
        case TCPMsgType::SwitchWeaponReq:
            OnSwitchWeapon(netId, Decode<SwitchWeaponReq>(payload));
            return true;
        case TCPMsgType::DashReq:
            OnDash(netId, Decode<DashReq>(payload).player);
            return true;
        default:
            return false;
    }
}

void BattleRoom::OnBattleMessage(RoomFighter& sender, TCPMsgType type, std::span<const uint8_t> payload) {
    using namespace BattleMsg;
    const int32_t netId = sender.netId;
    switch (type) {
        case TCPMsgType::PickItemReq:
            return OnPickItem(netId, Decode<PickItemReq>(payload));
        case TCPMsgType::PlayerJumpReq:
            return OnJump(netId, Decode<PlayerJumpReq>(payload).player, false);
        case TCPMsgType::PlayerJumpQuicklyReq:
            return OnJump(netId, Decode<PlayerJumpQuicklyReq>(payload).player, true);
        case TCPMsgType::HealReq:
            return OnHeal(netId, Decode<HealReq>(payload));
        case TCPMsgType::PlayerRespawnReq:
            return OnRespawn(netId, Decode<PlayerRespawnReq>(payload).player);
        case TCPMsgType::GetBattlefieldGoodsReq:
            Decode<GetBattlefieldGoodsReq>(payload);
            return OnGetGoods(sender);
        case TCPMsgType::BuyBattlefieldGoodsReq:
            return OnBuyGoods(netId, Decode<BuyBattlefieldGoodsReq>(payload));
        case TCPMsgType::SyncHpReq:
            Decode<SyncHpReq>(payload);
            return SendTo(sender, EncodeFrame(SyncHpRes{sender.hp}));
        case TCPMsgType::SuicideReq:
            Decode<SuicideReq>(payload);
            // With cheats off the request is read and then ignored; it does not count as an error.
            if (context_.options.cheats) OnSuicide(sender);
            return;
        case TCPMsgType::GiveMeADrinkReq:
            Decode<GiveMeADrinkReq>(payload);
            if (context_.options.cheats) OnGiveMeADrink(sender);
            return;
        default:
            // Reached by a type that none of the three dispatchers knows. A new request therefore
            // needs a case in one of them as well as an entry in IsClientRequest, which filters
            // before the room sees it.
            throw DecodeError(std::string("a client does not send ") + std::string(Name(type)));
    }
}

void BattleRoom::Tick() {
    const double now = NowMs();
    // Healing and regeneration get the time really elapsed, so their pace does not hang on the
    // tick rate: 10 ms since the last tick gives 0.01.
    const double seconds = (now - lastTickMs_) / kMsPerSecond;
    lastTickMs_ = now;
    if (phase_ == Phase::waiting) {
        if (now >= context_.options.waitSeconds * kMsPerSecond) CloseWaitingRoom();
    }
    // A separate test rather than an else, so a battle that begins just above gets its first step
    // in this same tick. The phase is tested once for the whole block: the later steps still run
    // when an earlier one changes it.
    if (phase_ == Phase::battle) {
        DueDeaths();
        StepHealing(seconds);
        StepRegeneration(seconds);
        StepFog();
        ForceRespawns();
        ExpireAwaySeats();
    }
    if (now >= nextPositionsMs_) {
        // Counted from now, not from the time that was due, so a late tick causes no burst: due at
        // 100 but run at 107, the next round falls at 207.
        nextPositionsMs_ = now + kPositionsEveryMs;
        SendPositions();
    }
}

// Only humans keep a room open. In battle a disconnected one still holds it until its life is
// over, which leaves time to rejoin; in the other phases a lost link is enough. With no humans at
// all the answer is true.
bool BattleRoom::Finished() const {
    for (const int32_t id : joinOrder_) {
        const RoomFighter& human = fighters_.at(id);
        if (human.Connected()) return false;
        if (phase_ == Phase::battle && human.life != RoomFighter::Life::over) return false;
    }
    return true;
}
