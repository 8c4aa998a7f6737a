#include "Fighters/G_CharacterState.h"

#include "Data/Settings/Data_Build.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Template.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/UI_Level.h"

using namespace TAVO_Data;
using AniType = G_CharacterModel::AniType;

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
constexpr float kNoDistance = 99999;
constexpr int kFirstBossKill = 1001;
constexpr int kLastBossKill = 1002;
/// The model shrinks while it fires harder in the end phase.
constexpr float kEndVSStrongBonus = 1.2f;
constexpr float kEndVSScaleStrong = 0.9f;
constexpr float kEndVSScale = 0.8f;
constexpr const char* kEndVSAura = "Player/efx_up";

}  // namespace

// Fire inputs

bool G_CharacterState::CheakCanFire() const {
    return IsInit && IsFireState() && !waitFireNet && !IsRoll;
}

void G_CharacterState::FireOnce() {
    if (!CheakCanFire()) return;
    FireOnceReal(false);
}

void G_CharacterState::FireStay(bool isStay, bool realFire) {
    if (!isStay) {
        FireAimFalse(false, true);
        BombShowFalse(true);
        FireLineShow(false, 0);
        return;
    }
    if (!CheakCanFire()) return;
    if (mPack->GetWeaponActiveType() == ItemType::bomb) {
        FireStayBomb();
    } else if (const Ref<G_Item_Weapon> weapon = mPack->GetWeaponActive()) {
        FireStayWeapon(*weapon, realFire);
    }
}

void G_CharacterState::FireStayBomb() {
    const Ref<G_Item_Bomb> bomb = mPack->GetBomb();
    if (!bomb || !bomb->CheakCanFire()) return;
    if (!isBombShow) {
        mModel->SetAnimator(AniType::aim);
        MoveSpeed_Mul(aimSpeedMul);
        isBombShow = true;
        SetAimNoShow(true);
    }
    BombShow(true, bomb);
}

void G_CharacterState::FireStayWeapon(G_Item_Weapon& weapon, bool realFire) {
    const WeaponInfo& info = weapon.weapon;
    if (info.fireCont) {
        if (realFire) {
            if (weapon.CheakCanFire()) FireOnceReal(false);
            FireLineShow(false, 0);
        } else {
            mModel->SetAnimator(AniType::aim);
            FireLineShow(true, info.range);
        }
        return;
    }
    if (!weapon.CheakCanFire()) {
        HUD_SetWeaponShark();
        return;
    }
    if (!isAimFire) AimStart();
    FireLineShow(true, info.range);
}

void G_CharacterState::AimStart() {
    mModel->SetAnimator(AniType::aim);
    MoveSpeed_Mul(aimSpeedMul);
    FireCameraFar(true);
    SetAimNoShow(true);
    isAimFire = true;
    aimSlowed = true;
}

void G_CharacterState::FireUp() {
    FireAimFalse(true, true);
    FireLineShow(false, 0);
    BombShowFalse(true);
    if (Identity == NetIdentity::owner) SetAimNoShow(false);
}

void G_CharacterState::FireAimFalse(bool cameraNear, bool aniIdle) {
    if (isAimFire) {
        isAimFire = false;
        if (Identity == NetIdentity::owner) {
            FireLineShow(false, 0);
            SetAimNoShow(true);
        }
        if (aniIdle) mModel->SetAnimator(AniType::toIdle);
    }
    // An aim cancelled over the cancel area keeps the fighter still until the release, which frees it.
    if (!cameraNear || !aimSlowed) return;
    aimSlowed = false;
    MoveSpeed_ToBase();
    FireCameraFar(false);
}

void G_CharacterState::BombShowFalse(bool aniIdle) {
    if (!isBombShow) return;
    isBombShow = false;
    if (Identity == NetIdentity::owner) {
        BombShow(false, {});
        SetAimNoShow(true);
    }
    MoveSpeed_ToBase();
    if (aniIdle) mModel->SetAnimator(AniType::toIdle);
}

void G_CharacterState::FireCameraFar(bool far) {
    if (Identity == NetIdentity::owner) mLvMgr->CameraFar(far);
}

void G_CharacterState::SetAimNoShow(bool show) {
    if (Identity != NetIdentity::owner) return;
    if (const Ref<UI_Level> ui = mLvMgr->UILevel()) ui->SetAimNoShow(show);
}

