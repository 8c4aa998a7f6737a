/*
 * Launches rockets and throwables and plays their blasts. A start event runs a short routine that
 * creates the flying object, and its flight component reports back through SetBulletExp or
 * SetBombExp. In a local battle these roll the damage and call the Net_ blast method directly; in
 * a network battle they send the blast and the server's answer calls it. dic_bulletFly and
 * dic_bombFly keep each projectile under its index from launch to blast, and a blast with an
 * unknown index does nothing.
 */
#include "Fighters/G_CharacterState.h"

#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Random.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Projectiles/G_Bomb_Fly.h"
#include "Level/Projectiles/G_Bullet_FlyCheck.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;
using AniType = G_CharacterModel::AniType;

namespace {

/// The killing weapon that a rocket's blast records.
constexpr int kRocketWeaponId = 1004;
// Wait passed to SetOtherHPDelay, so the hits follow the blast effect instead of coinciding with
// it.
constexpr float kBlastHitDelay = 0.25f;
constexpr float kThrowDelay = 0.02f;
// Throwables start at this height whatever the height of the fire point.
constexpr float kThrowHeight = 1.5f;
constexpr float kAllAround = 360;
constexpr float kRocketEffectScale = 0.7f;
constexpr float kBombEffectScale = 0.5f;
constexpr double kMillisecond = 0.001;

void ShowBlast(const std::string& effect, const std::string& sound, Vector3 at, float size) {
    SoundManager::Instance().PlayLevelInPool(at, sound);
    // A blast without an effect name is only heard.
    if (!effect.empty()) Data_Address::CreateObj(effect, at, Quaternion(), {}, size);
}

}  // namespace

float G_CharacterState::CatchUp(double sTime) const {
    // Seconds since the event was stamped, used to move the projectile ahead: a stamp of 10000
    // read at 10350 gives 0.35. If the local clock is behind the stamp, the result is 0 rather
    // than negative.
    const double late = std::max(0.0, mLvMgr->GetTime() - sTime);
    return static_cast<float>(late) * static_cast<float>(kMillisecond);
}

std::vector<FireOtherInfo> G_CharacterState::LocalBlastDamage(const std::vector<Ref<G_CharacterState>>& targets,
                                                              int damage) const {
    std::vector<FireOtherInfo> others;
    for (const Ref<G_CharacterState>& target : targets) {
        // The shooter takes no damage from its own blast in a local battle. The others all receive
        // the same roll, whatever their distance from the centre.
        if (!target || target.Get() == this) continue;
        const Vector2Int after = Local_GetFireEndResult(damage, target->HP, target->Armor);
        others.push_back({target, after.x, after.y, target->HP, target->Armor});
    }
    return others;
}

// Rockets

void G_CharacterState::Net_FireStart(int weaponId, int bulletIndex, Vector3 pos, Vector3 dir, float range,
                                     int bulletNum, double sTime) {
    mHomeSkill->Home6_ToFight();
    const WeaponInfo info = Data_Asset::Instance().GetWeaponById(weaponId);
    FireAnimation(info);
    // Stops Step_AimRotation from turning the model until the routine has launched the projectile
    // and sets the flag again.
    RoBool = false;
    // The lateness is measured here, before the routine starts. StartRoutine is given no name to
    // restart, so several launches can be under way at once.
    StartRoutine(Net_FireStart_Delay(info, bulletIndex, pos, dir, range, bulletNum, CatchUp(sTime), 0));
}

