#include "Level/Guide/G_GuideMgr.h"

#include "Data/Settings/Data_Build.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"

#include <stdexcept>

namespace {

/// The steps, as the guide walks them.
enum Step {
    kStart = 0,
    kReady = 1,
    kPickWeapons = 2,
    kCallCreatures = 3,
    kBeatCreatures = 4,
    kPauseAfterCreatures = 5,
    kWaitForArea = 6,
    kCallBot = 7,
    kBeatBot = 8,
    kPauseAfterBot = 9,
    kDone = 10,
};

/// The player holds more weapons than this (the starting knife among them) when every slot is full.
constexpr int kWeaponsToHold = 2;
/// The creatures of the guide, and how many of them.
constexpr int kCreatureId = 1003;
constexpr size_t kCreatureCount = 3;
constexpr float kCreatureSpread = 10;
constexpr float kBotSpread = 5;
/// The training bot attacks whenever it may.
constexpr float kBotAttRate = 100;
/// The pause after the creatures and after the bot.
constexpr float kStagePause = 2.5f;
/// Seconds between the local player's fall and the menu hub.
constexpr float kDefeatSeconds = 2;

/// A point within `spread` of `centre`, its two offsets from separate draws.
Vector3 Scatter(Vector3 centre, float spread) {
    const float u = Random::InsideUnitCircle().x;
    const float v = Random::InsideUnitCircle().y;
    return {centre.x + spread * u, centre.y, centre.z + spread * v};
}

}  // namespace

void G_GuideMgr::Describe(Schema<G_GuideMgr>& schema) {
    schema.Field("WildEmTran", &G_GuideMgr::WildEmTran);
    schema.Field("EmTran", &G_GuideMgr::EmTran);
    schema.Field("PlayerStTran", &G_GuideMgr::PlayerStTran);
    schema.Handler("OnSkip", &G_GuideMgr::OnSkip);
}

G_GuideMgr::G_GuideMgr() = default;
G_GuideMgr::~G_GuideMgr() = default;

void G_GuideMgr::OnCreate() {
    WildEmList.clear();
    AIEmList.clear();
    if (const Ref<Object> tagged = Scene::FindWithTag("LevelMgr")) pLvMgr = tagged->GetComponent<G_LevelMgr>();
    // A guide that can't run says so once and stands still; its skip button still leads out.
    const char* missing = !pLvMgr         ? "level manager"
                          : !PlayerStTran ? "mark PlayerStTran"
                          : !WildEmTran   ? "mark WildEmTran"
                          : !EmTran       ? "mark EmTran"
                                          : nullptr;
    if (missing) {
        SetEnabled(false);
        throw std::runtime_error("the guide " + Owner().Path() + " has no " + missing);
    }
    pLvMgr->pGuideMgr = this;
    Countdown = 0;
    // Opened straight away, the scene comes before the tables, which the player's character needs.
    if (TAVO_Data::Data_Asset::Instance().isInit) {
        Owner_Init();
    } else {
        StartRoutine("OwnerInitDelay", OwnerInitDelay());
    }
}

void G_GuideMgr::Owner_Init() {
    pLvMgr->Owner_Init(PlayerStTran->Position());
}

Routine G_GuideMgr::OwnerInitDelay() {
    co_await Until([] { return TAVO_Data::Data_Asset::Instance().isInit; });
    Owner_Init();
}

void G_GuideMgr::OnFirstFrame() {
    if (!pLvMgr) return;
    // The player starts on the ground: the light is set as the end of a parachute descent leaves it in the battle.
    if (const Ref<G_CameraRenderCtrl> render = pLvMgr->CamRenderCtrl(); render && render->CombineFinal) {
        render->CombineFinal->SetFloat("_AreaLightMark", 0);
        if (render->ViewLight) render->ViewLight->SetShadows(Light::Shadows::hard);
    }
    DelayCT = 0;
}

void G_GuideMgr::OnFrame() {
    Step_Update();
    Defeat_Update();
}

