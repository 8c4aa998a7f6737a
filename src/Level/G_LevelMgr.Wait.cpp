// The waiting room: a local countdown that ends early once the room is full, or in a network match a shown player
// count that fills up in phases until the server starts the battle.

#include "Level/G_LevelMgr.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "UI/Hud/UI_Level.h"

namespace {

/// The waiting room's length, and what is left of it once it is full or the server starts the battle.
constexpr float kWaitSeconds = 30;
constexpr float kToGameSeconds = 5;
/// The shown count first moves this long after the start, then every so often; each step adds 1 or 2.
constexpr float kFirstShowLow = 3;
constexpr float kFirstShowHigh = 5;
constexpr float kShowGapLow = 1;
constexpr float kShowGapHigh = 3;
constexpr int kShowStepLow = 1;
constexpr int kShowStepHigh = 3;
/// The shown count aims this many short of a full room: from 1 up to but not including the high bound.
constexpr int kShortLow = 1;
constexpr int kShortHigh = 5;
/// The loader scene that opens the battle.
constexpr const char* kBattleLoader = "Load_Game";

}  // namespace

void G_LevelMgr::SceneWait_Init() {
    if (scene != SceneType::wait) return;
    if (!IsNet()) {
        waitState = WaitState::wait;
        waitTimeAll = waitTimeNow = kWaitSeconds;
        if (const Ref<UI_Level> hud = UILevel()) hud->Wait_SetState(false);
        return;
    }
    netToGame = false;
    waitTimeAll = kWaitSeconds;
    netPlayerShowDelay = Random::Range(kFirstShowLow, kFirstShowHigh);
    const int shortBy = Random::Range(kShortLow, kShortHigh);
    for (size_t i = 0; i < netPlayerShowTime.size(); ++i) {
        netPlayerShowTime[i] = kWaitSeconds * netPlayerShowTimeCheck[i];
        netPlayerShowNum[i] = static_cast<int>(netPlayerShowNumMul[i] * static_cast<float>(PlayerMax - shortBy));
    }
}

void G_LevelMgr::SceneWait_Update() {
    if (scene != SceneType::wait) return;
    if (IsNet()) {
        SceneWait_UpdateNet();
    } else {
        SceneWait_UpdateLocal();
    }
}

void G_LevelMgr::SceneWait_UpdateLocal() {
    waitTimeNow -= Time::Delta();
    const Ref<UI_Level> hud = UILevel();
    if (waitState == WaitState::wait && (waitTimeNow <= kToGameSeconds || PlayerNow >= PlayerMax)) {
        waitState = WaitState::toGame;
        waitTimeNow = kToGameSeconds;
        if (hud) hud->Wait_SetState(true);
    }
    if (waitState == WaitState::toGame && waitTimeNow <= 0) {
        waitState = WaitState::loadScene;
        Scene::LoadAsync(kBattleLoader);
    }
    if (waitState != WaitState::loadScene && hud) hud->Wait_SetTime(waitTimeNow);
}

void G_LevelMgr::SceneWait_UpdateNet() {
    const float secondsLeft = std::max(kWaitSeconds - GetTimeSecond(), 0.0f);
    if (const Ref<UI_Level> hud = UILevel()) hud->Wait_SetTime(secondsLeft);
    netPlayerShowDelay -= Time::Delta();
    if (netPlayerShowDelay > 0) return;
    SceneWait_NetShowStep(secondsLeft);
    UI_ResetRankShow();
    netPlayerShowDelay = Random::Range(kShowGapLow, kShowGapHigh);
}

void G_LevelMgr::SceneWait_NetShowStep(float secondsLeft) {
    const auto grow = [this](int target) {
        if (netPlayerShowNow < target) netPlayerShowNow += Random::Range(kShowStepLow, kShowStepHigh);
    };
    if (secondsLeft >= netPlayerShowTime[0]) {
        grow(netPlayerShowNum[0]);
        return;
    }
    for (size_t i = 1; i < netPlayerShowTime.size(); ++i) {
        if (secondsLeft >= netPlayerShowTime[i] && secondsLeft < netPlayerShowTime[i - 1]) {
            netPlayerShowNow = std::max(netPlayerShowNow, netPlayerShowNum[i - 1]);
            grow(netPlayerShowNum[i]);
            return;
        }
    }
}

void G_LevelMgr::Net_SetToGame() {
    if (netToGame) return;
    waitTimeNow = kToGameSeconds;
    netToGame = true;
    if (const Ref<UI_Level> hud = UILevel()) hud->Wait_SetState(true);
}
