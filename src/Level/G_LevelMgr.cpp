#include "Level/G_LevelMgr.h"

#include "Data/Match/Data_Game.h"
#include "Data/Settings/Data_Dev.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelPlane.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "UI/Hud/UI_Level.h"
#include "UI/Sound/TAVO_Analytics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kMsPerSecond = 1000;
constexpr double kSecondsPerMs = 0.001;
/// The people in a local battle: the owner alone, among bots.
constexpr int kLocalPeople = 1;

}  // namespace

void G_LevelMgr::Describe(Schema<G_LevelMgr>& schema) {
    schema.Field("scene", &G_LevelMgr::scene);
    schema.Field("CurrentStep", &G_LevelMgr::CurrentStep);
    schema.Field("PlayerPerfab", &G_LevelMgr::PlayerPerfab);
    schema.Field("AIPlayerPerfab", &G_LevelMgr::AIPlayerPerfab);
    schema.Field("UI_Map_Index", &G_LevelMgr::UI_Map_Index);
    schema.Field("UI_Map_Size", &G_LevelMgr::UI_Map_Size);
}

G_LevelMgr::G_LevelMgr() = default;
G_LevelMgr::~G_LevelMgr() = default;

// The build, in its fixed order: later steps rely on the earlier ones.

void G_LevelMgr::OnCreate() {
    IsOver = false;
    Camera_Init();
    Counts_Init();
    // Opened straight from the command line, the scene comes before the tables, which the owner's character needs:
    // the rest of the build then follows them by a frame or two.
    if (TAVO_Data::Data_Asset::Instance().isInit) {
        Populate();
    } else {
        StartRoutine("PopulateDelay", PopulateDelay());
    }
}

void G_LevelMgr::Populate() {
    if (scene != SceneType::learn) {
        Owner_Init(Vector3(0));
        AI_Init();
        Boss_Init_Local();
    }
    if (scene == SceneType::game) Item()->Init();
    Plane_Init();
}

Routine G_LevelMgr::PopulateDelay() {
    co_await Until([] { return TAVO_Data::Data_Asset::Instance().isInit; });
    Populate();
}

void G_LevelMgr::Camera_Init() {
    if (const Ref<Object> tagged = Scene::FindWithTag("MainCamera")) SceneCam = tagged->GetComponent<Camera>();
    if (SceneCam) TarCameraSize = SceneCam->OrthographicSize();
    const Ref<G_CameraRenderCtrl> render = CamRenderCtrl();
    if (!render) return;
    if (render->CombineFinal) render->CombineFinal->SetFloat("_AreaLightMark", 1);
    if (render->ViewLight) render->ViewLight->SetShadows(Light::Shadows::none);
}

void G_LevelMgr::Counts_Init() {
    const TAVO_Data::Data_Game& game = TAVO_Data::Data_Game::Instance();
    PlayerMax = game.PlayerMax;
    PlayerNum = game.PlayerNum;
    if (scene == SceneType::game && PlayerNum == 0) PlayerNum = TAVO_Data::Data_Dev::Instance().DEV_TestLocalAINum;
    PlayerNow = 0;
}

void G_LevelMgr::OnFirstFrame() {
    SceneWait_Init();
    if (scene == SceneType::game) HudCounter_Init();
}

void G_LevelMgr::HudCounter_Init() {
    if (IsNet()) {
        // The human players of the battle dispatcher's roster, and the owner.
        const BattleNetworkCtrl& dispatcher = networkCtrl ? *networkCtrl : BattleNetworkCtrl::Instance();
        const auto humans = std::count_if(dispatcher.OtherPlayers.begin(), dispatcher.OtherPlayers.end(),
                                          [](const auto& entry) { return entry.first >= 0; });
        const int online = 1 + static_cast<int>(humans);
        if (const Ref<UI_Level> hud = UILevel()) hud->Net_SetNum(online);
        TAVO_Analytics::Instance().SendGameEvent(TAVO_Analytics::GameEvent::InGame_GameStart, std::to_string(online));
        return;
    }
    // The counter tells the people in this match; a made-up crowd would outnumber the match itself.
    if (const Ref<UI_Level> hud = UILevel()) hud->Net_SetNum(kLocalPeople);
    TAVO_Analytics::Instance().SendGameEvent(TAVO_Analytics::GameEvent::InGame_GameStart, "-1");
}

void G_LevelMgr::OnFrame() {
    AI_Update();
    CameraZoom_Update();
    SceneWait_Update();
}

// Shared components

Ref<G_LevelItem> G_LevelMgr::Item() {
    if (!item) item = Object::Create("LevelItem")->AddComponent<G_LevelItem>();
    return item;
}

Ref<G_LevelCheak> G_LevelMgr::Cheak() {
    if (!cheak) cheak = Owner().GetOrAddComponent<G_LevelCheak>();
    return cheak;
}

Ref<UI_Level> G_LevelMgr::UILevel() {
    if (!uiLevel) uiLevel = Scene::FindComponent<UI_Level>();
    return uiLevel;
}

Ref<G_LevelPlane> G_LevelMgr::Plane() {
    // A scene has one plane at most, and once it has flown off it never comes back.
    if (planeGone_) return {};
    if (!plane) {
        if (planeFound_) planeGone_ = true;
        if (planeGone_) return {};
        plane = Scene::FindComponent<G_LevelPlane>();
        planeFound_ = static_cast<bool>(plane);
    }
    if (plane && !plane->fly) {
        planeGone_ = true;
        return {};
    }
    return plane;
}

Ref<G_CameraRenderCtrl> G_LevelMgr::CamRenderCtrl() {
    if (!camRenderCtrl) camRenderCtrl = Scene::FindComponent<G_CameraRenderCtrl>();
    return camRenderCtrl;
}

bool G_LevelMgr::IsNet() const {
    return TAVO_Data::Data_Game::Instance().IsNet;
}

// Clocks

int G_LevelMgr::ToClockMs(double ms) {
    // Truncated, then cut to 32 bits as the battle's messages carry it; a time that is no number reads as 0.
    constexpr double kLimit = 9.0e18;
    if (!std::isfinite(ms)) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(Clamp(ms, -kLimit, kLimit)));
}

int G_LevelMgr::GetTime() const {
    return ToClockMs(IsNet() ? N_NetworkCtrl::Instance().CurrentServerMS() : Time::Now() * kMsPerSecond);
}

float G_LevelMgr::GetTimeSecond() const {
    if (IsNet()) return static_cast<float>(N_NetworkCtrl::Instance().CurrentServerMS() * kSecondsPerMs);
    return static_cast<float>(Time::Now());
}
