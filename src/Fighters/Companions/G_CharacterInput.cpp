/*
 * Turns the owner's input into movement, aim and firing once per frame. The enabled schemes write
 * into the shared `dirMove`, `dirAim` and `fire`, which are cleared first; then the move, aim and
 * fire steps read them in that order. Aiming falls back on the direction the move step has just
 * stored, and firing comes last so that it sees this frame's aim. `LandingR` and `LandingPos`,
 * written by the parachute descent, choose whether a step follows the navigation mesh, steers
 * freely or is pulled to the landing point.
 */
#include "Fighters/Companions/G_CharacterInput.h"

#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Platform/Screen.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Weapon.h"
#include "UI/Framework/UI_InputModule.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Framework/UI_TouchOn.h"
#include "UI/Hud/UI_Level.h"

using TAVO_Data::BuildControl;
using TAVO_Data::Data_Build;

namespace {

constexpr int kLeftButton = 0;
constexpr int kRightButton = 1;

}  // namespace

void G_CharacterInput::Describe(Schema<G_CharacterInput>& schema) {
    schema.Field("moveActive", &G_CharacterInput::moveActive);
    schema.Field("aimActive", &G_CharacterInput::aimActive);
    schema.Field("aimSide", &G_CharacterInput::aimSide);
}

void G_CharacterInput::OnFirstFrame() {
    mState = GetComponent<G_CharacterState>();
    uiInputModule = Scene::FindComponent<UI_InputModule>();
    Control_KeyMouse_Init();
    LandingR = 1;
}

void G_CharacterInput::Control_KeyMouse_Init() {
    if (!Data_Build::Instance().CheakControl(BuildControl::KeyMouse)) return;
    // Pointer aim is measured from this point, so the fighter is taken to stand at the middle of
    // the screen.
    sceenMid = Vector2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) * 0.5f;
}

void G_CharacterInput::OnFrame() {
    if (!mState) return;
    G_CharacterState& state = *mState;
    // Tested before the owner check, so that the outputs of fighters controlled elsewhere are
    // zeroed too.
    if (!state.IsInit || !state.IsMoveState()) {
        state.MoveSpeedReal = 0;
        state.CurrentDir = {};
        return;
    }
    if (state.Identity != NetIdentity::owner) return;
    Reset_Input();
    // Later schemes add to or override what earlier ones set.
    const Data_Build& build = Data_Build::Instance();
    if (build.CheakControl(BuildControl::KeyMouse)) Control_KeyMouse();
    if (build.CheakControl(BuildControl::Handle)) Control_Handle();
    if (build.CheakControl(BuildControl::Touch)) Control_Touch();
    Move_Step();
    Aim_Step();
    Fire_Dispatch();
}

void G_CharacterInput::Reset_Input() {
    dirMove = {};
    dirAim = {};
    fire = FireState::wait;
}

// Keyboard and mouse

void G_CharacterInput::Control_KeyMouse() {
    dirMove = {Input::Axis("Horizontal"), Input::Axis("Vertical")};
    // Movement is read in any moving state, but the pointer and all the keys below, the roll
    // included, need a state that allows firing.
    if (!mState->IsFireState()) return;
    const bool onUI = uiInputModule && uiInputModule->UI_IsFocused();
    if (!onUI) {
        // `mouseIsIn` is set only by a hold seen off the HUD, so a press that starts on a HUD
        // element fires nothing while the pointer stays there.
        Control_KeyMouse_Pointer();
    } else if (mouseIsIn) {
        // The held aim has been dragged onto the HUD: it is cancelled, and a release there is a tap.
        mState->CurrentAimPos = {BuildControl::KeyMouse, {}};
        fire = FireState::stayNo;
        if (Input::ButtonReleased(kLeftButton)) {
            fire = FireState::Auto;
            mouseStayNo = false;
            mouseIsIn = false;
        }
    }
    Control_KeyMouse_Keys();
}

