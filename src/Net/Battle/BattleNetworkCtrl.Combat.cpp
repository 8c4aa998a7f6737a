/*
 * Applies the battle server's messages on deaths, rockets and grenades to the local fighters. Each
 * handler decodes its bytes, turns the flat coordinates into points at height 0, looks up the
 * fighters by id and hands the result to them. A death also places the victim's dropped items and
 * reads the weapon noted in the victim's record. A launch and its later explosion are separate
 * messages, each carrying the item and index that the fighter is given.
 */
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Engine/Core/Log.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Wire/BattleCombatMessages.h"
#include "Net/Wire/BattleFighterMessages.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

constexpr int kDeadHP = -1000;
// The killer id for a death that no fighter caused.
constexpr int32_t kNoKiller = -1;
constexpr int32_t kLowestOddKiller = -999;
constexpr float kRocketRange = 25;
/// The weapons that a blast's victims are killed by.
constexpr int kRocketWeapon = 1004;
constexpr int kGrenadeWeapon = 3000;

// The messages carry only x and z, so the height is always 0 here.
Vector3 Ground(float x, float z) {
    return {x, 0, z};
}

}  // namespace

void BattleNetworkCtrl::PlayerDeath(const std::vector<uint8_t>& srvData) {
    Log::Info("PlayerDeathRes");
    const auto death = Decode<BattleMsg::PlayerDeathRes>(srvData);
    const Vector3 position = Ground(death.x, death.z);
    std::vector<NetSceneItem> drops;
    std::string dropLog;
    for (const BattleMsg::DropRecord& drop : death.drops) {
        drops.push_back({drop.sceneId, drop.itemId, drop.count});
        dropLog += fmt::format("plr death drop item:{} {} {} ", drop.sceneId, drop.itemId, drop.count);
    }
    int32_t killer = death.killer;
    // Ids from -999 to 0 name no killer that can be credited, so they are logged and treated as
    // -1: both -5 and 0 become -1, while 7 stays as it is.
    if (killer >= kLowestOddKiller && killer <= 0 && killer != kNoKiller) {
        Log::Error("unusual death cause:{0}", killer);
        killer = kNoKiller;
    }
    if (IsOwn(death.victim)) Log::Error("SetDeadByFog1: {}", killer);
    G_CharacterState& victim = GetPlrState(death.victim);
    N_PlayerInfo* record = FindRecord(death.victim);
    // Must come before the drops are placed, since the branch below reads the victim's HP back.
    victim.SetHP(kDeadHP);

    if (death.victim <= kLastBossId) Log::Info("{}", dropLog);
    if (victim.HP < 1) {
        if (LvMgr) LvMgr->Item()->Net_DropSceneItems(drops, position);
    } else if (victim.mPack) {
        victim.mPack->Net_SetDeadDropSceneItems(drops, position);
    }
    // A negative `next` means that there is none, so 0 still counts as one.
    const bool haveNext = death.next >= 0;
    // Read before the record is cleared below, because the closing log line needs it too. Without
    // a record the weapon is 0.
    const int weapon = record ? record->KilledByWeapon : 0;
    if (killer == kNoKiller) {
        // Without a killer the victim gets no fighter and weapon 0, whatever the record holds; the
        // log line still shows the recorded weapon.
        victim.Net_State_ToDead({}, 0, haveNext);
    } else {
        victim.Net_State_ToDead(FindFighter(killer), weapon, haveNext);
        // The weapon belongs to this one death; left in place, it would be credited to a later
        // one.
        if (record) record->KilledByWeapon = 0;
    }
    strBuilder.Append(fmt::format("plr {} death cause: {} killed by weapon:{} ", death.victim, killer, weapon));
}

void BattleNetworkCtrl::RocketLaunch(const std::vector<uint8_t>& srvData) {
    const auto launch = Decode<BattleMsg::RocketLaunchRes>(srvData);
    G_CharacterState& shooter = GetPlrState(launch.shooter);
    const Vector3 start = Ground(launch.startX, launch.startZ);
    // Only the direction is taken from the end point: from (0, 0) to (3, 4) it is (0.6, 0, 0.8).
    // The range passed on is 25 however far away that point lies.
    const Vector3 direction = Normalized(Ground(launch.endX, launch.endZ) - start);
    shooter.Net_FireStart(launch.weaponId, launch.bulletIndex, start, direction, kRocketRange, launch.bulletCount,
                          launch.serverTime);
}

void BattleNetworkCtrl::ThrowGrenade(const std::vector<uint8_t>& srvData) {
    const auto thrown = Decode<BattleMsg::ThrowGrenadeRes>(srvData);
    const BattleMsg::ThrowGrenadeReq& grenade = thrown.grenade;
    const Ref<G_CharacterState> thrower = FindFighter(grenade.thrower);
    // A throw by a fighter that isn't found is dropped whole, as nobody else could carry the
    // grenade.
    if (!thrower) return;
    thrower->Net_BombStart(grenade.itemId, grenade.index, Ground(grenade.startX, grenade.startZ),
                           Ground(grenade.endX, grenade.endZ), thrown.serverTime);
}

void BattleNetworkCtrl::RocketExplosion(const std::vector<uint8_t>& srvData) {
    const auto blast = Decode<BattleMsg::RocketExplosionRes>(srvData);
    // The targets are gathered before the owner is looked up, so this step runs even when the
    // owner isn't found; only the owner's explosion is then left out. The weapon for the victims
    // is the fixed 1004, while the item id comes from the message.
    std::vector<FireOtherInfo> targets = Targets(blast.targets, kRocketWeapon);
    if (const Ref<G_CharacterState> owner = FindFighter(blast.owner)) {
        owner->Net_FireExp(blast.itemId, blast.index, Ground(blast.x, blast.z), std::move(targets));
    }
}

void BattleNetworkCtrl::GrenadeExplosion(const std::vector<uint8_t>& srvData) {
    const auto blast = Decode<BattleMsg::GrenadeExplosionRes>(srvData);
    std::vector<FireOtherInfo> targets = Targets(blast.targets, kGrenadeWeapon);
    if (const Ref<G_CharacterState> owner = FindFighter(blast.owner)) {
        // The list is moved, so `targets` must not be used after this call.
        owner->Net_BombExp(blast.itemId, blast.index, Ground(blast.x, blast.z), std::move(targets));
    }
}
