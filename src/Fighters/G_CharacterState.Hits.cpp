/*
 * Plays a shot that has already been decided and applies its hits when the bullet would arrive.
 * Net_Fire notes the targets' hit points and starts Net_Fire_Delay, which uses up the ammunition,
 * schedules the damage, shows the tracer and frees the fighter to fire again. The damage runs
 * separately through HitDelay and ApplyHit to HitKills, so the tracer is only a picture and
 * decides nothing. Local and network battles share this path: a local hit is worked out anew on
 * landing, while a network one uses the values it came with. The kill counters and the end phase
 * bonus close the file.
 */
#include "Fighters/G_CharacterState.h"

#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Template.h"
#include "Engine/Physics/Physics.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Projectiles/G_Bullet_Fly.h"
#include "Level/Projectiles/G_Bullet_FlyMulti.h"
#include "UI/Hud/UI_Level.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;
using AniType = G_CharacterModel::AniType;

namespace {

/// How long a continuous weapon's fire pose outlasts its cool-down.
constexpr float kStayFireExtra = 0.15f;
/// Every hit lands this long after the bullet's travel.
constexpr float kHitExtraSeconds = 0.1f;
// Added to the travel time of a real bullet only, and kHitExtraSeconds comes on top of it.
constexpr float kFlightExtraSeconds = 0.1f;
/// A hit of at least this share of the damage range is a heavy one.
constexpr float kHeavyHitShare = 0.7f;
// Used by FirePoint when the model offers no weapon anchor of its own: half a unit to the right
// and one and a half up.
constexpr float kFirePointRight = 0.5f;
constexpr Vector3 kFirePointLift{0, 1.5f, 0};
constexpr int kFirstBossKill = 1001;
constexpr int kLastBossKill = 1002;
/// The model shrinks while it fires harder in the end phase.
constexpr float kEndVSStrongBonus = 1.2f;
constexpr float kEndVSScaleStrong = 0.9f;
constexpr float kEndVSScale = 0.8f;
constexpr const char* kEndVSAura = "Player/efx_up";

// Entries may have no target, so the first filled one counts, not simply the first entry.
Ref<G_CharacterState> FirstTarget(const std::vector<FireOtherInfo>& others) {
    for (const FireOtherInfo& other : others) {
        if (other.otherPlayer) return other.otherPlayer;
    }
    return {};
}

// damage holds the minimum in x and the maximum in y. For 20 to 30, a loss of 28 gives 0.8 and is
// heavy, while 25 gives 0.5 and isn't. A weapon with fixed damage has no range to divide by, so
// its full damage counts as heavy.
bool IsHeavyHit(int loss, Vector2 damage) {
    const float range = damage.y - damage.x;
    if (range <= 0) return loss >= damage.y;
    return (loss - damage.x) / range >= kHeavyHitShare;
}

}  // namespace

// Playing a shot

void G_CharacterState::Net_Fire(int weaponId, Vector3 pos, Vector3 dir, float range,
                                std::vector<FireOtherInfo> others) {
    mHomeSkill->Home6_ToFight();
    const WeaponInfo info = Data_Asset::Instance().GetWeaponById(weaponId);
    FireAnimation(info);
    RoBool = false;
    for (FireOtherInfo& other : others) {
        if (!other.otherPlayer) continue;
        // ApplyHit subtracts the new values from these to find the loss, so they are taken before
        // the routine starts.
        other.hpLast = other.otherPlayer->HP;
        other.armorLast = other.otherPlayer->Armor;
    }
    StartRoutine(Net_Fire_Delay(info, pos, dir, range, std::move(others), 0));
}

void G_CharacterState::FireAnimation(const WeaponInfo& info) {
    if (info.fireCont) {
        mModel->SetFireEnd(false);
        if (!isStayFire) mModel->SetAnimator(AniType::fire);
        // The pose is renewed by each shot: with a fireDelay of 0.1 it lasts 0.25 seconds, long
        // enough for the next shot to find it still on and not restart the animation.
        SetStayFireTrue(info.fireDelay + kStayFireExtra);
    } else if (Identity != NetIdentity::owner) {
        // The owner already took this pose in AimStart; the others get it here, before
        // Net_Fire_Delay sends them back to idle.
        mModel->SetAnimator(AniType::aim);
    }
}

