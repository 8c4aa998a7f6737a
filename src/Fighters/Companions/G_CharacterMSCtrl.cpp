/*
 * Runs the shot's timer in the frame step and turns the hull and turret in the late step, from the
 * movement and aim that the fighter holds by then. Both turns share one helper, which limits the
 * angle per frame. Without mState nothing turns, but the button still plays the shot.
 */
#include "Fighters/Companions/G_CharacterMSCtrl.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Fighters/G_CharacterState.h"

namespace {

constexpr int kLeftButton = 0;

}  // namespace

void G_CharacterMSCtrl::Describe(Schema<G_CharacterMSCtrl>& schema) {
    schema.Field("TurretTrans", &G_CharacterMSCtrl::TurretTrans);
    schema.Field("MoveTurnSp", &G_CharacterMSCtrl::MoveTurnSp);
    schema.Field("TurretTurnSp", &G_CharacterMSCtrl::TurretTurnSp);
    schema.Field("mAnim", &G_CharacterMSCtrl::mAnim);
}

void G_CharacterMSCtrl::OnFrame() {
    if (FireCT > 0) {
        FireCT -= Time::Delta();
        if (FireCT <= 0) {
            OnFire = false;
            if (mAnim) mAnim->SetBool("bFire", false);
        }
    }
    // The countdown comes first, so a release in the frame where a shot ends already starts the
    // next; a release during a shot is dropped.
    if (Input::ButtonReleased(kLeftButton) && !OnFire) {
        OnFire = true;
        if (mAnim) mAnim->SetBool("bFire", true);
        FireCT = kFireSeconds;
    }
}

void G_CharacterMSCtrl::OnLateFrame() {
    if (!mState) return;
    const float dt = Time::Delta();
    const Vector3 move = Flat(mState->CurrentDir);
    if (!IsZero(move)) TurnTowards(Owner(), move, MoveTurnSp, dt);
    const Vector3 aim = -Flat(mState->CurrentAim);
    if (TurretTrans && !IsZero(aim)) TurnTowards(*TurretTrans, aim, TurretTurnSp, dt);
    if (mAnim) mAnim->SetFloat("Speed", mState->MoveSpeedReal);
}

void G_CharacterMSCtrl::TurnTowards(Object& part, Vector3 direction, float rate, float dt) {
    const Vector3 forward = part.Forward();
    // The tolerance is in radians: below about 4.9 degrees the part stays as it is.
    if (AngleBetween(forward, direction) * kDegToRad <= kTurnTolerance) return;
    // At 2 rad/s and a 0.02 s frame the step is 0.04 rad, about 2.3 degrees.
    part.SetRotation(LookRotation(RotateTowards(forward, direction, rate * dt * kRadToDeg)));
}