// The arguments are taken by value because the routine resumes after its caller has returned, when
// references to the caller's locals would dangle.
Routine G_CharacterState::Net_FireStart_Delay(WeaponInfo wInfo, int bulletIndex, Vector3 pos, Vector3 dir, float range,
                                              int bulletNum, float timeGo, float delay) {
    co_await Seconds(delay);
    if (!wInfo.fireCont) mModel->SetAnimator(AniType::toIdle);
    Ref<G_Item_Weapon> weapon = mPack->GetWeaponActive();
    // The fighter may have switched weapons since the shot, so the rest of the pack is searched
    // for the same id. If it is nowhere, the rocket flies all the same and no weapon plays its
    // fire.
    if (!weapon || weapon->weapon.item.id != wInfo.item.id) {
        weapon = {};
        for (const auto& [slot, held] : mPack->GetWeaponAll()) {
            if (held && held->weapon.item.id == wInfo.item.id) {
                weapon = held;
                break;
            }
        }
    }
    // True when the event's bullet count is below the pack's own: 4 against 5 gives true, 5
    // against 5 gives false.
    if (weapon) weapon->Fire(bulletNum < mPack->AI_GetBulletInfoByWeapon(weapon).num);
    const BulletInfo bullet = Data_Asset::Instance().GetWeaponCanUseBullet(wInfo.item.id);
    Vector3 look;
    // Fills look, which the callback copies, so it has to run before the callback is built.
    const Quaternion rotation = LookOf(dir, look);
    Data_Address::CreateObj(bullet.efxFly, FirePoint(), rotation,
                            {this, [this, bulletIndex, bullet, pos, look, range, timeGo](Ref<Object> rocket) {
                                 RocketArrived(rocket, bulletIndex, bullet, pos, look, range, timeGo);
                             }});
    SoundManager::Instance().PlayLevel(&Owner(), wInfo.audioFire, 1, 1, false);
    RoBool = true;
    waitFireNet = false;
}

void G_CharacterState::RocketArrived(Ref<Object> obj, int bulletIndex, BulletInfo info, Vector3 pos, Vector3 look,
                                     float range, float timeGo) {
    if (!obj) return;
    const Ref<G_Bullet_FlyCheck> fly = obj->GetComponent<G_Bullet_FlyCheck>();
    if (!fly) return obj->Destroy();
    // An entry that already exists keeps the end point stored in it; only the object and the
    // bullet data are filled in below.
    auto known = dic_bulletFly.find(bulletIndex);
    if (known == dic_bulletFly.end()) {
        // A rocket that another client launched: it stops at the first obstacle along its way.
        Vector3 end = pos + look * range;
        const CheakInfo wall = mLvMgr->Cheak()->Cheak_LineWall(this, look, range);
        // With a range of 30 and a wall 12 away, the flight ends at the wall point instead of at
        // the full range.
        if (wall.type == HitType::wall) end = wall.point;
        known = dic_bulletFly.emplace(bulletIndex, BulletFlyInfo{bulletIndex, {}, {}, end}).first;
    }
    // Both fields are set before the flight begins: SetBulletExp reads info, and Net_FireExp
    // destroys obj.
    known->second.obj = obj;
    known->second.info = info;
    fly->Init(this, bulletIndex, info, known->second.end, timeGo);
}

void G_CharacterState::SetBulletExp(int bIndex, Ref<Object> tf, Vector3 pos) {
    const auto known = dic_bulletFly.find(bIndex);
    if (known != dic_bulletFly.end()) {
        known->second.obj = {};  // the rocket reporting is destroyed below
        // A copy, because Net_FireExp erases the entry while this method is still running.
        const BulletInfo info = known->second.info;
        // Searches the full circle around the blast point, so the direction passed in makes no
        // difference.
        const auto targets = mLvMgr->Cheak()->Cheak_PanChar(pos, kForward, info.expRange, kAllAround, true);
        if (!mLvMgr->IsNet()) {
            const int damage =
                TAVO_Data::FamilySkill::Scaled(Random::Range(info.expDamage.x, info.expDamage.y), fireEndVSUp);
            Net_FireExp(info.item.id, bIndex, pos, LocalBlastDamage(targets, damage));
        } else if (NetCanUpFire() && netPlayer) {
            // The client that speaks for the shooter names the blast; every client plays the server's answer.
            netPlayer->SendFireExpData(info.item.id, bIndex, pos, StateToNPlayer(targets));
        }
    }
    // Runs for unknown indices too. Unlike a bomb, the rocket disappears at impact and does not
    // wait for the server's blast.
    Data_Address::DestroyObj(tf);
}

void G_CharacterState::Net_FireExp(int bulletId, int bulletIndex, Vector3 pos, std::vector<FireOtherInfo> others) {
    (void)bulletId;
    const auto known = dic_bulletFly.find(bulletIndex);
    // Makes the blast play once per index: a repeated answer finds the entry gone.
    if (known == dic_bulletFly.end()) return;
    const BulletInfo info = known->second.info;
    ShowBlast(info.efxDestory, info.audioDestory, pos, info.expRange * kRocketEffectScale);
    SetOtherHPDelay(kRocketWeaponId, info.expDamage, kBlastHitDelay, std::move(others));
    // Empty if the rocket has already reported its impact. If the server's answer comes first,
    // this removes the rocket that is still flying.
    Data_Address::DestroyObj(known->second.obj);
    dic_bulletFly.erase(known);
}