// The parameters are taken by value because the routine goes on after Net_Fire has returned, when
// references to its locals would dangle.
Routine G_CharacterState::Net_Fire_Delay(WeaponInfo wInfo, Vector3 pos, Vector3 dir, float range,
                                         std::vector<FireOtherInfo> others, float delay) {
    co_await Seconds(delay);
    if (!wInfo.fireCont) mModel->SetAnimator(AniType::toIdle);
    FireConsume(wInfo.item.id, true);
    const BulletInfo bullet = Data_Asset::Instance().GetWeaponCanUseBullet(wInfo.item.id);
    const float speed = bulletFlyMul * bullet.flySpeed;
    // A shooter outside the battle (the waiting room) only shows its shots.
    if (const Ref<G_CharacterState> first = FirstTarget(others); first && State == CharState::battle) {
        const float dist = Distance(first->Owner().Position(), pos);
        // At distance 20 and speed 40 this gives 0.5 + 0.1, and HitDelay adds another 0.1, so the
        // hit lands after 0.7 seconds. All targets share the first one's time. Without a bullet or
        // a speed the time is 0, which also avoids dividing by zero.
        const float time = bullet.item.id < 0 || speed <= 0 ? 0 : dist / speed + kFlightExtraSeconds;
        // The list is copied, not moved, since ShowTracer still reads it below.
        SetOtherHPDelay(wInfo.item.id, wInfo.damage, time, others);
    }
    if (Identity == NetIdentity::owner || modelShow) ShowTracer(wInfo, bullet, dir, range, others);
    SoundManager::Instance().PlayLevel(&Owner(), wInfo.audioFire, 1, 1, false);
    RoBool = true;
    // CheakCanFire lets the next shot through from here on.
    waitFireNet = false;
}

// The shot may be played after the fighter has switched weapons, so the weapon is looked up by its
// id among all that are held. If it is gone, nothing is used up.
void G_CharacterState::FireConsume(int weaponId, bool bulletDown) {
    Ref<G_Item_Weapon> weapon = mPack->GetWeaponActive();
    if (!weapon || weapon->weapon.item.id != weaponId) {
        weapon = {};
        for (const auto& [slot, held] : mPack->GetWeaponAll()) {
            if (held && held->weapon.item.id == weaponId) {
                weapon = held;
                break;
            }
        }
    }
    if (weapon) weapon->Fire(bulletDown);
}

Vector3 G_CharacterState::FirePoint() const {
    const Ref<Object> anchor = mModel->GetWeaponParent();
    // An anchor that is the fighter's own object would put the muzzle at its origin, so it counts
    // as none.
    if (anchor && anchor != Ref<Object>(&Owner())) return anchor->Position();
    return Owner().Position() + Owner().Right() * kFirePointRight + kFirePointLift;
}

// Gives the rotation and, through look, the matching direction. With no direction given, both come
// from the model's yaw. look keeps the length of dir, so callers that need a unit vector normalize
// it.
Quaternion G_CharacterState::LookOf(Vector3 dir, Vector3& look) const {
    if (!IsZero(dir)) {
        look = dir;
        return LookRotation(dir);
    }
    const float yaw = mModel->GetModelAim();
    const Quaternion rotation = Euler(0, yaw, 0);
    look = rotation * kForward;
    return rotation;
}

