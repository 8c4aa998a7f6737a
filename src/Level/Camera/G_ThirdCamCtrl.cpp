/*
 * Hooks a pair of handlers onto its object's camera at the first frame, one that sets the lights
 * and the mask before a render and one that turns the lights back after it. The level manager
 * leads to the render control, whose flag decides whether fighters are drawn.
 */
#include "Level/Camera/G_ThirdCamCtrl.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"

namespace {

/// The layers that the view light lights: 9, 10 and 11.
constexpr LayerMask kLitLayers = 3584;
constexpr int kFighterLayer = 8;

}  // namespace

void G_ThirdCamCtrl::Describe(Schema<G_ThirdCamCtrl>& schema) {
    schema.Field("ViewLight", &G_ThirdCamCtrl::ViewLight);
    schema.Field("LightGroup", &G_ThirdCamCtrl::LightGroup);
}

void G_ThirdCamCtrl::OnFirstFrame() {
    CurrentCam = GetComponent<Camera>();
    if (const Ref<Object> level = Scene::FindWithTag("LevelMgr")) pLvMgr = level->GetComponent<G_LevelMgr>();
    if (!CurrentCam) return;
    CurrentCam->BeforeRender().Add({this, [this] { BeforeRender(); }});
    CurrentCam->AfterRender().Add({this, [this] { AfterRender(); }});
}

// The mask is chosen anew for each render, so a change of the flag shows at the next one. Layers 9
// to 11 are 512 + 1024 + 2048 = 3584; with the fighters' layer 8 the mask is 3840.
void G_ThirdCamCtrl::BeforeRender() {
    if (ViewLight) ViewLight->SetEnabled(true);
    if (LightGroup) LightGroup->SetActive(false);
    const Ref<G_CameraRenderCtrl> render = pLvMgr ? pLvMgr->CamRenderCtrl() : nullptr;
    const bool fighters = render && render->RenderPlayerOnMapView;
    CurrentCam->SetCullingMask(fighters ? kLitLayers | LayerBit(kFighterLayer) : kLitLayers);
}

void G_ThirdCamCtrl::AfterRender() {
    if (ViewLight) ViewLight->SetEnabled(false);
    if (LightGroup) LightGroup->SetActive(true);
}
