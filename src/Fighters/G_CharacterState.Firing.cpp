// The fire inputs that the controls and the bot brain call, and the one shot, rocket or throw that they let go:
// played here in a local battle, sent as a request in a network one.

#include "Fighters/G_CharacterState.h"

#include "Data/Settings/Data_Build.h"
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

// Fire inputs

bool G_CharacterState::CheakCanFire() const {
    // waitFireNet is raised by SetWaitFireNetTrue and lowered at the end of Net_Fire_Delay, in a
    // local battle too, so a held button can't start a second shot while one is still being
    // played.
    return IsInit && IsFireState() && !waitFireNet && !IsRoll;
}

void G_CharacterState::FireOnce() {
    if (!CheakCanFire()) return;
    FireOnceReal(false);
}

void G_CharacterState::FireStay(bool isStay, bool realFire) {
    // Letting go of the hold this way cancels without a shot. The aim ends, but the slowdown and
    // the far camera stay until FireUp, because cameraNear is false here.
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

// isBombShow lets the pose and the slowdown in once per hold, while BombShow runs on each call so
// that the preview can follow the aim.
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

// A continuous weapon shoots from here when realFire is set and otherwise only poses and shows its
// line. Other weapons only aim here, and their shot comes from FireOnce.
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
    // The hold calls this repeatedly, so the aim is started only when none is on; otherwise the
    // slowdown would be applied again on each call.
    if (!isAimFire) AimStart();
    FireLineShow(true, info.range);
}

void G_CharacterState::AimStart() {
    mModel->SetAnimator(AniType::aim);
    MoveSpeed_Mul(aimSpeedMul);
    FireCameraFar(true);
    SetAimNoShow(true);
    // Two flags, because they end at different times: isAimFire covers the pose, aimSlowed the
    // slowdown and the far camera, which outlast a cancelled aim.
    isAimFire = true;
    aimSlowed = true;
}

void G_CharacterState::FireUp() {
    FireAimFalse(true, true);
    FireLineShow(false, 0);
    BombShowFalse(true);
    // Has to come last: FireAimFalse and BombShowFalse both switch this display on for the owner
    // when they end something.
    if (Identity == NetIdentity::owner) SetAimNoShow(false);
}

// After a cancel, isAimFire is false and aimSlowed still true. The FireUp that follows skips the
// first block and only restores speed and camera.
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
    // Without this return, cancelling a weapon's aim would also reset the speed, since FireStay
    // calls this whichever item is held.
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
            // The touch aim is a share of the throw distance, the mouse aim a distance of its own.
            // With flyDis 8, a touch offset of length 0.5 lands 4 away, and a mouse offset of
            // length 12 is cut to 8.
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
    // Only the item's readiness is tested here; FireOnce and FireStay test the fighter's own state
    // with CheakCanFire before they call.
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
        // Returns even when nothing could be sent, so a battle throw the server doesn't know of
        // isn't played locally.
        return;
    }
    Net_BombStart(bomb->bomb.item.id, GetBombIndex(), start, end, mLvMgr->GetTime());
}

void G_CharacterState::FireOnceRocket(G_Item_Weapon& weapon) {
    const bool net = mLvMgr->IsNet();
    // Tested before an index is taken and a flight recorded, so a rocket that can't be sent leaves
    // no entry in dic_bulletFly.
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
    // count is what remains after this rocket: 3 rounds give 2, and the last one gives 0.
    Net_FireStart(info.item.id, index, position, CurrentAim, info.range, count, mLvMgr->GetTime());
}

void G_CharacterState::FireOnceShot(G_Item_Weapon& weapon, bool autoFire) {
    const WeaponInfo& info = weapon.weapon;
    const std::vector<Ref<G_CharacterState>> targets = ShotTargets(info, autoFire);
    // Outside the battle state a network game takes the local path below.
    if (mLvMgr->IsNet() && State == CharState::battle) {
        // The server picks the hits among the targets; the shot is played when its answer comes back.
        if (!netPlayer || !NetCanUpFire()) return;
        SetWaitFireNetTrue();
        if (Identity == NetIdentity::owner) N_NetworkCtrl::Instance().MySelf.AimDir = CurrentAim;
        netPlayer->SendFireData(info.item.id, StateToNPlayer(targets));
        return;
    }
    std::vector<FireOtherInfo> others = LocalShotDamage(info, targets);
    // Raised before Net_Fire, whose routine lowers it again. Raised afterwards, it could outlast
    // the shot and block the next one.
    SetWaitFireNetTrue();
    Net_Fire(info.item.id, Owner().Position(), CurrentAim, info.range, std::move(others));
}

// Who may send, and the counters

bool G_CharacterState::NetCanUpFire() const {
    // The limits are exclusive: a bot's id of -1000 passes and -999 doesn't. A remote fighter may
    // not send, as its shots are not this machine's to report.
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
    // The time is replaced, not added to, so each shot of a burst restarts the same span.
    isStayFire = true;
    stayFiretime = t;
}