void G_CharacterState::ShowTracer(const WeaponInfo& info, const BulletInfo& bullet, Vector3 dir, float range,
                                  const std::vector<FireOtherInfo>& others) {
    if (bullet.efxFly.empty()) return;  // a blade shows no bullet
    const Ref<G_CharacterState> first = FirstTarget(others);
    // Only a line weapon with a target gets a chasing tracer, and it follows the first target
    // alone.
    if (info.fireType == FireType::line && first) {
        ShowChaseTracer(bullet, *first);
        return;
    }
    std::vector<Ref<G_CharacterState>> targets;
    for (const FireOtherInfo& other : others) {
        if (other.otherPlayer) targets.push_back(other.otherPlayer);
    }
    ShowRayTracer(info, bullet, dir, range, std::move(targets));
}

void G_CharacterState::ShowChaseTracer(const BulletInfo& bullet, G_CharacterState& target) {
    const Vector3 firePoint = FirePoint();
    const float speed = bulletFlyMul * bullet.flySpeed;
    const Ref<Object> chased = &target.Owner();
    const Quaternion rotation = LookRotation(target.Owner().Position() - Owner().Position());
    Data_Address::CreateObj(bullet.efxFly, firePoint, rotation,
                            {this, [bullet, chased, speed, high = firePoint.y](Ref<Object> tracer) {
                                 if (!tracer) return;
                                 const Ref<G_Bullet_Fly> fly = tracer->GetComponent<G_Bullet_Fly>();
                                 // The target can disappear before the tracer object is ready, so
                                 // it is tested here and the tracer removed if there is nothing to
                                 // chase.
                                 if (!fly || !chased) return tracer->Destroy();
                                 fly->Init(chased, bullet, high, speed, true);
                             }});
}

void G_CharacterState::ShowRayTracer(const WeaponInfo& info, const BulletInfo& bullet, Vector3 dir, float range,
                                     std::vector<Ref<G_CharacterState>> targets) {
    const Vector3 firePoint = FirePoint();
    const float speed = bulletFlyMul * bullet.flySpeed;
    Vector3 look;
    const Quaternion rotation = LookOf(dir, look);
    look = Normalized(look);
    const auto hit = Physics::Raycast(Ray{firePoint, look}, range, mLvMgr->Cheak()->otherLayerMask);
    // With nothing in the way the tracer ends at full range but at muzzle height: from the origin
    // along z with range 15 and a muzzle at 1.5, that is (0, 1.5, 15).
    const Vector3 end = hit ? hit->point : WithY(Owner().Position() + look * range, firePoint.y);
    const bool explode = hit.has_value();
    const Ref<G_CharacterState> self = this;
    const FireType type = info.fireType;
    const float angle = info.fireAngle;
    Data_Address::CreateObj(bullet.efxFly, firePoint, rotation,
                            {this, [=](Ref<Object> tracer) {
                                 if (!tracer) return;
                                 if (type == FireType::line) {
                                     if (const Ref<G_Bullet_Fly> fly = tracer->GetComponent<G_Bullet_Fly>()) {
                                         return fly->Init(end, bullet, speed, explode);
                                     }
                                 } else if (type == FireType::pan) {
                                     if (const auto spread = tracer->GetComponent<G_Bullet_FlyMulti>()) {
                                         // A spread gets the range, angle and targets instead of
                                         // the single end point that the ray found.
                                         return spread->Init(self, bullet, range, angle, targets);
                                     }
                                 }
                                 tracer->Destroy();  // a square weapon, or an object without its flight
                             }});
}

// Hit application

void G_CharacterState::SetOtherHPDelay(int weaponId, Vector2 damage, float time, std::vector<FireOtherInfo> others) {
    StartRoutine(HitDelay(weaponId, damage, time, std::move(others)));
}

Routine G_CharacterState::HitDelay(int weaponId, Vector2 damage, float time, std::vector<FireOtherInfo> others) {
    co_await Seconds(time + kHitExtraSeconds);
    for (FireOtherInfo& hit : others) {
        if (hit.otherPlayer) ApplyHit(hit, weaponId, damage);
    }
}

