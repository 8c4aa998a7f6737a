/*
 * Walks through the loading steps with one request out at a time. Each frame starts a try when
 * isGetting is false and tries are left; the answer either moves to the next step or clears
 * isGetting, so that a later frame tries again. isGetting and getNum together are the gate that
 * the frame step, the answers and the retry button share. The last step runs a routine that opens
 * a scene, and it has a retry path of its own.
 */
#include "UI/Startup/UI_Loading.h"

#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_Build.h"
#include "Data/Settings/Data_Dev.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Device.h"
#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Net/Web/Web.h"
#include "UI/Sound/TAVO_Analytics.h"
#include "UI/Startup/Panel_NoNet.h"

#include <fmt/format.h>

namespace {

// Sign-in accounts of this game are the device's identifier with this mark.
constexpr const char* kAccountMark = "2";
constexpr float kStopSeconds = 1;
constexpr float kBarSpeed = 3;  // of the bar's remaining way, per second
// "The scene's file is missing, reinstall the game."
constexpr const char* kMissingText = "缺少场景 {} 的文件, 请重新安装游戏";

}  // namespace

void UI_Loading::Describe(Schema<UI_Loading>& schema) {
    schema.Field("panelNoNet", &UI_Loading::panelNoNet);
    schema.Field("panelMissing", &UI_Loading::panelMissing);
    schema.Field("txt_step", &UI_Loading::txt_step);
    schema.Field("rect_progress", &UI_Loading::rect_progress);
    schema.Field("list_stepText", &UI_Loading::list_stepText);
    schema.Handler("Btn_Retry", &UI_Loading::Btn_Retry);
    schema.Handler("Btn_RetryLoad", &UI_Loading::Btn_RetryLoad);
}

void UI_Loading::OnFirstFrame() {
    const TAVO_Data::Data_Build& build = TAVO_Data::Data_Build::Instance();
    TAVO_Analytics::Instance().Init(build.Analytics_AppKey, build.Analytics_ChannelId,
                                    TAVO_Data::Data_Dev::Instance().DEV_Open);
    Font::ClearGlyphCache();
    if (panelNoNet) panelNoNet->Init({});
    if (panelMissing) panelMissing->Init({});
    // Set to the step before the first one wanted, since SetNextStep adds 1: wait leads to login,
    // and playerName leads to charAll.
    step = build.NoServer ? LoadingStep::playerName : LoadingStep::wait;
    SetNextStep();
}

// Relies on the enum's order for the sequence. Clearing both gate fields is what makes the next
// frame start the new step's first try.
void UI_Loading::SetNextStep() {
    step = static_cast<LoadingStep>(static_cast<int>(step) + 1);
    isGetting = false;
    getNum = 0;
    Log::Info("{} Getting!", EnumName(step));
    ShowStep();
}

void UI_Loading::ShowStep() {
    const auto index = static_cast<size_t>(step);
    // A step without a text in the list leaves the former one on the label.
    if (txt_step && index < list_stepText.size()) txt_step->SetText(list_stepText[index]);
}

// Does nothing while a try is out or tries are left, so a second press can't add a request. Once
// getNum is 0, the next frame starts the try.
void UI_Loading::Btn_Retry() {
    if (isGetting || getNum < kTries) return;
    getNum = 0;
    if (panelNoNet && panelNoNet->IsOpen()) panelNoNet->PanelClose(false);
}

void UI_Loading::OnFrame() {
    if (rect_progress) {
        // The target is the step's number over 5: charAll, number 3, aims at 0.6.
        const float target = static_cast<float>(step) / static_cast<float>(LoadingStep::loading);
        // A frame of 0.1 seconds covers 30% of the remaining way, from 0 to 0.18 for a target of
        // 0.6. The cap at 1 makes a frame longer than a third of a second land on the target
        // instead of passing it.
        progressShown += (target - progressShown) * std::min(1.0f, kBarSpeed * Time::Delta());
        rect_progress->anchorMax.x = progressShown;
    }
    if (!isGetting && getNum < kTries) Try();
}

