/*
 * Does a fighter's recurring work. OnFrame runs the steps in a fixed order: the present state,
 * ground, movement, aim, roll cooldown, fog, visibility and fire timers. OnLateFrame then keeps
 * the bots' map knowledge current and turns the head display to the camera. The steps share State,
 * CurrentDir and CurrentAim, and in a network battle Step_Move copies direction and aim into the
 * record of the owner or of a hosted bot.
 */
#include "Fighters/G_CharacterState.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Render/Camera.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterMSCtrl.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_LevelPlane.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"

namespace {

// Subtracted from the plane's position, so the fighter rides 5 units below it.
constexpr Vector3 kBelowPlane{0, 5, 0};
constexpr const char* kLandingDust = "Player/efx_player_down";
constexpr float kBallonRise = 30;
constexpr float kFogDamageSeconds = 1;
/// Other fighters farther than this from the local player are not drawn.
constexpr float kShowDistance = 40;
/// A descending fighter is drawn below this height.
constexpr float kShowHeight = 10;
/// Another player's aim turns smoothly, since it arrives in steps.
constexpr float kRemoteAimBlend = 0.6f;
constexpr float kWaitFireNetSeconds = 5;
/// A fighter that moves at least this fast checks whether it walks among trees.
constexpr float kGroundCheckMove = 0.1f;

bool WaitOrBattle(CharState state) {
    return state == CharState::wait || state == CharState::battle;
}

}  // namespace

void G_CharacterState::OnFrame() {
    Step_TestVehicle();
    // Everything after this needs an initialized fighter; only the test vehicle step runs earlier.
    if (!IsInit) return;
    Step_State();
    Step_Ground();
    Step_Move();
    Step_AimRotation();
    Step_Roll();
    Step_Fog();
    Step_Visibility();
    Step_FireTimers();
}

void G_CharacterState::OnLateFrame() {
    if (!IsInit) return;
    Late_MapRegister();
    Late_CurrentArea();
    if (!tf_hpShow || !mLvMgr || !mLvMgr->SceneCam) return;
    // The head display faces the battle camera, however the fighter turns.
    tf_hpShow->SetRotation(mLvMgr->SceneCam->Owner().Rotation());
}

// Map knowledge: the fighter lists of the bots and the area under the fighter

void G_CharacterState::Late_MapRegister() {
    // Tried every late frame until it succeeds once, since the map may appear later than the
    // fighter does.
    if (CheckInAIMap || !pAIMapDate) return;
    // Bosses and fighters with an id from kBossCharId up are registered in any state; the others
    // wait until they are in the wait or battle state.
    const bool wild = Identity == NetIdentity::boss || CharId >= kBossCharId;
    if (!wild && !WaitOrBattle(State)) return;
    pAIMapDate->AddPlayerState(this, wild);
    CheckInAIMap = true;
}

void G_CharacterState::Late_CurrentArea() {
    if (CheckCurrentAreaCT > 0) {
        CheckCurrentAreaCT -= Time::Delta();
        return;
    }
    // The lookup runs once per areaUpTime instead of every frame, so CurrentArea can be that much
    // out of date. Without a map it is null.
    CheckCurrentAreaCT = areaUpTime;
    CurrentArea = pAIMapDate ? pAIMapDate->CheckArea(Owner().Position()) : nullptr;
}

// State step

void G_CharacterState::Step_State() {
    // States without a case here need no work per frame.
    switch (State) {
        case CharState::plane:
            Step_Plane();
            break;
        case CharState::jump:
            Step_Ballon();
            break;
        case CharState::battle:
            Step_DropIn();
            break;
        default:
            break;
    }
}

void G_CharacterState::Step_Plane() {
    const Ref<G_LevelPlane> plane = mLvMgr->Plane();
    if (!plane) {
        // Without a plane the fighter asks to jump at once. This repeats every frame, and
        // State_ToJump lets only one request through per wait.
        State_ToJump();
        return;
    }
    Owner().SetPosition(plane->Owner().Position() - kBelowPlane);
}

