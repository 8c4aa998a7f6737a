/*
 * Controls the light that stands for the local player's view, the day and night lighting, and the
 * sliding of the block map. As a point light it is moved after the player by ViewLight_Update; as
 * a spot it hangs on the tracked object as a child and needs no update.
 */
#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Level/G_LevelMgr.h"

namespace {

constexpr int kPointMode = 0;
constexpr int kSpotMode = 1;
constexpr float kPointRange = 70;
constexpr float kSpotRange = 50;
constexpr float kSpotAngle = 120;
constexpr float kSpotPitch = 35;
constexpr float kDawnAmbient = 1.275f;
constexpr float kNightAmbient = 1;
/// The block map's offset: the ground's depth on screen per unit of z, seen at 60 degrees from above.
constexpr float kSin60 = 0.8660254f;

}  // namespace

void G_CameraRenderCtrl::ViewLight_Update() {
    if (!ViewLight || ViewLightMode != kPointMode || !pLvMgr || !pLvMgr->MainPlayer) return;
    ViewLight->Owner().SetPosition(pLvMgr->MainPlayer->Position() + ViewLightOffset);
}

void G_CameraRenderCtrl::SwitchViewLightMode(int mode) {
    // -1 steps to the other mode: 0 becomes 1, and 1 becomes 2, which the next line turns back
    // into 0, as it does any unknown mode.
    ViewLightMode = mode == -1 ? ViewLightMode + 1 : mode;
    if (ViewLightMode != kSpotMode) ViewLightMode = kPointMode;
    if (!ViewLight) return;
    Object& light = ViewLight->Owner();
    if (ViewLightMode == kPointMode) {
        ViewLight->SetType(Light::Type::point);
        ViewLight->SetRange(kPointRange);
        light.SetParent({}, Object::Keep::worldPose);
        light.SetRotation(Quaternion());
        return;
    }
    ViewLight->SetType(Light::Type::spot);
    ViewLight->SetSpotAngle(kSpotAngle);
    ViewLight->SetRange(kSpotRange);
    Ref<Object> track = TrackPlayer;
    if (!track && pLvMgr) track = pLvMgr->MainPlayer;
    light.SetParent(track, Object::Keep::worldPose);
    // Set after the parent, since both values are relative to it and replace the world pose just
    // kept.
    light.SetLocalPosition(ViewLightOffset_Spot);
    light.SetLocalRotation(Euler(kSpotPitch, 0, 0));
}

void G_CameraRenderCtrl::SwitchLightMode(bool toDawn) {
    IsDawn = toDawn;
    for (const Ref<Object>& object : LightViewObjs) {
        if (object) object->SetActive(!toDawn);
    }
    // Call this while the scene lights are on: SetSceneLightsOn(true) puts back the intensity
    // saved at switch-off and would undo a change made between.
    Ambient::SetIntensity(toDawn ? kDawnAmbient : kNightAmbient);
    if (SkyLight) SkyLight->SetColor(toDawn ? SkyLightColor_Dawn : SkyLightColor_Night);
}

void G_CameraRenderCtrl::SetMapViewTexOffset() {
    if (!CombineFinal || !CurrentCam || !pLvMgr || !pLvMgr->MainPlayer) return;
    const Vector3 moved = pLvMgr->MainPlayer->Position() - LastMarkPos;
    const float size = CurrentCam->OrthographicSize();
    if (size <= 0) return;
    const float aspect = CurrentCam->Aspect();
    // The player's move since the block map was drawn, as a share of the view, which is 2 * size
    // high. With size 10 and aspect 1.6, a move of 3.2 in x gives 3.2 / 32 = 0.1.
    CombineFinal->SetTextureOffset("_BlockTex", {moved.x / (size * aspect * 2), moved.z * kSin60 / (2 * size)});
}
