/*
 * Moves a projectile in a straight line and ends it with a single report. Init fixes the direction
 * and the end point; OnFrame tests the current position first and moves only if nothing was met;
 * Report sets isHit, which stops the work of later frames.
 */
#include "Level/Projectiles/G_Bullet_FlyCheck.h"

#include "Data/Address/Data_Address.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Hits/G_LevelCheak.h"

namespace {

/// What a rocket touches within this distance stops it.
constexpr float kTouchRadius = 1;
constexpr float kArriveDistance = 0.1f;

}  // namespace

void G_Bullet_FlyCheck::Describe(Schema<G_Bullet_FlyCheck>&) {}

void G_Bullet_FlyCheck::Init(Ref<G_CharacterState> shooter, int index, const TAVO_Data::BulletInfo& info, Vector3 end,
                             float timeGo) {
    MState = shooter;
    bIndex = index;
    bInfo = info;
    const Vector3 start = Owner().Position();
    // The end takes the start's height, which keeps dir level: an end at height 0 seen from a
    // start at 1.5 becomes 1.5.
    flyPos = WithY(end, start.y);
    dir = Normalized(flyPos - start);
    cheak_ = G_LevelCheak::Instance();
    Owner().SetPosition(MoveTowards(start, flyPos, bInfo.flySpeed * timeGo));
    isInit = true;
}

void G_Bullet_FlyCheck::OnFrame() {
    if (!isInit || isHit) return;
    const Vector3 position = Owner().Position();
    if (cheak_ && cheak_->Cheak_PanHit(position, dir, kTouchRadius, MState)) {
        Report(position);
        return;
    }
    const Vector3 next = MoveTowards(position, flyPos, bInfo.flySpeed * Time::Delta());
    Owner().SetPosition(next);
    // Reports the exact end rather than next, which may still be up to 0.1 short of it.
    if (Distance(next, flyPos) <= kArriveDistance) Report(flyPos);
}

void G_Bullet_FlyCheck::Report(Vector3 point) {
    isHit = true;
    // Without its shooter nobody plays the blast, and a rocket must not hang in the air.
    if (MState) {
        MState->SetBulletExp(bIndex, Owner(), point);
    } else {
        TAVO_Data::Data_Address::DestroyObj(Owner());
    }
}