void UI_Loading::Try() {
    // Set before the request goes out, so that an answer given during the call itself can clear it
    // again.
    isGetting = true;
    ++getNum;
    TAVO_Data::Data_Player* player = step == LoadingStep::login ? nullptr : &TAVO_Data::Data_Player::Instance();
    const Callback<bool> answer{this, [this](bool ok) { Tried(ok); }};
    switch (step) {
        case LoadingStep::login:
            Login();
            break;
        case LoadingStep::playerName:
            player->Net_PlayerData_Get(answer);
            break;
        case LoadingStep::charAll:
            player->Net_CharAll_Init(answer);
            break;
        case LoadingStep::charTeam:
            player->Net_CharUse_Init(answer);
            break;
        case LoadingStep::loading:
            // Nothing in this routine clears isGetting, so the frame step doesn't start a second
            // load while it waits or after it has failed.
            StartRoutine("LoadNext", LoadNext());
            break;
        case LoadingStep::wait:
            break;
    }
}

void UI_Loading::Login() {
    Web::Instance().Login(Device::UniqueId() + kAccountMark,
                          {this, [this](const std::string& status, const std::string&) { OnLogin(status); }});
}

void UI_Loading::OnLogin(const std::string& status) {
    if (status == Web::kNew) {
        // Remembered until the last step, where it decides whether the guide is tried first.
        isNewPlayer = true;
        // The starter characters and team; the account goes on whatever their creation reports.
        TAVO_Data::Data_Player::Instance().Net_NewPlayer({this, [this](bool) { SetNextStep(); }});
        return;
    }
    Tried(status == Web::kOk);
}

// The first four failures only free the gate, and the next frame repeats the request without a
// pause. After the fifth, getNum holds the frame step back until the retry button resets it.
void UI_Loading::Tried(bool ok) {
    if (ok) {
        SetNextStep();
        return;
    }
    isGetting = false;
    Log::Info("{} failed, try {} of {}", EnumName(step), getNum, kTries);
    if (getNum >= kTries && panelNoNet && !panelNoNet->IsOpen()) panelNoNet->PanelOpen(false);
}

Routine UI_Loading::LoadNext() {
    co_await Until([] { return TAVO_Data::Data_Asset::Instance().isInit; });
    const std::string& hub = TAVO_Data::Data_Build::Instance().scene_selection;
    // The guide is a start, not a must: without it a new player goes to the hub, as its skip button leads.
    const bool loaded = (isNewPlayer && TryLoad(kGuideScene)) || TryLoad(hub);
    if (!loaded) {
        ShowMissing(hub);
        co_return;
    }
    co_await Seconds(kStopSeconds);
    StopAllRoutines();
}

// Turns the exception of an unreadable scene into false, which lets LoadNext fall back from the
// guide to the hub and then to the notice.
bool UI_Loading::TryLoad(const std::string& scene) {
    try {
        Scene::Load(scene);
        return true;
    } catch (const std::exception& error) {
        Log::Error("加载场景 [{}] 失败: {}", scene, error.what());
        return false;
    }
}

void UI_Loading::ShowMissing(const std::string& scene) {
    // Without a notice in the scene, the log line of TryLoad is the only sign of the failure.
    if (!panelMissing) return;
    if (const Ref<Object> text = panelMissing->Owner().Find("Show/Text")) {
        text->Get<Label>().SetText(fmt::format(kMissingText, scene));
    }
    if (!panelMissing->IsOpen()) panelMissing->PanelOpen(false);
}

// Runs the whole routine again, so a new player's guide is tried once more before the hub. The
// step and its tries stay untouched.
void UI_Loading::Btn_RetryLoad() {
    if (panelMissing && panelMissing->IsOpen()) panelMissing->PanelClose(false);
    RestartRoutine("LoadNext", LoadNext());
}