Vector3 G_CharacterState::GetBombLocalPos(const BombInfo& bInfo) const {
    switch (CurrentAimPos.control) {
        case BuildControl::Touch:
            return CurrentAimPos.pos * bInfo.flyDis;
        case BuildControl::KeyMouse:
            return ClampLength(CurrentAimPos.pos, bInfo.flyDis);
        default:
            return Vector3(0);
    }
}

// One shot, rocket or throw

void G_CharacterState::FireOnceReal(bool autoFire) {
    if (mPack->GetWeaponActiveType() == ItemType::bomb) {
        FireOnceBomb();
        return;
    }
    const Ref<G_Item_Weapon> weapon = mPack->GetWeaponActive();
    if (!weapon || !weapon->CheakCanFire()) return;
    if (weapon->weapon.type == WeaponType::rpg) {
        FireOnceRocket(*weapon);
    } else {
        FireOnceShot(*weapon, autoFire);
    }
}

void G_CharacterState::FireOnceBomb() {
    const Ref<G_Item_Bomb> bomb = mPack->GetBomb();
    if (!bomb || !bomb->CheakCanFire()) return;
    const Vector3 start = Flat(Owner().Position());
    const Vector3 end = start + GetBombLocalPos(bomb->bomb);
    if (mLvMgr->IsNet() && State == CharState::battle) {
        // A network throw from the battle is played when the server's event comes back.
        if (NetCanUpFire() && netPlayer) netPlayer->SendBombStartData(bomb->bomb.item.id, GetBombIndex(), start, end);
        return;
    }
    Net_BombStart(bomb->bomb.item.id, GetBombIndex(), start, end, mLvMgr->GetTime());
}

void G_CharacterState::FireOnceRocket(G_Item_Weapon& weapon) {
    const bool net = mLvMgr->IsNet();
    if (net && (!NetCanUpFire() || !netPlayer)) return;
    const WeaponInfo& info = weapon.weapon;
    const Vector3 position = Owner().Position();
    const CheakInfo wall = mLvMgr->Cheak()->Cheak_LineWall(this, CurrentAim, info.range);
    const Vector3 end = wall.type == HitType::wall ? Flat(wall.point) : position + CurrentAim * info.range;
    const int index = GetBulletIndex();
    dic_bulletFly[index] = BulletFlyInfo{index, {}, {}, end};
    if (net) {
        // A network rocket is played when the server's event comes back.
        SetWaitFireNetTrue();
        netPlayer->SendFireStartData(info.item.id, index, end);
        return;
    }
    // The weapon's own shot decides whether the family keeps the rocket.
    const int count = mPack->AI_GetBulletInfoByWeapon(&weapon).num - 1;
    Net_FireStart(info.item.id, index, position, CurrentAim, info.range, count, mLvMgr->GetTime());
}

void G_CharacterState::FireOnceShot(G_Item_Weapon& weapon, bool autoFire) {
    const WeaponInfo& info = weapon.weapon;
    const std::vector<Ref<G_CharacterState>> targets = ShotTargets(info, autoFire);
    if (mLvMgr->IsNet() && State == CharState::battle) {
        // The server picks the hits among the targets; the shot is played when its answer comes back.
        if (!netPlayer || !NetCanUpFire()) return;
        SetWaitFireNetTrue();
        if (Identity == NetIdentity::owner) N_NetworkCtrl::Instance().MySelf.AimDir = CurrentAim;
        netPlayer->SendFireData(info.item.id, StateToNPlayer(targets));
        return;
    }
    std::vector<FireOtherInfo> others = LocalShotDamage(info, targets);
    SetWaitFireNetTrue();
    Net_Fire(info.item.id, Owner().Position(), CurrentAim, info.range, std::move(others));
}