void G_CharacterState::Step_Ballon() {
    if (!obj_ballon) return;
    // After BallonIsUp the balloon leaves the fighter and climbs 30 units per second, or 0.6 in a
    // frame of 0.02 seconds. Before that it sticks to the model's anchor and faces the fighter's
    // way.
    if (ballonIsUp) {
        obj_ballon->SetPosition(obj_ballon->Position() + kUp * (kBallonRise * Time::Delta()));
        return;
    }
    const Ref<Object> anchor = mModel->GetBallonParent();
    if (anchor) obj_ballon->SetPosition(anchor->Position());
    obj_ballon->SetRotation(LookRotation(Owner().Forward()));
}

void G_CharacterState::Step_DropIn() {
    // charNeedDrop drives the entrance: 0 starts it, 1 waits for the model's x scale to reach 1,
    // and a negative value means it is over. Nothing advances until the model is loaded.
    if (charNeedDrop < 0 || !mModel->modelIsInit || !mModel->tf_model) return;
    Object& model = *mModel->tf_model;
    if (charNeedDrop == 0) {
        ToLife_Show();
        model.SetLocalScale(mModel->modelSize);
        charNeedDrop = 1;
    } else if (model.LocalScale().x >= 1) {
        model.SetLocalScale(mModel->modelSize);
        if (const auto landing = Assets::LoadNow<Template>(kLandingDust)) {
            landing->Instantiate(Owner().Position(), Euler(-90, 0, 0));
        }
        // Set even when the dust effect could not be loaded, so the entrance ends either way.
        charNeedDrop = -1;
    }
}

// The ground under a moving fighter: trees slow it down

void G_CharacterState::Step_Ground() {
    // A fighter that stands still keeps the area it was last given, as the forest check is made
    // only while it moves.
    if (State != CharState::battle || Length(CurrentDir) <= kGroundCheckMove || !pAIMapDate) return;
    Area = pAIMapDate->CheckInForest(Owner().Position()) ? CharArea::tree : CharArea::grass;
}

// Movement values and aim

void G_CharacterState::Step_Move() {
    if (!IsMoveState()) return;
    if (!IsRoll) {
        const float move = Length(CurrentDir);
        // The sign tells the animation whether the fighter aims: a direction of length 1 gives -1
        // while aiming and 1 plus the value of runType otherwise. A roll skips this, so its own
        // animation is not disturbed.
        mModel->SetAniMove(isAimFire ? -move : move + static_cast<float>(runType));
    }
    if (!mLvMgr->IsNet()) return;
    if (Identity == NetIdentity::owner) {
        N_PlayerInfo& me = N_NetworkCtrl::Instance().MySelf;
        me.Speed = MoveSpeedReal;
        me.Dir = CurrentDir;
        // A zero aim is not written, so the record keeps the last real direction.
        if (!IsZero(CurrentAim)) me.AimDir = CurrentAim;
    } else if (Identity != NetIdentity::remote && netPlayer) {
        // A bot hosted here: the host's upload reads its record.
        if (CurrentNavAgent) CurrentDir = CurrentNavAgent->Velocity();
        N_PlayerInfo& record = netPlayer->PlrInfo;
        record.Speed = MoveSpeed;
        record.Dir = CurrentDir;
        if (!IsZero(CurrentAim)) record.AimDir = CurrentAim;
    }
}

void G_CharacterState::Step_AimRotation() {
    // Without an aim there is no direction to turn to, and RoBool is false while a rocket or
    // throwable is being launched.
    if (IsZero(CurrentAim) || !RoBool) return;
    Quaternion rotation = LookRotation(CurrentAim);
    // Each frame covers roughly 0.6 of the remaining turn: from 0 towards 90 degrees, the first
    // frame reaches about 54. The owner and hosted bots turn at once.
    if (Identity == NetIdentity::remote) rotation = Lerp(Euler(0, mModel->GetModelAim(), 0), rotation, kRemoteAimBlend);
    const float yaw = Yaw(rotation);
    mModel->SetModelAim(yaw);
    Aim_Show_Num(yaw, 1);
}

void G_CharacterState::Step_Roll() {
    if (rollCDNow <= 0) return;
    rollCDNow -= Time::Delta();
    // Also called on the frame in which the cooldown runs out, so the display shows the finished
    // state before the early return takes over.
    UI_ResetRollShow();
}

