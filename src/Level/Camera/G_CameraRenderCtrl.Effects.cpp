/*
 * Makes the processed pictures that the composition can show: blurred grey and bright copies of
 * the scene, the HDR picture mixed from them, and the fog picture worked out from depth. An effect
 * is drawn either by a blit with its material or by FxCam rendering RenderPanel while the panel
 * wears that material. Results pass between the methods in member textures, so order matters: the
 * grey blur comes before the bright pass, and the depth render before the fog. EnableHDR and
 * EnableVFog choose which texture CombineFinal shows.
 */
#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderTexture.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

#include <glm/matrix.hpp>

namespace {

/// The layer of the composition's panel.
constexpr int kPanelLayer = 5;
/// What the blurs' effect camera sees while they run.
constexpr LayerMask kBlurMask = 256;
constexpr int kGreyEvery = 15;
constexpr int kBrightEvery = 10;
constexpr float kGreyRadius = 30;
constexpr float kGreyRadiusFine = 3;
constexpr float kBrightRadius = 10;
constexpr float kBrightRadiusFine = 1.5f;

}  // namespace

// Four steps bounce between two textures: down from `src` into `rt1`, across into `rt2`, then down
// and across once more, so the result ends in `rt2`. `src` may be `rt2` itself, as the first step
// has read it before the second overwrites it, but not `rt1`, which that step would read and write
// at once.
void G_CameraRenderCtrl::BlurSteps(const std::shared_ptr<RenderTexture>& src, float radius,
                                   const std::shared_ptr<RenderTexture>& rt1, const std::shared_ptr<RenderTexture>& rt2,
                                   bool onPanel) {
    if (!BlurFX || !src || !rt1 || !rt2) return;
    const Vector4 down(0, radius, 0, 0);
    const Vector4 across(radius, 0, 0, 0);
    const std::shared_ptr<RenderTexture>* from[] = {&src, &rt1, &rt2, &rt1};
    const std::shared_ptr<RenderTexture>* to[] = {&rt1, &rt2, &rt1, &rt2};
    for (int step = 0; step < 4; ++step) {
        BlurFX->SetVector("_offsets", step % 2 == 0 ? down : across);
        BlurFX->SetTexture("_MainTex", *from[step]);
        if (onPanel) {
            RenderPanelInto(BlurFX, *to[step]);
        } else {
            Graphics::Blit(*from[step], to[step]->get(), *BlurFX);
        }
    }
}

void G_CameraRenderCtrl::RenderPanelInto(const std::shared_ptr<Material>& material,
                                         const std::shared_ptr<RenderTexture>& target) {
    if (!FxCam || !RenderPanel || !material || !target) return;
    // The panel wears the material for this one render, then shows the composition again.
    RenderPanel->SetSharedMaterial(material);
    const LayerMask mask = FxCam->CullingMask();
    // Narrowed to the panel's own layer, so that objects on other layers stay out of the target.
    // The old mask comes back afterwards; the old target doesn't, and the camera is left with
    // none.
    FxCam->SetCullingMask(LayerBit(RenderPanel->Owner().Layer()));
    FxCam->SetTargetTexture(target);
    FxCam->Render();
    FxCam->SetTargetTexture(nullptr);
    FxCam->SetCullingMask(mask);
    RenderPanel->SetSharedMaterial(CombineFinal);
}

void G_CameraRenderCtrl::GaussianBlurScene(std::shared_ptr<RenderTexture> src, float radius,
                                           std::shared_ptr<RenderTexture> rt1, std::shared_ptr<RenderTexture> rt2) {
    // The mask stays on the camera after the blur. CombineScene adds the panel's layer to it: 256
    // | 32 = 288.
    if (FxCam) FxCam->SetCullingMask(kBlurMask);
    BlurSteps(src, radius, rt1, rt2, false);
}

// The result lands in GaussianBlurRT2, which the next call overwrites.
void G_CameraRenderCtrl::GaussianBlurLightScene(std::shared_ptr<RenderTexture> src, float radius) {
    BlurSteps(src, radius, GaussianBlurRT1, GaussianBlurRT2, true);
}

void G_CameraRenderCtrl::GetSceneBrightPass(std::shared_ptr<RenderTexture> src) {
    if (!BrightPass || !src || !SceneBrightPass) return;
    if (GreySceneRT2) BrightPass->SetTexture("_GreyTex", GreySceneRT2);
    Graphics::Blit(src, SceneBrightPass.get(), *BrightPass);
}

