/*
 * Applies the server's messages about health, respawning, jumping, rolling and healing to the
 * fighter they name. Handlers that use GetPlrState work on the returned reference directly, while
 * those that use FindFighter skip a fighter that isn't found. Jump is the one handler here that
 * can postpone its message: it puts it in waitForStateList, and Step_Replay feeds it back through
 * ReceivedData later.
 */
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Engine/Core/Log.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Wire/BattleFighterMessages.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// Respawn gives this to other fighters itself; it takes no health from the message.
constexpr int kRespawnHP = 100;

// Both heal handlers go through this, so neither tests mPack itself.
G_CharacterPack& PackOf(G_CharacterState& fighter) {
    if (!fighter.mPack) throw std::runtime_error("the fighter " + fighter.Owner().Path() + " has no pack");
    return *fighter.mPack;
}

// Compares the enum's numeric values, so the order of the states matters. Step_Replay releases
// held jumps by the same comparison; if the two differed, a released jump could be put straight
// back on the list.
bool AfterBattleData() {
    return static_cast<int32_t>(N_NetworkCtrl::Instance().State()) >
           static_cast<int32_t>(ConnectionState::InTheGameScene);
}

}  // namespace

void BattleNetworkCtrl::Respawn(const std::vector<uint8_t>& srvData) {
    const auto respawn = Decode<BattleMsg::RespawnRes>(srvData);
    if (IsOwn(respawn.player)) {
        // For the own fighter only this is called; its HP is not set here.
        OnMyRespawn();
    } else if (const Ref<G_CharacterState> fighter = FindFighter(respawn.player)) {
        fighter->SetHP(kRespawnHP);
    }
}

void BattleNetworkCtrl::Suicide(const std::vector<uint8_t>& srvData) {
    const auto suicide = Decode<BattleMsg::SuicideRes>(srvData);
    G_CharacterState& fighter = GetPlrState(suicide.player);
    fighter.SetHP(suicide.hp);
    fighter.SetArmor(suicide.armor);
}

void BattleNetworkCtrl::SyncHp(const std::vector<uint8_t>& srvData) {
    const auto sync = Decode<BattleMsg::SyncHpRes>(srvData);
    // The message is applied to the own fighter; no player id is read from it.
    GetPlrState(N_NetworkCtrl::Instance().MySelf.NetID).SetHP(sync.hp);
}

void BattleNetworkCtrl::PlayerRespawn(const std::vector<uint8_t>& srvData, bool forced) {
    const auto respawn = Decode<BattleMsg::PlayerRespawnRes>(srvData);
    if (forced) Log::Info("PlayerForceRespawnRes");
    G_CharacterState& fighter = GetPlrState(respawn.player);
    // The fighter is looked up even when nobody listens, but nothing further happens then.
    if (!OnPlayerRespawn) return;
    if (forced) Log::Info("Player Force Respawn:{0}", respawn.player);
    OnPlayerRespawn(Ref<G_CharacterState>(&fighter), respawn.charId, respawn.familyLevel);
}

// A jump before the battle data would meet a plane that isn't flying yet: it waits under its own type.
void BattleNetworkCtrl::Jump(TCPMsgType msgType, const std::vector<uint8_t>& srvData) {
    const auto jump = Decode<BattleMsg::PlayerJumpRes>(srvData);
    if (!AfterBattleData()) {
        // The undecoded payload is kept, so the replayed message takes the same path as a fresh
        // one.
        waitForStateList.push_back({msgType, srvData});
        return;
    }
    G_CharacterState& fighter = GetPlrState(jump.player);
    if (msgType == TCPMsgType::PlayerJumpRes) {
        fighter.Net_StartJump(jump.serverTime);
    } else {
        // The quick jump uses the server time only for this log line.
        Log::Info("PlayerJumpQuicklyRes:{}:{}", jump.player, jump.serverTime);
        fighter.Net_JumpQuick();
    }
}

// The own roll already ran when it was asked for.
void BattleNetworkCtrl::Dash(const std::vector<uint8_t>& srvData) {
    const auto dash = Decode<BattleMsg::DashRes>(srvData);
    if (IsOwn(dash.player)) return;
    if (const Ref<G_CharacterState> fighter = FindFighter(dash.player)) fighter->Net_StartRoll();
}

void BattleNetworkCtrl::HealStart(const std::vector<uint8_t>& srvData) {
    const auto heal = Decode<BattleMsg::HealStartRes>(srvData);
    PackOf(GetPlrState(heal.player)).Net_BloodUse(true, heal.serverTime);
}

void BattleNetworkCtrl::HealFin(const std::vector<uint8_t>& srvData) {
    const auto heal = Decode<BattleMsg::HealFinRes>(srvData);
    G_CharacterState& fighter = GetPlrState(heal.player);
    G_CharacterPack& pack = PackOf(fighter);
    // Ends the use that HealStart began. Stock and HP are then set to the message's figures, not
    // counted up or down from the local ones.
    pack.Net_BloodUse(false, 0);
    pack.Net_SetBloodNum(heal.stock);
    fighter.SetHP(heal.hp);
}
