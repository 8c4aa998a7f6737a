#include "Level/Projectiles/G_Bomb_Fly.h"

#include "Data/Address/Data_Address.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"

namespace {

/// Within this ground distance of its target the bomb has landed.
constexpr float kLandDistance = 0.1f;
constexpr float kSpinDegreesPerSecond = 500;
/// The arc's height factor at mid-flight: the base, and what a throw of the full range adds.
constexpr float kArcBase = 3;
constexpr float kArcPerRange = 2;
constexpr float kArcKeyTime = 0.5f;
constexpr int kArcKey = 1;

}  // namespace

void G_Bomb_Fly::Describe(Schema<G_Bomb_Fly>& schema) {
    schema.Field("curve", &G_Bomb_Fly::curve);
    schema.Field("flyYStart", &G_Bomb_Fly::flyYStart);
    schema.Field("flySpeed", &G_Bomb_Fly::flySpeed);
}

void G_Bomb_Fly::Init(Ref<G_CharacterState> thrower, int index, const TAVO_Data::BombInfo& info, Vector3 target,
                      float timeGo) {
    MState = thrower;
    bombIndex = index;
    bInfo = info;
    flyNow = Flat(Owner().Position());
    flyPos = Flat(target);
    flyYStart = Owner().Position().y;
    flyTimeAll = bInfo.flyTime;
    startTime = Time::Now() - timeGo;
    const float distance = Distance(flyNow, flyPos);
    // A throw of no time arrives at once.
    flySpeed = flyTimeAll > 0 ? distance / flyTimeAll : distance / kLandDistance;
    ArcCurve(distance);
    if (!bInfo.model.empty()) TAVO_Data::Data_Address::CreateObjToChild(bInfo.model, Owner(), {});
    flyNow = MoveTowards(flyNow, flyPos, flySpeed * timeGo);
    Place();
    isInit = true;
    isHit = false;
}

void G_Bomb_Fly::ArcCurve(float distance) {
    const float height = kArcBase + (bInfo.flyDis > 0 ? kArcPerRange * distance / bInfo.flyDis : 0);
    const Keyframe key{kArcKeyTime, height};
    const int moved = kArcKey < curve.KeyCount() ? curve.MoveKey(kArcKey, key) : curve.AddKey(key);
    curve.SmoothTangents(moved);
}

void G_Bomb_Fly::Place() {
    const float t = flyTimeAll > 0 ? Clamp01(static_cast<float>((Time::Now() - startTime) / flyTimeAll)) : 1;
    Owner().SetPosition({flyNow.x, flyYStart * curve(t), flyNow.z});
}

void G_Bomb_Fly::OnFrame() {
    if (!isInit || isHit) return;
    const float deltaTime = Time::Delta();
    flyNow = MoveTowards(flyNow, flyPos, flySpeed * deltaTime);
    Place();
    Owner().SetLocalRotation(Owner().LocalRotation() * AngleAxis(kSpinDegreesPerSecond * deltaTime, kRight));
    if (FlatDistance(flyNow, flyPos) > kLandDistance) return;
    isHit = true;
    // Without its thrower nobody plays the blast, and a bomb must not lie there for ever.
    if (MState) {
        MState->SetBombExp(bombIndex, Owner());
    } else {
        TAVO_Data::Data_Address::DestroyObj(Owner());
    }
}