// Throwables

void G_CharacterState::Net_BombStart(int bombId, int bombIndex, Vector3 pos, Vector3 end, double sTime) {
    mHomeSkill->Home6_ToFight();
    const BombInfo info = Data_Asset::Instance().GetBombById(bombId);
    mModel->SetAnimator(AniType::aim);
    RoBool = false;
    // The aim pose set above is held for 0.02 seconds before the throw; the routine then returns
    // the model to idle.
    StartRoutine(Net_BombStart_Delay(info, bombIndex, pos, end, CatchUp(sTime), kThrowDelay));
}

Routine G_CharacterState::Net_BombStart_Delay(BombInfo bInfo, int bombIndex, Vector3 pos, Vector3 end, float timeGo,
                                              float delay) {
    co_await Seconds(delay);
    mModel->SetAnimator(AniType::toIdle);
    const Ref<G_Item_Bomb> held = mPack->GetBomb();
    // Only a bomb of the same id plays its throw, as the pack may hold another one by now.
    if (held && held->bomb.item.id == bInfo.item.id) held->Fire();
    const Vector3 firePoint = FirePoint();
    const Vector3 dir = Normalized(end - pos);
    // With equal start and end points there is no direction to look along, so the model's present
    // yaw is used.
    const Quaternion rotation = IsZero(dir) ? Euler(0, mModel->GetModelAim(), 0) : LookRotation(dir);
    Data_Address::CreateObj(bInfo.efxFly, Vector3(firePoint.x, kThrowHeight, firePoint.z), rotation,
                            {this, [this, bInfo, bombIndex, end, timeGo](Ref<Object> thrown) {
                                 if (!thrown) return;
                                 const Ref<G_Bomb_Fly> fly = thrown->GetComponent<G_Bomb_Fly>();
                                 if (!fly) return thrown->Destroy();
                                 // Stored before Init, so that a report from the flight finds its
                                 // entry. Without an object or flight component no entry is made,
                                 // and a later blast for this index is ignored.
                                 dic_bombFly[bombIndex] = BombFlyInfo{bombIndex, thrown, bInfo, end};
                                 fly->Init(this, bombIndex, bInfo, end, timeGo);
                             }});
    RoBool = true;
    waitFireNet = false;
}

void G_CharacterState::SetBombExp(int bIndex, Ref<Object> tf) {
    const auto known = dic_bombFly.find(bIndex);
    if (known == dic_bombFly.end()) {
        // Nothing is known about this bomb, so there is no blast to play and only the object is
        // removed.
        Data_Address::DestroyObj(tf);
        return;
    }
    // A reference into the entry that Net_BombExp erases, so info must not be read after that
    // call; end is a copy.
    const BombInfo& info = known->second.info;
    const Vector3 end = known->second.end;
    // The blast is centred on the stored end point, not on where the object is. BlastReach decides
    // who is hit, while bombRadius only sets the size of the effect.
    const auto targets = mLvMgr->Cheak()->Cheak_PanChar(end, kForward, info.BlastReach(), kAllAround, true);
    if (mLvMgr->IsNet()) {
        // The object stays until the server's blast is played.
        if (NetCanUpFire() && netPlayer) netPlayer->SendBombExpData(info.item.id, bIndex, end, StateToNPlayer(targets));
        return;
    }
    const int damage = mHomeSkill->ThrowableDamage(Random::Range(info.bombDamage.x, info.bombDamage.y), fireEndVSUp);
    Net_BombExp(info.item.id, bIndex, end, LocalBlastDamage(targets, damage));
}

void G_CharacterState::Net_BombExp(int bombId, int bombIndex, Vector3 end, std::vector<FireOtherInfo> others) {
    const auto known = dic_bombFly.find(bombIndex);
    if (known == dic_bombFly.end()) return;
    // Copied so that the data does not depend on the entry, which is erased at the end.
    const BombInfo info = known->second.info;
    ShowBlast(info.efxDestory, info.audioDestory, end, info.bombRadius * kBombEffectScale);
    SetOtherHPDelay(bombId, info.bombDamage, kBlastHitDelay, std::move(others));
    Data_Address::DestroyObj(known->second.obj);
    dic_bombFly.erase(known);
}
