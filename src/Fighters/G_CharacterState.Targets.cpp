// Whom a shot reaches: the targets of a gun by its way of firing, the aim assist, the local damage roll, and the
// tap that fires a continuous weapon at the nearest fighter.

#include "Fighters/G_CharacterState.h"

#include "Data/Tables/FamilySkill.h"
#include "Engine/Core/Random.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"

using namespace TAVO_Data;

namespace {

/// A tap fires a continuous weapon at the nearest fighter this close.
constexpr float kAutoFireReach = 28;
constexpr float kAutoFireJitter = 3;
constexpr float kAimJitterStep = 0.1f;
/// Every fighter in reach ahead: the server picks the hits from these.
constexpr float kNetShotAngle = 180;
constexpr float kAllAround = 360;
/// Larger than any angle between two directions.
constexpr float kNoAngle = 370;
// Start value for the nearest search, so the first valid candidate replaces it.
constexpr float kNoDistance = 99999;

}  // namespace

// The targets of a shot

std::vector<Ref<G_CharacterState>> G_CharacterState::ShotTargets(const WeaponInfo& info, bool autoFire) {
    // Builds the target list from the weapon's way of firing. In a local battle the list holds
    // those the shot hits; in a network battle it is a wide choice of candidates for the server.
    // It stays empty when nobody is reached.
    const G_LevelCheak& cheak = *mLvMgr->Cheak();
    const bool net = mLvMgr->IsNet();
    std::vector<Ref<G_CharacterState>> targets;
    switch (info.fireType) {
        case FireType::line:
            // The owner's aimed single shots get aim assist. The aim is turned even in a network
            // battle, so the wider search further down already uses the corrected direction.
            if (!info.fireCont && Identity == NetIdentity::owner && !autoFire) {
                const Ref<G_CharacterState> target = AimAssistTarget(info.range);
                if (target) SetAimByFire(*target, 0);
                if (target && (!net || mLvMgr->scene == G_LevelMgr::SceneType::wait)) targets.push_back(target);
            } else if (!net || mLvMgr->scene == G_LevelMgr::SceneType::wait) {
                // Continuous, automatic and non-owner shots follow the aim as it is and take the
                // one fighter that the line meets; other kinds of hit add no target.
                const CheakInfo hit = cheak.Cheak_LineOne(this, CurrentAim, info.range);
                if (hit.type == HitType::charT && hit.state) targets.push_back(hit.state);
            }
            if (net && State == CharState::battle) {
                // Assigns rather than appends, so in a network battle the candidates ahead replace
                // whatever the line found.
                targets = cheak.Cheak_PanChar(this, CurrentAim, info.range, kNetShotAngle, true);
            }
            break;
        case FireType::pan:
            if (State == CharState::battle) {
                // A local battle decides the hits with the weapon's own angle, while a network
                // battle sends the wider selection.
                targets = cheak.Cheak_PanChar(this, CurrentAim, info.range, net ? kNetShotAngle : info.fireAngle, true);
            }
            break;
        // This way of firing yields no targets here, so the caller gets an empty list.
        case FireType::square:
            break;
    }
    return targets;
}

// Picks the fighter whose direction is closest to the aim, within range and fireHelpAngle. With
// candidates at 12, 4 and 9 degrees, 12 is taken first, 4 replaces it and 9 is rejected. On equal
// angles the earlier one stays, and with no candidate the result is empty.
Ref<G_CharacterState> G_CharacterState::AimAssistTarget(float range) {
    const G_LevelCheak& cheak = *mLvMgr->Cheak();
    Ref<G_CharacterState> best;
    float bestAngle = kNoAngle;
    for (const Ref<G_CharacterState>& candidate : cheak.Cheak_PanChar(this, CurrentAim, range, fireHelpAngle, true)) {
        if (!candidate) continue;
        const float angle = cheak.GetCharAngle(this, candidate, CurrentAim);
        if (angle < bestAngle) {
            bestAngle = angle;
            best = candidate;
        }
    }
    return best;
}

// Local damage

std::vector<FireOtherInfo> G_CharacterState::LocalShotDamage(const WeaponInfo& info,
                                                             const std::vector<Ref<G_CharacterState>>& targets) const {
    // Rolled once per shot, so all targets share this value unless the shotgun rule below replaces
    // it for each of them.
    const int base = TAVO_Data::FamilySkill::Scaled(Random::Range(info.damage.x, info.damage.y), fireEndVSUp);
    const Vector3 position = Owner().Position();
    std::vector<FireOtherInfo> others;
    for (const Ref<G_CharacterState>& target : targets) {
        if (!target) continue;
        int damage = base;
        // A shotgun's damage depends on the distance to each target; with a range of 0 the shared
        // roll is kept.
        if (info.type == WeaponType::shotgun && info.range > 0)
            damage = mHomeSkill->ShotgunDamage(info.damage, info.range, Distance(target->Owner().Position(), position));
        // Only works out the result. Each entry carries the values after the hit beside the
        // current ones, and the target itself is not changed here.
        const Vector2Int after = Local_GetFireEndResult(damage, target->HP, target->Armor);
        others.push_back({target, after.x, after.y, target->HP, target->Armor});
    }
    return others;
}