void G_CharacterInput::Control_KeyMouse_Pointer() {
    dirAim = Input::PointerPosition() - sceenMid;
    // Pixels become world units: a pointer 100 pixels right of the middle gives an aim point 3
    // units along world x.
    mState->CurrentAimPos = {BuildControl::KeyMouse, OnGround(dirAim) * kMouseAimScale};
    if (Input::ButtonReleased(kLeftButton)) {
        // The release counts as a release even after the right button cancelled the hold's aim.
        fire = FireState::up;
        mouseStayNo = false;
        mouseIsIn = false;
    } else if (Input::ButtonHeld(kLeftButton)) {
        if (!mouseStayNo) {
            mouseIsIn = true;
            fire = FireState::staySide;
        } else {
            fire = FireState::stayNo;
        }
    }
    // Only a hold can be cancelled: a right click on its own would leave the next hold unaimed.
    if (Input::ButtonPressed(kRightButton) && Input::ButtonHeld(kLeftButton)) {
        // Stays set until the left button is released, so the rest of this hold reports `stayNo`
        // even though the right button is let go.
        mouseStayNo = true;
        fire = FireState::stayNo;
    }
}

void G_CharacterInput::Control_KeyMouse_Keys() {
    G_CharacterState& state = *mState;
    if (Input::KeyPressed(Key::space)) state.Roll_Start();
    const Ref<G_CharacterPack> pack = state.mPack;
    if (!pack) return;
    // When several digits go down in one frame the lowest wins, so 1 and 2 together select slot 0
    // and just one switch is made.
    const bool one = Input::KeyPressed(Key::digit1);
    const bool two = Input::KeyPressed(Key::digit2);
    if (one) pack->SetWeaponActive(0);
    if (two && !one) pack->SetWeaponActive(1);
    if (Input::KeyPressed(Key::digit3) && !one && !two) pack->SetWeaponActive(2);
    if (Input::KeyPressed(Key::q)) {
        if (const Ref<G_Item_Weapon> weapon = pack->GetWeaponActive()) weapon->BulletUpload();
    }
    if (Input::KeyPressed(Key::e)) pack->Armor_CheakAndPick();
    if (Input::KeyPressed(Key::r)) pack->Blood_Use(true);
    if (Input::KeyReleased(Key::r)) pack->Blood_Use(false);
}

// Gamepad

void G_CharacterInput::Control_Handle() {
    // The gamepad scheme is deliberately empty: a control map that enables it moves, aims and fires nothing, and
    // leaves what the keyboard set for the touch scheme to add to.
}

// Touch

void G_CharacterInput::Control_Touch() {
    const Ref<UI_Level> hud = mState->mLvMgr ? mState->mLvMgr->UILevel() : nullptr;
    if (!hud) return;
    if (const Ref<UI_Input_DirFree> move = hud->dirMove; move && Length(move->dir) >= moveActive) {
        // Past the dead zone the stick gives direction only, not speed. Adding it to the
        // keyboard's direction can't make the fighter faster, because the move step normalizes the
        // sum.
        dirMove += Normalized(move->dir);
    }
    if (const Ref<UI_Input_DirFree> aim = hud->dirAim) Control_TouchAim(*hud, *aim);
    // Placed after the aim handling, so a release made in a state that can't fire is still
    // consumed and doesn't go off later.
    if (!mState->IsFireState()) fire = FireState::wait;
}

void G_CharacterInput::Control_TouchAim(UI_Level& hud, UI_Input_DirFree& aim) {
    const float travel = Length(aim.dir);
    if (travel >= aimActive) {
        // Rescales the travel beyond the dead zone to start at 0. With the default 0.2, a travel
        // of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, which is `stay`; the default `aimSide` of 0.8 is
        // reached at a travel of 0.84.
        dirAim = Normalized(aim.dir) * ((travel - aimActive) / (1 - aimActive));
        mState->CurrentAimPos = {BuildControl::Touch, OnGround(dirAim)};
    }
    const bool overCancel = hud.ui_aimNo && hud.ui_aimNo->IsOn();
    if (aim.touch == TouchState::up) {
        // The release is consumed here.
        dirAim = aim.upDir;
        aim.touch = TouchState::wait;
        aim.upDir = {};
        // The release is compared by its raw travel, not the rescaled one: with the default 0.2,
        // letting go at 0.15 is a tap, and so is letting go over the cancel area.
        fire = Length(dirAim) > aimActive && !overCancel ? FireState::up : FireState::Auto;
    } else if (aim.touch == TouchState::stay) {
        if (!IsZero(dirAim) && !overCancel) {
            fire = Length(dirAim) < aimSide ? FireState::stay : FireState::staySide;
        } else {
            fire = FireState::stayNo;
        }
    }
}