void G_GuideMgr::Step_Update() {
    switch (GuideStep) {
        case kStart:
            GuideStep = kReady;
            break;
        case kReady:
            GuideStep = kPickWeapons;
            break;
        case kPickWeapons:
            if (OwnerWeaponCount() > kWeaponsToHold) GuideStep = kCallCreatures;
            break;
        case kCallCreatures:
            OnCreateWildEm();
            if (WildEmList.size() >= kCreatureCount) GuideStep = kBeatCreatures;
            break;
        case kBeatCreatures:
            if (PruneFallen(WildEmList)) GuideStep = kPauseAfterCreatures;
            break;
        case kPauseAfterCreatures:
            if (PauseOver()) GuideStep = kWaitForArea;
            break;
        case kWaitForArea:
            DelayCT = 0;
            break;
        case kCallBot:
            OnCreateAIEm();
            GuideStep = kBeatBot;
            break;
        case kBeatBot:
            if (PruneFallen(AIEmList)) {
                DelayCT = 0;
                GuideStep = kPauseAfterBot;
            }
            break;
        case kPauseAfterBot:
            if (PauseOver()) GuideStep = kDone;
            break;
        case kDone:
            LoadSelection();
            break;
        default:
            break;
    }
}

void G_GuideMgr::Defeat_Update() {
    const Ref<G_CharacterState> player = pLvMgr->MainPlayerState;
    if (!player || !player->IsInit || player->HP > 0) return;
    Countdown += Time::Delta();
    if (Countdown > kDefeatSeconds) LoadSelection();
}

bool G_GuideMgr::PruneFallen(std::vector<Ref<G_CharacterState>>& list) {
    for (LoopIdx = static_cast<int>(list.size()) - 1; LoopIdx >= 0; --LoopIdx) {
        const Ref<G_CharacterState>& fighter = list[static_cast<size_t>(LoopIdx)];
        if (!fighter || fighter->HP <= 0) list.erase(list.begin() + LoopIdx);
    }
    return list.empty();
}

bool G_GuideMgr::PauseOver() {
    DelayCT += Time::Delta();
    return DelayCT > kStagePause;
}

void G_GuideMgr::OnCreateWildEm() {
    const Vector3 at = Scatter(WildEmTran->Position(), kCreatureSpread);
    WildEmList.push_back(pLvMgr->Learn_CreateBoss(at.x, at.y, at.z, kCreatureId));
}

void G_GuideMgr::OnCreateAIEm() {
    const Vector3 at = Scatter(EmTran->Position(), kBotSpread);
    const Ref<G_CharacterState> bot = pLvMgr->Learn_CreateAI(at.x, at.y, at.z);
    if (bot->mAICtrl) bot->mAICtrl->AttRate = kBotAttRate;
    // The brain draws its own attack wish at its first frame, which comes after this one: it is set again then.
    StartRoutine(TrainBot(bot));
    AIEmList.push_back(bot);
}

Routine G_GuideMgr::TrainBot(Ref<G_CharacterState> bot) {
    co_await Seconds(0);
    if (bot && bot->mAICtrl) bot->mAICtrl->AttRate = kBotAttRate;
}

void G_GuideMgr::OnSkip() {
    LoadSelection();
}

void G_GuideMgr::LoadSelection() {
    if (selectionLoaded_) return;
    // Once only, even when the load fails: a missing hub is one fault, not one a frame.
    selectionLoaded_ = true;
    const std::string& scene = TAVO_Data::Data_Build::Instance().scene_selection;
    Log::Info("The guide ends at step {}: opening {}", GuideStep, scene);
    Scene::Load(scene);
}

int G_GuideMgr::OwnerWeaponCount() const {
    const Ref<G_CharacterState> player = pLvMgr->MainPlayerState;
    if (!player || !player->mPack) return 0;
    return static_cast<int>(player->mPack->GetWeaponAll().size());
}
