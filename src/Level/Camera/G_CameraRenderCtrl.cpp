/*
 * Prepares the scene's rendering at creation and runs its per-frame upkeep. Creation settles the
 * camera mask and the lights, fits the panel to the screen's ratio, sizes the pass textures and
 * then sets up the passes. The depth texture waits for the first frame, since it takes its size
 * from the scene texture. From then on each frame updates the view light, the frame-rate check and
 * the dialog in turn.
 */
#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderTexture.h"
#include "Level/G_LevelMgr.h"

namespace {

/// The panel is a plane 10 units across, which the effect camera's orthographic size of half its height fills.
constexpr float kPanelHalfSize = 5;
constexpr int kDepthBits = 16;
/// The frame rate is judged over this long after landing.
constexpr float kCheckSeconds = 10;

}  // namespace

// SceneDiffRT, SceneViewRT, MapViewRT and DepthRT are left out, because they are made at run time,
// and so is SkyLightColor_Night, which is read from the sky light at creation.
void G_CameraRenderCtrl::Describe(Schema<G_CameraRenderCtrl>& schema) {
    schema.Field("CurrentCam", &G_CameraRenderCtrl::CurrentCam);
    schema.Field("FxCam", &G_CameraRenderCtrl::FxCam);
    schema.Field("DepthCam", &G_CameraRenderCtrl::DepthCam);
    schema.Field("HeadCam", &G_CameraRenderCtrl::HeadCam);
    schema.Field("SceneBWRT", &G_CameraRenderCtrl::SceneBWRT);
    schema.Field("GaussianBlurRT1", &G_CameraRenderCtrl::GaussianBlurRT1);
    schema.Field("GaussianBlurRT2", &G_CameraRenderCtrl::GaussianBlurRT2);
    schema.Field("GreySceneRT1", &G_CameraRenderCtrl::GreySceneRT1);
    schema.Field("GreySceneRT2", &G_CameraRenderCtrl::GreySceneRT2);
    schema.Field("BrightRT1", &G_CameraRenderCtrl::BrightRT1);
    schema.Field("BrightRT2", &G_CameraRenderCtrl::BrightRT2);
    schema.Field("SceneBrightPass", &G_CameraRenderCtrl::SceneBrightPass);
    schema.Field("HDR_RT", &G_CameraRenderCtrl::HDR_RT);
    schema.Field("CombineFinal", &G_CameraRenderCtrl::CombineFinal);
    schema.Field("BlurFX", &G_CameraRenderCtrl::BlurFX);
    schema.Field("HDRScene", &G_CameraRenderCtrl::HDRScene);
    schema.Field("GreyScene", &G_CameraRenderCtrl::GreyScene);
    schema.Field("BrightPass", &G_CameraRenderCtrl::BrightPass);
    schema.Field("DepthFog", &G_CameraRenderCtrl::DepthFog);
    schema.Field("RenderPanel", &G_CameraRenderCtrl::RenderPanel);
    schema.Field("ViewLight", &G_CameraRenderCtrl::ViewLight);
    schema.Field("SkyLight", &G_CameraRenderCtrl::SkyLight);
    schema.Field("SkyLightColor_Dawn", &G_CameraRenderCtrl::SkyLightColor_Dawn);
    schema.Field("IsDawn", &G_CameraRenderCtrl::IsDawn);
    schema.Field("TrackPlayer", &G_CameraRenderCtrl::TrackPlayer);
    schema.Field("ViewLightOffset", &G_CameraRenderCtrl::ViewLightOffset);
    schema.Field("ViewLightOffset_Spot", &G_CameraRenderCtrl::ViewLightOffset_Spot);
}

G_CameraRenderCtrl::G_CameraRenderCtrl() = default;
G_CameraRenderCtrl::~G_CameraRenderCtrl() = default;

void G_CameraRenderCtrl::OnCreate() {
    // Taken here, before the passes are set up, so that it holds the mask the scene gave the
    // camera.
    if (CurrentCam) defaultLayer = CurrentCam->CullingMask();
    if (!ViewLight) {
        if (const Ref<Object> tagged = Scene::FindWithTag("ViewLight")) ViewLight = tagged->GetComponent<Light>();
    }
    LightViewObjs = Scene::FindAllWithTag("ViewLight");
    if (!SkyLight) {
        // The lighting pass must turn the sun off, so a scene that names none has its first directional light taken.
        SkyLight = Scene::FindComponentIf([](Component& c) {
                       const auto* light = dynamic_cast<Light*>(&c);
                       return light && light->GetType() == Light::Type::directional;
                   }).As<Light>();
    }
    // The night colour is whatever the light has at creation, so a change of its colour before
    // this point becomes the night colour.
    if (SkyLight) SkyLightColor_Night = SkyLight->GetColor();
    ViewLightMode = 0;
    CheckFPS = true;
    CheckFPST = kCheckSeconds;
    nCheckFPS = 0;
    bHDR = false;
    bVFog = false;

    const float ratio = ScreenRatioNow();
    if (RenderPanel) {
        Object& panel = RenderPanel->Owner();
        const Vector3 scale = panel.LocalScale();
        // Width stays and depth becomes width / ratio, so the panel has the screen's shape. With
        // scale.x = 3.2 and a ratio of 1.6 the depth scale is 2, the panel is 32 by 20 units, and
        // the camera's half height is 5 * 3.2 / 1.6 = 10.
        panel.SetLocalScale({scale.x, scale.y, scale.x / ratio});
        if (CombineFinal) RenderPanel->SetSharedMaterial(CombineFinal);
        if (FxCam) FxCam->SetOrthographicSize(kPanelHalfSize * scale.x / ratio);
    }
    if (FxCam) fxMask_ = FxCam->CullingMask();
    SetRenderQuality(ratio);
    Passes_Init();
    if (const Ref<Object> level = Scene::FindWithTag("LevelMgr")) pLvMgr = level->GetComponent<G_LevelMgr>();
}

void G_CameraRenderCtrl::OnFirstFrame() {
    if (DepthCam) {
        // Without a scene texture the depth texture is a square of UsingRTWeight.
        const Vector2Int size = SceneDiffRT ? SceneDiffRT->Size() : Vector2Int(UsingRTWeight, UsingRTWeight);
        DepthRT = std::make_shared<RenderTexture>(size, kDepthBits, RenderTexture::Format::depth);
        DepthCam->SetTargetTexture(DepthRT);
        DepthCam->Render();
    }
    RMap = true;
}

void G_CameraRenderCtrl::OnFrame() {
    // The key is read before ViewLight_Update, so that the update runs after the switch within the
    // same frame.
    if (Input::KeyPressed(Key::f2)) SwitchViewLightMode(-1);
    ViewLight_Update();
    CheckFPS_Update();
    Dialog_Update();
}