// What the inputs do

void G_CharacterInput::Move_Step() {
    G_CharacterState& state = *mState;
    dirMove = Normalized(dirMove);
    // A roll without move input still travels, along the model's facing, or the fighter's own when
    // there is no model.
    if (IsZero(dirMove) && state.IsRoll) {
        const Ref<Object> model = state.mModel ? state.mModel->tf_model : nullptr;
        const Vector3 facing = model ? model->Forward() : Owner().Forward();
        dirMove = Normalized(Vector2(facing.x, facing.z));
    }
    const Vector2 step = dirMove * state.MoveSpeed * Time::Delta();
    const Vector3 position = Owner().Position();
    const Vector3 target{position.x + step.x, 0, position.z + step.y};
    // The three ranges of `LandingR` are exclusive: 1 walks on the mesh, below 0.8 steers in the
    // air, and the rest is the pull, in which move input has no effect.
    if (LandingR >= 1) {
        Move_OnGround(target);
    } else if (LandingR < kLandingPull) {
        // Free steering in the air.
        Owner().SetPosition(WithY(target, position.y));
        state.CurrentDir = OnGround(dirMove);
    } else {
        // The last fifth of the descent pulls to the landing point; the height is the descent's.
        Owner().SetPosition(Lerp(position, LandingPos, (LandingR - kLandingPull) / (1 - kLandingPull)));
    }
}

void G_CharacterInput::Move_OnGround(Vector3 target) {
    G_CharacterState& state = *mState;
    const std::optional<NavHit> hit = NavMesh::Sample(target, kNavSampleRadius);
    // With no mesh within reach of the target the fighter stays where it is, and the direction and
    // speed of the last successful step remain.
    if (!hit) return;
    state.NavHit = *hit;
    const Vector3 position = Owner().Position();
    const Vector3 dir = Normalized(Flat(hit->position - position));
    // The forest factor scales only the speed that the animator and the network see, not the step.
    float speed = glm::dot(dir, Normalized(OnGround(dirMove))) * state.MoveSpeed;
    if (state.Area == CharArea::tree && state.mHomeSkill) speed *= state.mHomeSkill->home4_inTree;
    state.MoveSpeedReal = speed;
    state.CurrentDir = dir;
    // A jump keeps its own height and takes the unsnapped target, though a mesh point near that
    // target is still required; otherwise the fighter is placed on the mesh point itself.
    Owner().SetPosition(state.State == CharState::jump ? WithY(target, position.y) : hit->position);
}

void G_CharacterInput::Aim_Step() {
    G_CharacterState& state = *mState;
    // Dropping the aim during a jump sends it to the branch below, where it follows the movement,
    // as it does in a roll.
    dirAim = state.State == CharState::jump ? Vector2() : Normalized(dirAim);
    if (!IsZero(dirAim) && !state.IsRoll) {
        state.CurrentAim = OnGround(dirAim);
    } else if (!IsZero(state.CurrentDir)) {
        // The aim vector moves in a straight line by at most 5 units per second, so a full
        // reversal of a unit aim, a distance of 2, takes 0.4 seconds.
        state.CurrentAim = MoveTowards(state.CurrentAim, state.CurrentDir, kAimTurnRate * Time::Delta());
    }
}

void G_CharacterInput::Fire_Dispatch() {
    G_CharacterState& state = *mState;
    switch (fire) {
        case FireState::wait:
            break;
        case FireState::stay:
            state.FireStay(true, false);
            break;
        case FireState::staySide:
            state.FireStay(true, true);
            break;
        case FireState::stayNo:
            state.FireStay(false, false);
            break;
        // The shot is requested before `FireUp` reports the end of the hold; the automatic case
        // keeps the same order.
        case FireState::up:
            state.FireOnce();
            state.FireUp();
            break;
        case FireState::Auto:
            state.FireAuto();
            state.FireUp();
            break;
    }
}