void G_CharacterState::ApplyHit(FireOtherInfo& hit, int weaponId, Vector2 damage) {
    G_CharacterState& target = *hit.otherPlayer;
    // Has to run before the loss is worked out, as it rewrites all four values of the hit.
    if (!mLvMgr->IsNet()) ApplyLocalHit(hit);
    const int hp = std::max(0, hit.hpNow);
    const int armor = std::max(0, hit.armorNow);
    // Values are cut at zero so that overkill isn't shown: from 10 hit points to -15 the loss is
    // 10, not 25.
    const int loss = std::max(0, hit.hpLast) + std::max(0, hit.armorLast) - hp - armor;
    if (loss >= 1) target.HUD_HPChance(-loss, IsHeavyHit(loss, damage), false);
    target.SetHP(hp);
    target.SetArmor(armor);
    // Comes after SetHP, which ignores a fighter that has left the battle state. The state test
    // keeps a second hit in flight from killing the same target twice.
    if (hit.hpNow <= 0 && target.State == CharState::battle) HitKills(target, weaponId);
}

void G_CharacterState::ApplyLocalHit(FireOtherInfo& hit) {
    // Hits in flight together each take their loss from the values the target has when they land, armour first,
    // so that none overwrites another or undoes healing since the shot.
    const G_CharacterState& target = *hit.otherPlayer;
    // A shot worked out as 100 to 80 hit points and 10 to 0 armour carries a loss of 30. If the
    // target has 90 and 20 on landing, the armour takes 20 and the hit points fall by 10 to 80.
    const int loss = std::max(0, (hit.hpLast - hit.hpNow) + (hit.armorLast - hit.armorNow));
    const int armor = std::max(0, target.Armor);
    const int absorbed = std::min(armor, loss);
    hit.hpLast = target.HP;
    hit.armorLast = target.Armor;
    hit.hpNow = target.HP - (loss - absorbed);
    hit.armorNow = armor - absorbed;
}

void G_CharacterState::HitKills(G_CharacterState& target, int weaponId) {
    if (mLvMgr->IsNet()) {
        // The server may have raised the shooter's hit points as a kill reward; the death is its to announce.
        Net_CheakHP();
    } else {
        UpdateHP(mHomeSkill->home7_killHp);
        // HaveNextChar is asked with the index of the life being lost, before Net_State_ToDead
        // raises it.
        target.Net_State_ToDead(this, weaponId, target.HaveNextChar(target.CharIndex));
    }
    Kill_MyAdd(target.CharId);
}

// Kills and the end phase

void G_CharacterState::SetFireEndVsUp(float up) {
    fireEndVSUp = up;
    // A factor of 1 or less is stored but changes nothing on screen.
    if (up <= 1) return;
    if (!obj_fireUpEfx) {
        if (const auto aura = Assets::LoadNow<Template>(kEndVSAura)) {
            obj_fireUpEfx = aura->Instantiate(&Owner());
            obj_fireUpEfx->ResetLocalPose();
        }
    }
    if (mModel->tf_model) {
        // A factor of 1.3 gives scale 0.9 and one of 1.1 gives 0.8. The scale is taken from
        // modelSize, so repeated calls don't shrink the model further.
        const float scale = up > kEndVSStrongBonus ? kEndVSScaleStrong : kEndVSScale;
        mModel->tf_model->SetLocalScale(mModel->modelSize * scale);
    }
    if (Identity != NetIdentity::owner) return;
    const Ref<UI_Level> ui = mLvMgr->UILevel();
    if (!ui) return;
    // The team characters that won't come any more.
    for (int slot = CharIndex + 1; slot < 3; ++slot) ui->MyInfo_KillChar(slot);
}

void G_CharacterState::Kill_MyAdd(int charId) {
    // Kills are counted for each fighter, but only the owner's number reaches the screen. Of the
    // ids from kBossCharId up, only the two named above add to killBoss.
    if (charId < kBossCharId) {
        killNum += 1;
        if (Identity != NetIdentity::owner) return;
        if (const Ref<UI_Level> ui = mLvMgr->UILevel()) ui->MyKill_SetNum(killNum);
    } else if (charId == kFirstBossKill || charId == kLastBossKill) {
        killBoss += 1;
    }
}