std::vector<Ref<G_CharacterState>> G_CharacterState::ShotTargets(const WeaponInfo& info, bool autoFire) {
    const G_LevelCheak& cheak = *mLvMgr->Cheak();
    const bool net = mLvMgr->IsNet();
    std::vector<Ref<G_CharacterState>> targets;
    switch (info.fireType) {
        case FireType::line:
            if (!info.fireCont && Identity == NetIdentity::owner && !autoFire) {
                const Ref<G_CharacterState> target = AimAssistTarget(info.range);
                if (target) SetAimByFire(*target, 0);
                if (target && (!net || mLvMgr->scene == G_LevelMgr::SceneType::wait)) targets.push_back(target);
            } else if (!net || mLvMgr->scene == G_LevelMgr::SceneType::wait) {
                const CheakInfo hit = cheak.Cheak_LineOne(this, CurrentAim, info.range);
                if (hit.type == HitType::charT && hit.state) targets.push_back(hit.state);
            }
            if (net && State == CharState::battle) {
                targets = cheak.Cheak_PanChar(this, CurrentAim, info.range, kNetShotAngle, true);
            }
            break;
        case FireType::pan:
            if (State == CharState::battle) {
                targets = cheak.Cheak_PanChar(this, CurrentAim, info.range, net ? kNetShotAngle : info.fireAngle, true);
            }
            break;
        case FireType::square:
            break;
    }
    return targets;
}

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
    const int base = TAVO_Data::FamilySkill::Scaled(Random::Range(info.damage.x, info.damage.y), fireEndVSUp);
    const Vector3 position = Owner().Position();
    std::vector<FireOtherInfo> others;
    for (const Ref<G_CharacterState>& target : targets) {
        if (!target) continue;
        int damage = base;
        if (info.type == WeaponType::shotgun && info.range > 0)
            damage = mHomeSkill->ShotgunDamage(info.damage, info.range, Distance(target->Owner().Position(), position));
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
    if (!CheakCanFire()) {
        HUD_SetWeaponShark();
        return;
    }
    if (!weapon->CheakCanFire()) return;
    const Ref<G_CharacterState> target = GetNearestPlayer(kAutoFireReach);
    if (target) SetAimByFire(*target, kAutoFireJitter);
    const bool inReach = target && Distance(target->Owner().Position(), Owner().Position()) <= weapon->weapon.range;
    if (inReach && !mLvMgr->IsNet()) {
        FireAutoAt(*target, *weapon);
    } else {
        FireOnceReal(true);
    }
}

void G_CharacterState::FireAutoAt(G_CharacterState& target, G_Item_Weapon& weapon) {
    const WeaponInfo& info = weapon.weapon;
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
        if (!candidate || candidate->State != CharState::battle) continue;
        const float distance = Distance(candidate->Owner().Position(), position);
        if (distance > 0 && distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return nearest;
}

void G_CharacterState::SetAimByFire(G_CharacterState& oState, float shark) {
    Vector3 aim = Normalized(oState.Owner().Position() - Owner().Position());
    if (shark != 0) {
        aim.x += Random::Range(-kAimJitterStep, kAimJitterStep) * shark;
        aim.z += Random::Range(-kAimJitterStep, kAimJitterStep) * shark;
    }
    SetAimByFire(Vector3(aim.x, 0, aim.z));
}

void G_CharacterState::SetAimByFire(Vector3 aim) {
    CurrentAim = aim;
    mModel->SetModelAim(Yaw(aim));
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
        if (other && other.Get() != this && other->netPlayer) viewed.push_back(other);
    }
    return viewed;
}

// Who may send, and the counters

bool G_CharacterState::NetCanUpFire() const {
    switch (Identity) {
        case NetIdentity::owner:
            return N_NetworkCtrl::Instance().MySelf.NetID >= 0;
        case NetIdentity::ai:
            return NetId < -999;
        case NetIdentity::boss:
            return NetId < -1999;
        case NetIdentity::remote:
            break;
    }
    return false;
}

void G_CharacterState::SetWaitFireNetTrue() {
    waitFireNet = true;
    waitFireNetTime = 0;
}

void G_CharacterState::SetStayFireTrue(float t) {
    isStayFire = true;
    stayFiretime = t;
}

void G_CharacterState::SetFireEndVsUp(float up) {
    fireEndVSUp = up;
    if (up <= 1) return;
    if (!obj_fireUpEfx) {
        if (const auto aura = Assets::LoadNow<Template>(kEndVSAura)) {
            obj_fireUpEfx = aura->Instantiate(&Owner());
            obj_fireUpEfx->ResetLocalPose();
        }
    }
    if (mModel->tf_model) {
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
    if (charId < kBossCharId) {
        killNum += 1;
        if (Identity != NetIdentity::owner) return;
        if (const Ref<UI_Level> ui = mLvMgr->UILevel()) ui->MyKill_SetNum(killNum);
    } else if (charId == kFirstBossKill || charId == kLastBossKill) {
        killBoss += 1;
    }
}
