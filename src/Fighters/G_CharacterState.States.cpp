/*
 * Moves a fighter between its states and sets up the model, displays, collider, speed and pack as
 * each state needs them. State_Chance stores the new state and then runs its entry method. A local
 * jump goes straight to the Net_ methods, while in a network battle the request is sent and the
 * same Net_ methods play the server's event. A roll starts on the spot in both kinds of battle and
 * runs as a routine that puts speed and animation back when it ends.
 */
#include "Fighters/G_CharacterState.h"

#include "Engine/Navigation/NavAgent.h"
#include "Engine/Physics/Collider.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/UI_Level.h"

namespace {

// Seconds for which one jump request blocks the next while the fighter is still in the plane.
constexpr float kJumpRetrySeconds = 5;
constexpr float kRollSeconds = 0.6f;
constexpr float kSetPosSpeedMul = 3;
constexpr double kMillisecond = 0.001;

}  // namespace

using AniType = G_CharacterModel::AniType;

// The transition

void G_CharacterState::State_Chance(CharState state) {
    // Stored before the entry method runs, so everything that method calls reads the new state;
    // OwnerUI_Show below picks its view from it too.
    State = state;
    switch (state) {
        case CharState::wait:
            State_WaitOrBattle();
            mPack->Init();
            break;
        case CharState::plane:
            State_EnterPlane();
            break;
        case CharState::jump:
            State_EnterJump();
            break;
        case CharState::battle:
            Ballon_Destroy();
            State_WaitOrBattle();
            break;
        case CharState::dead:
            State_EnterDead();
            break;
        case CharState::buy:
            break;
        case CharState::setPos:
            State_EnterSetPos();
            break;
        case CharState::over:
            State_EnterOver();
            break;
    }
    OwnerUI_Show();
}

void G_CharacterState::OwnerUI_Show() {
    // Only the player's own fighter drives the level UI, and nothing is shown while the level or
    // its UI does not exist.
    if (Identity != NetIdentity::owner || !mLvMgr) return;
    if (const Ref<UI_Level> ui = mLvMgr->UILevel()) ui->UI_Show(State);
}

void G_CharacterState::State_WaitOrBattle() {
    SetModeUp(true);
    mModel->SetAnimator(AniType::toIdle);
    Shadow_Show(true);
    Aim_Show(true);
    LifePos_Show(false);
    HUD_Show(HUDShowType::all, true);
    // Set after the call for the whole display, so that wCd ends up visible for the owner alone,
    // whatever the first call did to it.
    HUD_Show(HUDShowType::wCd, Identity == NetIdentity::owner);
    FireLineShow(false, 0);
    BombShow(false, {});
    MoveSpeed_ToBase();
    SetColliderOn(true);
    Owner().SetLocalScale(1);
    Owner().SetPosition(Flat(Owner().Position()));
    // A bot hosted on this client keeps its agent, because Step_Move reads the agent's velocity.
    if (Identity == NetIdentity::remote && CurrentNavAgent) CurrentNavAgent->SetEnabled(false);
}

void G_CharacterState::State_EnterPlane() {
    SetModeUp(false);
    Shadow_Show(false);
    Aim_Show(false);
    LifePos_Show(false);
    HUD_Show(HUDShowType::all, Identity == NetIdentity::owner);
    HUD_Show(HUDShowType::wCd, false);
    // Clears what an earlier jump request left behind; while isJump is set, State_ToJump refuses
    // to run.
    isJump = false;
    if (mLanding) mLanding->Init();
}

void G_CharacterState::State_EnterJump() {
    SetModeUp(true);
    mModel->SetAnimator(AniType::jump);
    HUD_Show(HUDShowType::all, true);
    Ballon_CreateAndShow();
    MoveSpeed_ToBase();
    mPack->Init();
}

void G_CharacterState::State_EnterDead() {
    if (mPack->bloodIsUse) mPack->Blood_Use(false);
    // The worn armour drops with what it has left, so the death's drops come before the armour goes to 0.
    mPack->SetDeadClear();
    SetArmor(0);
    SetHP(0);  // no longer in battle: HP keeps its last value
    SetModeUp(false);
    Shadow_Show(false);
    Aim_Show(false);
    LifePos_Show(false);
    SetColliderOn(false);
    HUD_Show(HUDShowType::all, Identity == NetIdentity::owner);
    HUD_Show(HUDShowType::wCd, false);
    CurrentDir = Vector3(0);
    // Death ends any aim, so that the owner's camera and the next life start unaimed.
    FireAimFalse(true, false);
    BombShowFalse(false);
    FireLineShow(false, 0);
    BombShow(false, {});
}

void G_CharacterState::State_EnterSetPos() {
    LifePos_Show(true);
    MoveSpeed_Mul(kSetPosSpeedMul);
}

