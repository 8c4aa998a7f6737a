#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Data/Options/Data_Option.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/RenderTexture.h"
#include "Level/G_LevelMgr.h"
#include "UI/Hud/UI_Level.h"

namespace {

constexpr int kFighterLayer = 8;
/// The layers that the view light lights: 9, 10 and 11.
constexpr LayerMask kLitLayers = 3584;
constexpr int kDetailLayer = 17;
constexpr int kNoBlockMapLayerA = 18;
constexpr int kNoBlockMapLayerB = 19;
/// What is not lit reads black in the lighting texture, which the composition takes for out of sight.
const Color kUnlit{0, 0, 0, 1};

LayerMask With(LayerMask mask, int layer, bool on) {
    return on ? mask | LayerBit(layer) : mask & ~LayerBit(layer);
}

}  // namespace

void G_CameraRenderCtrl::Passes_Init() {
    if (!CurrentCam) return;
    CurrentCam->BeforeRender().Add({this, [this] { BeforeRender(); }});
    CurrentCam->AfterRender().Add({this, [this] { AfterRender(); }});
    // The composition and the head displays need no lights: without them those renders draw no shadow of their own.
    for (const Ref<Camera>& unlit : {FxCam, HeadCam}) {
        if (!unlit) continue;
        unlit->BeforeRender().Add({this, [this] { SetSceneLightsOn(false); }});
        unlit->AfterRender().Add({this, [this] { SetSceneLightsOn(true); }});
    }
    sceneBackground_ = CurrentCam->BackgroundColor();
    sceneClear_ = static_cast<int>(CurrentCam->GetClearFlags());
    if (SkyLight) skyMask_ = SkyLight->CullingMask();
    SetViewLightOn(false);
}

bool G_CameraRenderCtrl::PassesStopped() {
    if (!pLvMgr) return false;
    const Ref<UI_Level> hud = pLvMgr->UILevel();
    return hud && hud->realOver;
}

void G_CameraRenderCtrl::BeforeRender() {
    if (PassesStopped()) {
        // The composition keeps showing the last frame under the result panel.
        CurrentCam->SetCullingMask(0);
        CurrentCam->SetClearFlags(Camera::ClearFlags::nothing);
        return;
    }
    CurrentCam->SetClearFlags(static_cast<Camera::ClearFlags>(sceneClear_));
    HideFightersOutOfSight();
    ScenePass();
    ShowHiddenFighters();
    LightingPass();
    if (RMap) BlockMapPass();
    SetMapViewTexOffset();
}

void G_CameraRenderCtrl::AfterRender() {
    CurrentCam->SetBackgroundColor(sceneBackground_);
    SetSceneLightsOn(true);
    SetViewLightOn(false);
    if (SkyLight) SkyLight->SetCullingMask(skyMask_);
    // Between frames the camera looks as the game expects of the main camera: into the scene texture, which has the
    // screen's size, so that its projection of points gives screen pixels.
    if (PassesStopped()) return;
    CurrentCam->SetTargetTexture(SceneDiffRT);
    CurrentCam->SetCullingMask(defaultLayer);
}

void G_CameraRenderCtrl::ScenePass() {
    SetViewLightOn(false);
    RenderInto(SceneDiffRT, defaultLayer, false);
    if (pLvMgr && pLvMgr->MainPlayer) LastPlayerPos = pLvMgr->MainPlayer->Position();
}

void G_CameraRenderCtrl::LightingPass() {
    SetViewLightOn(true);
    SetSceneLightsOn(false);
    CurrentCam->SetBackgroundColor(kUnlit);
    const LayerMask mask = With(kLitLayers, kFighterLayer, RenderPlayerOnMapView);
    RenderInto(SceneViewRT, mask, !RMap);
    if (!RMap) return;  // the camera's own render draws it; the colour comes back after it
    CurrentCam->SetBackgroundColor(sceneBackground_);
    SetSceneLightsOn(true);
    SetViewLightOn(false);
}

void G_CameraRenderCtrl::BlockMapPass() {
    SetViewLightOn(false);
    LastMarkPos = LastPlayerPos;
    LayerMask mask = With(defaultLayer, kFighterLayer, RenderPlayerOnMapView);
    if (TAVO_Data::Data_Option::Instance().quality != TAVO_Data::Data_Option::Quality::high) {
        mask = With(mask, kDetailLayer, false);
    }
    mask = With(With(mask, kNoBlockMapLayerA, false), kNoBlockMapLayerB, false);
    RenderInto(MapViewRT, mask, true);
}

void G_CameraRenderCtrl::RenderInto(const std::shared_ptr<RenderTexture>& target, LayerMask mask, bool last) {
    CurrentCam->SetTargetTexture(target);
    CurrentCam->SetCullingMask(mask);
    // Only what the pass draws casts the sun's shadows: a fighter left out of the block map must leave no shadow in
    // it either. Passes with like masks share one shadow map.
    if (SkyLight) SkyLight->SetCullingMask(skyMask_ & mask);
    // Inside the camera's own render a render draws at once; the last pass is the camera's own render.
    if (!last) CurrentCam->Render();
}

void G_CameraRenderCtrl::SetViewLightOn(bool on) {
    if (ViewLight && ViewLight->IsEnabled() != on) ViewLight->SetEnabled(on);
}

void G_CameraRenderCtrl::SetSceneLightsOn(bool on) {
    if (!on) {
        if (lightsOff_) return;
        savedAmbient_ = Ambient::Intensity();
        Ambient::SetIntensity(0);
        skyWasOn_ = SkyLight && SkyLight->IsEnabled();
        if (skyWasOn_) SkyLight->SetEnabled(false);
        lightsOff_ = true;
        return;
    }
    if (!lightsOff_) return;
    Ambient::SetIntensity(savedAmbient_);
    if (skyWasOn_ && SkyLight) SkyLight->SetEnabled(true);
    lightsOff_ = false;
}