void G_CameraRenderCtrl::HRDSceneRenderPass() {
    const int frame = Time::Frame();
    // Frame 15 refreshes the grey picture, frames 10 and 20 the bright one, and frame 30 both.
    // Grey goes first because the bright pass reads GreySceneRT2.
    if (frame % kGreyEvery == 0) {
        GaussianBlurScene(SceneBWRT, kGreyRadius, GreySceneRT1, GreySceneRT2);
        // Blurs the wide blur's result again with a small radius, from GreySceneRT2 back into it.
        GaussianBlurScene(GreySceneRT2, kGreyRadiusFine, GreySceneRT1, GreySceneRT2);
    }
    if (frame % kBrightEvery == 0) {
        GetSceneBrightPass(SceneDiffRT);
        GaussianBlurScene(SceneBrightPass, kBrightRadius, BrightRT1, BrightRT2);
        GaussianBlurScene(BrightRT2, kBrightRadiusFine, BrightRT1, BrightRT2);
    }
    // The mix is redrawn on every call, so with one call a frame the scene is current while the
    // bloom is up to 9 frames old and the grey up to 14.
    if (!HDRScene) return;
    if (SceneDiffRT) HDRScene->SetTexture("_MainTex", SceneDiffRT);
    if (BrightRT2) HDRScene->SetTexture("_BloomTex", BrightRT2);
    if (GreySceneRT2) HDRScene->SetTexture("_GreyTex", GreySceneRT2);
    RenderPanelInto(HDRScene, HDR_RT);
}

void G_CameraRenderCtrl::GetGreyScene(std::shared_ptr<RenderTexture> src, std::shared_ptr<RenderTexture> tar) {
    if (!GreyScene || !src) return;
    GreyScene->SetTexture("_MainTex", src);
    RenderPanelInto(GreyScene, tar);
}

void G_CameraRenderCtrl::BloomViewLightScene(std::shared_ptr<RenderTexture> src, std::shared_ptr<RenderTexture> tar,
                                             int uv_inten) {
    if (!BlurFX || !src) return;
    BlurFX->SetTexture("_MainTex", src);
    // The strength stays on BlurFX, which BlurSteps uses too, until another call sets it.
    BlurFX->SetFloat("_inten", static_cast<float>(uv_inten));
    RenderPanelInto(BlurFX, tar);
}

void G_CameraRenderCtrl::CombineScene() {
    if (!FxCam) return;
    FxCam->SetCullingMask(FxCam->CullingMask() | LayerBit(kPanelLayer));
    if (RenderPanel && CombineFinal) RenderPanel->SetSharedMaterial(CombineFinal);
    FxCam->SetTargetTexture(nullptr);
}

void G_CameraRenderCtrl::EnableHDR() {
    bHDR = !bHDR;
    if (!CombineFinal) return;
    if (!bHDR) {
        CombineFinal->SetTexture("_MainTex", SceneDiffRT);
    } else {
        // The fog picture takes the place of the HDR one; the two are not mixed here.
        CombineFinal->SetTexture("_MainTex", bVFog ? MapViewRT : HDR_RT);
    }
}

void G_CameraRenderCtrl::EnableVFog() {
    bVFog = !bVFog;
    // With HDR off just the flag flips, and EnableHDR reads it when it next turns HDR on.
    if (CombineFinal && bHDR) CombineFinal->SetTexture("_MainTex", bVFog ? MapViewRT : HDR_RT);
}

void G_CameraRenderCtrl::RenderSceneDepthTex(Ref<Camera> camera) {
    if (!DepthCam) return;
    // The depth camera sees what `camera` sees, so that the depth lines up with that camera's picture.
    if (camera) {
        DepthCam->Owner().SetPosition(camera->Owner().Position());
        DepthCam->Owner().SetRotation(camera->Owner().Rotation());
        DepthCam->SetOrthographic(camera->Orthographic());
        DepthCam->SetOrthographicSize(camera->OrthographicSize());
    }
    // Given no camera, it renders from wherever it last stood.
    DepthCam->Render();
}

void G_CameraRenderCtrl::RenderSceneFog() {
    if (!DepthFog || !DepthCam || !MapViewRT) return;
    // Leads from clip space back to world space. It holds for the depth camera's present pose, so
    // that camera must not move between its render and this call.
    DepthFog->SetMatrix("_CurrentInverseVP",
                        glm::inverse(DepthCam->ProjectionMatrix() * DepthCam->WorldToCameraMatrix()));
    if (pLvMgr && pLvMgr->MainPlayerState)
        DepthFog->SetVector("_CurrentDir", Vector4(pLvMgr->MainPlayerState->CurrentDir, 0));
    Graphics::Blit(DepthRT, MapViewRT.get(), *DepthFog);
}