void G_CharacterState::State_EnterOver() {
    // The agent is stopped while it is still enabled, and switched off after that.
    if (CurrentNavAgent && CurrentNavAgent->IsEnabled()) {
        CurrentNavAgent->Stop();
        CurrentNavAgent->SetEnabled(false);
    }
    SetColliderOn(false);
    SetModeUp(false);
    // Reported after the collider and model are off, so the level handles a fighter that is
    // already out of play.
    mLvMgr->PlayerKillEvent(*this);
    if (obj_fireUpEfx) obj_fireUpEfx->SetActive(false);
}

void G_CharacterState::SetColliderOn(bool on) {
    if (bodyCollider) bodyCollider->SetEnabled(on);
}

// Jump and landing

void G_CharacterState::State_ToJump() {
    // isJump filters repeated presses, and Step_Plane's call on each frame without a plane, down
    // to one request per wait.
    if (!IsInit || State != CharState::plane || isJump) return;
    isJump = true;
    RestartRoutine("JumpDelay", JumpDelay());
    if (!mLvMgr->IsNet()) {
        Net_StartJump(mLvMgr->GetTime());
    } else if (Net_CanSendData() && netPlayer) {
        // A network jump is played when the server's event comes back.
        netPlayer->SendStartJumpData();
    }
}

Routine G_CharacterState::JumpDelay() {
    co_await Seconds(kJumpRetrySeconds);
    // Once the jump has begun there is nothing to retry, and isJump stays set until the next
    // State_EnterPlane. If the fighter is still in the plane after 5 seconds, the request brought
    // no jump, so the UI is shown again and a new request is allowed.
    if (State != CharState::plane) co_return;
    OwnerUI_Show();
    isJump = false;
}

void G_CharacterState::Net_StartJump(double sTime) {
    State_Chance(CharState::jump);
    // The time comes in milliseconds and SetJump gets seconds: 12500 becomes 12.5.
    if (mLanding) mLanding->SetJump(static_cast<float>(sTime) * static_cast<float>(kMillisecond));
}

void G_CharacterState::State_ToJumpQuick() {
    if (!IsInit || State != CharState::jump) return;
    if (!mLvMgr->IsNet()) {
        Net_JumpQuick();
    } else if (Net_CanSendData() && netPlayer) {
        netPlayer->SendJumpQuickData();
    }
}

void G_CharacterState::Net_JumpQuick() {
    // The faster fall applies to any fighter this is called for; only the owner has a button to
    // disable.
    if (mLanding) mLanding->LandingSP = G_CharacterLanding::kQuickFallRate;
    if (Identity != NetIdentity::owner) return;
    if (const Ref<UI_Level> ui = mLvMgr->UILevel()) ui->JumpQuick_BtnNoActive();
}

void G_CharacterState::State_ToLand() {
    // A network battle can end a life in the air; the descent still lands the body, which stays down.
    if (State == CharState::jump) State_Chance(CharState::battle);
}

void G_CharacterState::BallonIsUp() {
    // From here on Step_Ballon lets the balloon rise instead of holding it at the model's anchor.
    ballonIsUp = true;
}

// Roll

void G_CharacterState::Roll_Start() {
    if (!IsInit || IsRoll || rollCDNow > 0) return;
    IsRoll = true;
    RestartRoutine("RollDelay", RollDelay());
    // The roll runs here at once; the others see it when the server passes it on.
    if (mLvMgr->IsNet() && Identity != NetIdentity::remote && netPlayer) netPlayer->SendStartRollData();
}

void G_CharacterState::Net_StartRoll() {
    // The cooldown is not tested here, since Roll_Start tested it where the roll began. A roll
    // that is already running is left alone.
    if (IsRoll) return;
    IsRoll = true;
    RestartRoutine("RollDelay", RollDelay());
}

Routine G_CharacterState::RollDelay() {
    // Comes first because it may set the idle animation, which would otherwise replace the roll
    // animation set below.
    Roll_Break();
    // The cooldown counts from the start of the roll, so with a rollCD of 3 about 2.4 seconds
    // remain when the 0.6 second roll ends.
    rollCDNow = rollCD;
    MoveSpeed_Mul(rollSpeedMul);
    mModel->SetAnimator(AniType::roll);
    co_await Seconds(kRollSeconds);
    MoveSpeed_ToBase();
    mModel->SetAnimator(AniType::toIdle);
    IsRoll = false;
}

void G_CharacterState::Roll_Break() {
    if (mPack->bloodIsUse) mPack->Blood_Use(false);
    FireLineShow(false, 0);
    // Slowed movement and aimed fire are separate flags. Either one brings the camera back, but
    // the idle animation is needed only after real aiming.
    if (!isAimFire && !aimSlowed) return;
    FireCameraFar(false);
    aimSlowed = false;
    if (!isAimFire) return;
    isAimFire = false;
    mModel->SetAnimator(AniType::toIdle);
}
