// The scene camera's zoom.

#include "Level/G_LevelMgr.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"

namespace {

/// Orthographic sizes and ease times of the aiming zoom.
constexpr float kFarSize = 20;
constexpr float kFarSeconds = 0.2f;
constexpr float kNearSize = 13.5f;
constexpr float kNearSeconds = 0.7f;

}  // namespace

void G_LevelMgr::CameraFar(bool far) {
    if (!SceneCam) return;
    if (far) {
        SetCameraSize(kFarSize, kFarSeconds);
    } else {
        SetCameraSize(kNearSize, kNearSeconds);
    }
}

// The ease starts from the size the camera has now, so a call in the middle of another zoom goes
// on without a jump. SwitchT must be above zero, because CameraZoom_Update returns before setting
// a size otherwise.
void G_LevelMgr::SetCameraSize(float TarSize, float SwitchT) {
    if (!SceneCam) return;
    LastCameraSize = SceneCam->OrthographicSize();
    CurrentCamSizeCT = 0;
    TarCameraSize = TarSize;
    CamSizeSwitchCT = SwitchT;
}

void G_LevelMgr::CameraZoom_Update() {
    if (!SceneCam || CamSizeSwitchCT <= CurrentCamSizeCT) return;
    CurrentCamSizeCT += Time::Delta();
    // The cap makes the last step land exactly on the target. From 13.5 to 20 in 0.2 s, t is 0.5
    // after 0.1 s and the size is 16.75.
    const float t = std::min(1.0f, CurrentCamSizeCT / CamSizeSwitchCT);
    SceneCam->SetOrthographicSize(Lerp(LastCameraSize, TarCameraSize, t));
}
