/*
 * Steps a purely visual bullet towards a goal once a frame. Either Init chooses the mode and the
 * goal, then passes through InitReal, which lets OnFrame start working. Arrive puts the mode back
 * to wait, so later frames neither move the bullet nor let it arrive again while the release
 * routine runs.
 */
#include "Level/Projectiles/G_Bullet_Fly.h"

#include "Data/Address/Data_Address.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;

namespace {

constexpr float kPosArriveDistance = 0.5f;
constexpr float kChaseArriveDistance = 1;
/// The tracer stays a moment after it arrives, so its last frame is seen.
constexpr float kReleaseSeconds = 0.01f;
constexpr float kHitEffectSize = 1;

}  // namespace

void G_Bullet_Fly::Describe(Schema<G_Bullet_Fly>& schema) {
    schema.Field("flySpeed", &G_Bullet_Fly::flySpeed);
}

void G_Bullet_Fly::Init(Ref<Object> target, const BulletInfo& info, float high, float speed, bool exp) {
    flyTf = target;
    flyHigh = high;
    mode = FlyMode::chart;
    InitReal(info, speed, exp);
}

void G_Bullet_Fly::Init(Vector3 position, const BulletInfo& info, float speed, bool exp) {
    flyPos = position;
    mode = FlyMode::pos;
    Owner().LookAt(flyPos);
    InitReal(info, speed, exp);
}

// Called on its own on a fresh bullet it starts no flight: the mode is still wait, and OnFrame
// returns.
void G_Bullet_Fly::InitReal(const BulletInfo& info, float speed, bool exp) {
    bInfo = info;
    flySpeed = speed;
    showExp = exp;
    isInit = true;
}

// Static, so that G_Bullet_FlyMulti can show its pellets' hits without a tracer. An empty sound or
// effect name skips just that half.
void G_Bullet_Fly::ShowHit(const BulletInfo& info, Vector3 point) {
    if (!info.audioDestory.empty()) SoundManager::Instance().PlayLevelInPool(point, info.audioDestory);
    if (!info.efxDestory.empty()) Data_Address::CreateObj(info.efxDestory, point, Quaternion(), {}, kHitEffectSize);
}

void G_Bullet_Fly::OnFrame() {
    if (!isInit || mode == FlyMode::wait) return;
    Vector3 goal = flyPos;
    float arriveDistance = kPosArriveDistance;
    if (mode == FlyMode::chart) {
        // A target that is gone leaves the tracer to finish at its last known point.
        if (flyTf) flyPos = flyTf->Position() + Vector3(0, flyHigh, 0);
        goal = flyPos;
        arriveDistance = kChaseArriveDistance;
        Owner().LookAt(goal);
    }
    // At speed 40 and a 0.02 s frame the step is 0.8. MoveTowards stops at the goal, so a long
    // frame can't carry the bullet past it.
    const Vector3 next = MoveTowards(Owner().Position(), goal, flySpeed * Time::Delta());
    Owner().SetPosition(next);
    if (Distance(next, goal) <= arriveDistance) Arrive();
}

void G_Bullet_Fly::Arrive() {
    mode = FlyMode::wait;
    if (showExp) ShowHit(bInfo, Owner().Position());
    StartRoutine(ReleaseDelay());
}

Routine G_Bullet_Fly::ReleaseDelay() {
    co_await Seconds(kReleaseSeconds);
    Data_Address::DestroyObj(Owner());
    StopAllRoutines();
}
