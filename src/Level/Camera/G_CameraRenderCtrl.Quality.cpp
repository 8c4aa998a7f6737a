#include "Level/Camera/G_CameraRenderCtrl.h"

#include "Data/Options/Data_Option.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Level/G_LevelMgr.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Hud/UI_Level.h"

#include <array>

namespace {

using Quality = TAVO_Data::Data_Option::Quality;

struct QualityWidths {
    int scene;     // the scene texture's and the screen's
    int lighting;  // the view light's lighting
    int blockMap;
    bool detail;  // layer 17 in the scene pass
};

/// By Data_Option::Quality: high, middle, low.
constexpr std::array<QualityWidths, 3> kWidths{
    {{1280, 1280, 1280, true}, {1000, 700, 800, true}, {900, 500, 480, false}}};
constexpr int kDetailLayer = 17;
constexpr int kDepthBits = 16;

/// A mean frame time of this or more (20 frames a second or fewer) drops the quality to low. The slack keeps a mean
/// of exactly this from reading a hair below it after ten seconds of summing.
constexpr float kSlowFrameSeconds = 0.05f;
constexpr float kSlowFrameSlack = 1e-6f;
constexpr float kDialogSeconds = 2.5f;
constexpr const char* kSlowFrameText = "帧率过低，自动切换至底分辨率模式！";

Vector2Int SizeFor(int width, float ratio) {
    return {width, static_cast<int>(static_cast<float>(width) / ratio)};
}

/// A texture of that size; the one it replaces is kept when it already has it.
void Fit(std::shared_ptr<RenderTexture>& texture, Vector2Int size) {
    if (texture && texture->Size() == size) return;
    texture = std::make_shared<RenderTexture>(size, kDepthBits);
}

}  // namespace

float G_CameraRenderCtrl::ScreenRatioNow() {
    const Vector2 window(Screen::WindowSize());
    return window.y > 0 ? window.x / window.y : 1;
}

void G_CameraRenderCtrl::SetRenderQuality(float ScreenRatio) {
    if (!CurrentCam || ScreenRatio <= 0) return;
    const QualityWidths& widths = kWidths.at(static_cast<size_t>(TAVO_Data::Data_Option::Instance().quality));
    UsingRTWeight = widths.scene;
    Screen::SetResolution(SizeFor(UsingRTWeight, ScreenRatio));
    Fit(SceneDiffRT, SizeFor(widths.scene, ScreenRatio));
    Fit(SceneViewRT, SizeFor(widths.lighting, ScreenRatio));
    Fit(MapViewRT, SizeFor(widths.blockMap, ScreenRatio));
    defaultLayer = widths.detail ? defaultLayer | LayerBit(kDetailLayer) : defaultLayer & ~LayerBit(kDetailLayer);
    if (CombineFinal) {
        CombineFinal->SetTexture("_MainTex", SceneDiffRT);
        CombineFinal->SetTexture("_LightingTex", SceneViewRT);
        CombineFinal->SetTexture("_BlockTex", MapViewRT);
    }
    CurrentCam->SetTargetTexture(SceneDiffRT);
    CurrentCam->SetCullingMask(defaultLayer);
}

// The low-frame-rate fallback

void G_CameraRenderCtrl::CheckFPS_Update() {
    if (!CheckFPS || !pLvMgr || !pLvMgr->MainPlayer) return;
    if (pLvMgr->MainPlayer->GetComponent<G_CharacterLanding>()) return;
    TAVO_Data::Data_Option& option = TAVO_Data::Data_Option::Instance();
    if (option.quality == Quality::low) return;
    const float frame = Time::Delta();
    CheckFPST -= frame;
    ++nCheckFPS;
    FPS_T += frame;
    if (CheckFPST >= 0) return;
    CheckFPS = false;
    FPS_T /= static_cast<float>(nCheckFPS);
    if (FPS_T < kSlowFrameSeconds - kSlowFrameSlack) return;
    option.ChanceIntOne(TAVO_Data::Data_Option::TypeInt::QUALITY, static_cast<int>(Quality::low));
    SetRenderQuality(ScreenRatioNow());
    ShowDialog(true);
}

void G_CameraRenderCtrl::Dialog_Update() {
    if (!bShowDialog) return;
    DialogCT -= Time::Delta();
    if (DialogCT <= 0) ShowDialog(false);
}

void G_CameraRenderCtrl::ShowDialog(bool show) {
    bShowDialog = show;
    DialogCT = show ? kDialogSeconds : 0;
    const Ref<UI_Level> hud = pLvMgr ? pLvMgr->UILevel() : nullptr;
    const Ref<Panel_TextInfo> panel = hud ? hud->panelTextInfo : nullptr;
    if (!panel) return;
    if (show) {
        panel->PanelShow(kSlowFrameText);
    } else {
        panel->PanelClose(false);
    }
}
