#include "Level/Camera/G_CameraCtrl.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Level/G_LevelMgr.h"

#include <cmath>

namespace {

/// A shake is one turn of a sine: this many degrees a second, so about 0.17 s.
constexpr float kShakeDegreesPerSecond = 2080;
constexpr float kFullTurn = 360;
/// The sideways swing is this share of the strength asked for, up to the limit.
constexpr float kShakeShare = 0.1f;
constexpr float kShakeLimit = 1.25f;

}  // namespace

void G_CameraCtrl::Describe(Schema<G_CameraCtrl>& schema) {
    schema.Field("DefaultOffset", &G_CameraCtrl::DefaultOffset);
}

G_CameraCtrl::G_CameraCtrl() = default;
G_CameraCtrl::~G_CameraCtrl() = default;

void G_CameraCtrl::OnCreate() {
    if (const Ref<Object> level = Scene::FindWithTag("LevelMgr")) pLvMgr = level->GetComponent<G_LevelMgr>();
}

void G_CameraCtrl::OnFirstFrame() {
    RelateCam = GetComponent<Camera>();
}

void G_CameraCtrl::ShakeCamera(float vIn) {
    InShake = true;
    ShakeOffset = std::min(vIn * kShakeShare, kShakeLimit);
}

void G_CameraCtrl::OnLateFrame() {
    if (!pLvMgr || !pLvMgr->MainPlayer) return;
    Owner().SetPosition(pLvMgr->MainPlayer->Position() + DefaultOffset);
    Shake_Update();
}

void G_CameraCtrl::Shake_Update() {
    if (!InShake) return;
    DefaultOffset.x = ShakeOffset * std::sin(RotAngle * kDegToRad);
    RotAngle += kShakeDegreesPerSecond * Time::Delta();
    if (RotAngle < kFullTurn) return;
    DefaultOffset.x = 0;
    InShake = false;
    RotAngle = 0;
}
