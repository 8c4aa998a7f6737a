/*
 * Turns a fighter's actions into request messages and queues them on the battle session. IdOr lets
 * the methods with a player id speak for another fighter, with this view's own id as the default,
 * and NetIdsOf turns struck fighters into the ids that the server knows. Hits and purchases are
 * only asked for here; damage takes effect when the server's answer is handled.
 */
#include "Net/Battle/N_PlayerCtrl.h"

#include "Engine/Core/Log.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Wire/BattleCombatMessages.h"
#include "Net/Wire/BattleFighterMessages.h"
#include "Net/Wire/BattleFlowMessages.h"
#include "Net/Wire/BattleItemMessages.h"
#include "Net/Wire/BattlefieldStore.h"

namespace {

template <class M>
void Queue(const M& message) {
    N_NetworkCtrl::Instance().Send(message);
}

}  // namespace

int32_t N_PlayerCtrl::IdOr(int32_t plrID) {
    return plrID == N_PlayerInfo::kNoPlayer ? Record().NetID : plrID;
}

// Empty references and fighters without an N_PlayerCtrl are left out, so the result may be shorter
// than `hits` and its indexes need not match: three hits with one empty give two ids. Order and
// duplicates are kept.
std::vector<int32_t> N_PlayerCtrl::NetIdsOf(const std::vector<Ref<G_CharacterState>>& hits) {
    std::vector<int32_t> ids;
    for (const Ref<G_CharacterState>& hit : hits) {
        if (!hit) continue;
        const Ref<N_PlayerCtrl> view = hit->GetComponent<N_PlayerCtrl>();
        if (view) ids.push_back(view->Record().NetID);
    }
    return ids;
}

void N_PlayerCtrl::SendStartJumpData(int32_t plrID) {
    Queue(BattleMsg::PlayerJumpReq{IdOr(plrID)});
}

void N_PlayerCtrl::SendJumpQuickData() {
    Queue(BattleMsg::PlayerJumpQuicklyReq{Record().NetID});
}

void N_PlayerCtrl::SendStartRollData(int32_t plrID) {
    Queue(BattleMsg::DashReq{IdOr(plrID)});
}

void N_PlayerCtrl::SendBloodData(bool use, int32_t plrID) {
    Queue(BattleMsg::HealReq{IdOr(plrID), use});
}

void N_PlayerCtrl::SendWeaponActiveIndex(int index, int32_t plrID) {
    const int32_t id = IdOr(plrID);
    if (id == Record().NetID) Log::Info("SendWeaponActiveIndex:{}", index);
    // The index travels as one byte and has to lie in 0 to 255; 256 would go out as 0.
    Queue(BattleMsg::SwitchWeaponReq{id, static_cast<uint8_t>(index)});
}

void N_PlayerCtrl::SendFireData(int, const std::vector<Ref<G_CharacterState>>& hits, int32_t plrID) {
    const int32_t id = IdOr(plrID);
    const N_PlayerInfo& me = Record();
    // The aim comes from this view's record, whichever id is named. The unnamed first argument is
    // not sent.
    BattleMsg::FireReq request{id, me.AimDir.x, me.AimDir.z, NetIdsOf(hits)};
    if (id == me.NetID) {
        for (const int32_t hit : request.hits) {
            if (hit <= kFirstBossId) Log::Info("Killing npc:{}", hit);
        }
    }
    Queue(request);
}

void N_PlayerCtrl::SendFireStartData(int, int bulletIndex, Vector3 end) {
    // Only x and z of the end point go out; the height is dropped, as in the other position
    // requests here.
    Queue(BattleMsg::RocketLaunchReq{Record().NetID, end.x, end.z, bulletIndex});
}

void N_PlayerCtrl::SendFireExpData(int, int bulletIndex, Vector3 position,
                                   const std::vector<Ref<G_CharacterState>>& hits) {
    Queue(BattleMsg::RocketExplosionReq{Record().NetID, bulletIndex, position.x, position.z, NetIdsOf(hits)});
}

void N_PlayerCtrl::SendBombStartData(int bombId, int bombIndex, Vector3 start, Vector3 end) {
    Queue(BattleMsg::ThrowGrenadeReq{Record().NetID, bombId, bombIndex, start.x, start.z, end.x, end.z});
}

void N_PlayerCtrl::SendBombExpData(int bombId, int bombIndex, Vector3 end,
                                   const std::vector<Ref<G_CharacterState>>& hits) {
    Queue(BattleMsg::GrenadeExplosionReq{Record().NetID, bombId, bombIndex, end.x, end.z, NetIdsOf(hits)});
}

void N_PlayerCtrl::SendPickItemData(int sceneItemId, int weaponIndex, int32_t plrID) {
    Log::Info("SendPickItemData weaponIndex:{}", weaponIndex);
    // The weapon index is cut to one byte here too, while the scene item's id keeps its full
    // width.
    Queue(BattleMsg::PickItemReq{IdOr(plrID), sceneItemId, static_cast<uint8_t>(weaponIndex)});
}

void N_PlayerCtrl::SendLifeAgain() {
    N_PlayerInfo& me = Record();
    // OnFireRes writes this field only while it is 0, so without the reset the next death would
    // still show the old weapon.
    me.KilledByWeapon = 0;
    Queue(BattleMsg::PlayerRespawnReq{me.NetID});
}

void N_PlayerCtrl::GetBattlefieldStoreGoods(Callback<std::vector<BattlefieldStoreGoods>> callback) {
    // Returning here means that the callback is never called.
    if (!owner_ || !BattleNetCtrl) return;
    // Set before the request is queued. There is one slot, so a second call before the answer
    // replaces the first caller's callback.
    BattleNetCtrl->OnGetBattlefieldStoreGood = std::move(callback);
    Queue(BattleMsg::GetBattlefieldGoodsReq{});
}

void N_PlayerCtrl::BuyBattlefieldStoreGoods(const std::vector<int>& goodsIndexes, int32_t plrID) {
    // The indexes are copied in order with duplicates kept, so an item listed twice is asked for
    // twice.
    Queue(
        BattleMsg::BuyBattlefieldGoodsReq{IdOr(plrID), std::vector<int32_t>(goodsIndexes.begin(), goodsIndexes.end())});
}

void N_PlayerCtrl::CheckHp() {
    Queue(BattleMsg::SyncHpReq{});
}