Vector2Int G_CharacterState::Local_GetFireEndResult(int damage, int hp, int armor) const {
    return mHomeSkill->AfterHit(damage, hp, armor);
}

// Automatic fire

void G_CharacterState::FireAuto() {
    // A tap has several outcomes: a held bomb and a weapon that is not continuous take their own
    // paths, and only a continuous weapon goes on to look for a target.
    if (mPack->GetWeaponActiveType() == ItemType::bomb) {
        BombShowFalse(true);
        return;
    }
    const Ref<G_Item_Weapon> weapon = mPack->GetWeaponActive();
    if (!weapon) return;
    if (!weapon->weapon.fireCont) {
        FireAimFalse(true, true);
        return;
    }
    // The fighter's own check gives feedback on the display when it fails; the weapon's check
    // further down ends the tap silently.
    if (!CheakCanFire()) {
        HUD_SetWeaponShark();
        return;
    }
    if (!weapon->CheakCanFire()) return;
    const Ref<G_CharacterState> target = GetNearestPlayer(kAutoFireReach);
    if (target) SetAimByFire(*target, kAutoFireJitter);
    // The search reaches 28, which can be farther than the weapon does. With a range of 20 and the
    // nearest fighter at 25, the aim still turns to that fighter, but the shot goes through
    // FireOnceReal.
    const bool inReach = target && Distance(target->Owner().Position(), Owner().Position()) <= weapon->weapon.range;
    // In a local battle a target in reach is hit directly, so the aim jitter changes how the shot
    // looks and not whether it lands.
    if (inReach && !mLvMgr->IsNet()) {
        FireAutoAt(*target, *weapon);
    } else {
        FireOnceReal(true);
    }
}

void G_CharacterState::FireAutoAt(G_CharacterState& target, G_Item_Weapon& weapon) {
    const WeaponInfo& info = weapon.weapon;
    // Same roll as in LocalShotDamage, but a shotgun is scaled by the fixed home3_shotgun factor
    // instead of by distance, and the cast drops the fraction.
    int damage = TAVO_Data::FamilySkill::Scaled(Random::Range(info.damage.x, info.damage.y), fireEndVSUp);
    if (info.type == WeaponType::shotgun) damage = static_cast<int>(mHomeSkill->home3_shotgun * damage);
    const Vector2Int after = Local_GetFireEndResult(damage, target.HP, target.Armor);
    Net_Fire(info.item.id, Owner().Position(), CurrentAim, info.range,
             {FireOtherInfo{&target, after.x, after.y, target.HP, target.Armor}});
}

Ref<G_CharacterState> G_CharacterState::GetNearestPlayer(float dis) {
    Ref<G_CharacterState> nearest;
    float best = kNoDistance;
    const Vector3 position = Owner().Position();
    for (const Ref<G_CharacterState>& candidate :
         mLvMgr->Cheak()->Cheak_PanChar(this, CurrentAim, dis, kAllAround, true)) {
        // Fighters outside the battle state, such as those still in the air, are no targets for a
        // tap.
        if (!candidate || candidate->State != CharState::battle) continue;
        const float distance = Distance(candidate->Owner().Position(), position);
        // A distance of 0 is left out, which also keeps the fighter from choosing itself should
        // the search return it.
        if (distance > 0 && distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

void G_CharacterState::SetAimByFire(G_CharacterState& oState, float shark) {
    Vector3 aim = Normalized(oState.Owner().Position() - Owner().Position());
    // With shark at 0 the aim points exactly at the other fighter. Otherwise x and z are shifted
    // independently and the result is not normalized again. Height is dropped in both cases.
    if (shark != 0) {
        aim.x += Random::Range(-kAimJitterStep, kAimJitterStep) * shark;
        aim.z += Random::Range(-kAimJitterStep, kAimJitterStep) * shark;
    }
    SetAimByFire(Vector3(aim.x, 0, aim.z));
}

void G_CharacterState::SetAimByFire(Vector3 aim) {
    CurrentAim = aim;
    mModel->SetModelAim(Yaw(aim));
    // In a network battle the new aim is also written to the record of the owner or of a bot
    // hosted here. A remote fighter's record is left untouched.
    if (!mLvMgr->IsNet()) return;
    if (Identity == NetIdentity::owner) {
        N_NetworkCtrl::Instance().MySelf.AimDir = aim;
    } else if (Identity == NetIdentity::ai && netPlayer) {
        netPlayer->PlrInfo.AimDir = aim;
    }
}

std::vector<Ref<G_CharacterState>> G_CharacterState::StateToNPlayer(
    const std::vector<Ref<G_CharacterState>>& others) const {
    std::vector<Ref<G_CharacterState>> viewed;
    for (const Ref<G_CharacterState>& other : others) {
        // Drops empty entries, the shooter and fighters without a network player, since the
        // messages built from this list name network players.
        if (other && other.Get() != this && other->netPlayer) viewed.push_back(other);
    }
    return viewed;
}