// Poison fog, in a local battle

void G_CharacterState::Step_Fog() {
    // Fog damage is worked out here only for the game scene of a local battle, and bosses are left
    // out below.
    if (mLvMgr->IsNet() || mLvMgr->scene != G_LevelMgr::SceneType::game) return;
    if (CharId >= kBossCharId || !IsFogDownState()) return;
    const Ref<G_PoisonFogCtrl> fog = mLvMgr->RelatePoisionFogCtrl;
    if (!fog) return;
    // Inside the circle the timer is neither advanced nor cleared: after 0.7 seconds outside and a
    // step back in, another 0.3 outside brings the damage.
    if (FlatDistance(fog->FogCenter, Owner().Position()) <= fog->CurrentRadius) return;
    FogDamgeCT += Time::Delta();
    if (FogDamgeCT < kFogDamageSeconds) return;
    FogDamgeCT = 0;
    SetHpDownByFog(fog->GetFogDamge());
}

// Other fighters far from the local player are not drawn

void G_CharacterState::Step_Visibility() {
    if (Identity == NetIdentity::owner) return;
    const Ref<G_CharacterState> main = mLvMgr->MainPlayerState;
    if (!main) return;
    const bool mainShows = WaitOrBattle(main->State);
    if (WaitOrBattle(State)) {
        const float distance = Distance(Owner().Position(), main->Owner().Position());
        // Distance hides others only while the local player waits or fights. A fighter 45 away is
        // hidden then, but is drawn once the local player is dead.
        const bool show = !mainShows || distance <= kShowDistance;
        // A wide screen reaches past that distance: no name, shadow or gun may stay there without its fighter.
        Shadow_Show(show);
        // While hidden, the held item is switched off every frame, which also catches one taken in
        // hand out of sight. When visible, it is switched on only at the change, so modelShow is
        // compared before SetModeShow1 runs.
        if (!show || show != modelShow) ShowHeldModel(show);
        SetModeShow1(show);
        if (hudShow != show) HUD_Show(HUDShowType::all, show);
    } else if (State == CharState::jump && mainShows) {
        // A fighter in the air appears, with balloon, display and weapon, once it is lower than 10
        // units.
        const bool show = Owner().Position().y < kShowHeight;
        SetModeShow1(show);
        if (obj_ballon && obj_ballon->IsActive() != show) obj_ballon->SetActive(show);
        if (hudShow != show) HUD_Show(HUDShowType::all, show);
        if (const Ref<G_Item_Weapon> weapon = mPack->GetWeaponActive()) weapon->SetModelShow1(show);
    }
}

void G_CharacterState::ShowHeldModel(bool show) {
    if (const Ref<G_Item_Weapon> weapon = mPack->GetWeaponActive()) {
        weapon->SetModelShow1(show);
    } else if (mPack->GetWeaponActiveType() == TAVO_Data::ItemType::bomb && mPack->GetBomb()) {
        mPack->GetBomb()->SetModelShow1(show);
    }
}

// Timers

void G_CharacterState::Step_FireTimers() {
    if (waitFireNet) {
        waitFireNetTime += Time::Delta();
        // Ends the wait after 5 seconds, so an answer that does not arrive cannot leave the flag
        // set for good.
        if (waitFireNetTime >= kWaitFireNetSeconds) waitFireNet = false;
    }
    if (!isStayFire) return;
    stayFiretime -= Time::Delta();
    // The firing pose is held until the time runs out, then ended once; clearing isStayFire keeps
    // later frames from ending it again.
    if (stayFiretime > 0) return;
    mModel->SetFireEnd(true);
    isStayFire = false;
}

void G_CharacterState::Step_TestVehicle() {
    // Makes at most one vehicle, and only if a template is assigned; while CurrentV is set, the
    // key does nothing.
    if (CurrentV || !TankPerfabs || !Input::KeyPressed(Key::v)) return;
    CurrentV = TankPerfabs->Instantiate(&Owner());
    // Gives the vehicle's control a way back to the fighter it was made for.
    if (const Ref<G_CharacterMSCtrl> vehicle = CurrentV->GetComponent<G_CharacterMSCtrl>()) vehicle->mState = this;
}
