/*
 * Starts the menu in two stages, then switches between its screens. OnCreate does what needs no
 * tables: music, hiding, finding the show area's children. The routine it starts does the rest
 * once the tables are loaded, and sets isInit last. From then on OnFrame looks for troubles to
 * report, and the modules come back here through Moudle_Show to change screens.
 */
#include "UI/Menu/UI_Selection.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Platform/Preferences.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Chart/UI_Char.h"
#include "UI/Menu/Panels/Panel_Delay.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/Panels/Panel_Option.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/Panels/Panel_StartGame.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Task.h"
#include "UI/Sound/SoundManager.h"
#include "UI/Sound/TAVO_Analytics.h"

#include <iterator>
#include <stdexcept>

namespace {

constexpr float kMenuMusicVolume = 0.5f;
// What the player is told when the game can't be what it should: the log has the details.
constexpr const char* kIncompleteNotice = "游戏文件不完整, 部分内容缺失, 请重新安装";
constexpr const char* kNotSavedNotice = "无法保存设置与进度: 数据文件夹不可写或磁盘已满";

}  // namespace

void UI_Selection::Describe(Schema<UI_Selection>& schema) {
    schema.Field("Main", &UI_Selection::Main);
    schema.Field("Char", &UI_Selection::Char);
    schema.Field("Task", &UI_Selection::Task);
    schema.Field("panelPlayerName", &UI_Selection::panelPlayerName);
    schema.Field("panelTeam", &UI_Selection::panelTeam);
    schema.Field("panelOpenBox", &UI_Selection::panelOpenBox);
    schema.Field("panelStartGame", &UI_Selection::panelStartGame);
    schema.Field("panelOption", &UI_Selection::panelOption);
    schema.Field("CharShow", &UI_Selection::CharShow);
}

UI_Selection& UI_Selection::Instance() {
    Ref<UI_Selection>& known = Runtime::Service<Scene::SingletonSlot<UI_Selection>>().component;
    // The scene is searched only while the slot is empty; the result is written through the
    // reference into the slot, so later calls skip the search.
    if (!known) known = Scene::FindComponent<UI_Selection>();
    if (!known) throw std::runtime_error("the scene has no UI_Selection");
    return *known;
}

void UI_Selection::OnCreate() {
    TAVO_Analytics::Instance().SendAppEvent(TAVO_Analytics::AppEvent::AppStart_InSelection);
    // The battle's screens lower the music; the hub brings it back.
    SoundManager::Instance().PlayBGM(SoundManager::BGM::selection);
    SoundManager::Instance().SetBGMVolume(kMenuMusicVolume);
    Main->Show()->SetActive(false);
    Char->Show()->SetActive(false);
    obj_charShow = CharShow->Find("CharShow");
    obj_openBox = CharShow->Find("OpenBox");
    // Has to follow the two Find calls: with both references still empty the switch would do
    // nothing.
    CharShow_Chance(CharShow_Type::charShow);
    StartRoutine("AssetInitDelay", AssetInitDelay());
}

Routine UI_Selection::AssetInitDelay() {
    // Nothing below runs before the tables are in; UI_Task::Init, for one, builds its rows from
    // them.
    co_await Until([] { return TAVO_Data::Data_Asset::Instance().isInit; });
    // The panels come before the modules, so they are already set up when a module's Init or first
    // opening runs.
    panelPlayerName->Init({});
    panelTeam->Init({});
    panelOpenBox->Init({});
    panelStartGame->Init({});
    panelOption->Init({});
    Main->Init();
    Char->Init();
    Task->Init();
    // Opens or closes all three modules, so it waits until each has had its Init.
    Moudle_Show(Module::main);
    isInit = true;
}

void UI_Selection::OnFrame() {
    if (isInit) ShowTroubles();
}

void UI_Selection::ShowTroubles() {
    // Each once a visit; the settings may stop being saved at any change.
    std::string notice;
    if (!incompleteShown && TAVO_Data::Data_Asset::Instance().isIncomplete) {
        notice = kIncompleteNotice;
        incompleteShown = true;
    }
    if (!notSavedShown && !Preferences::Saving()) {
        // Two troubles found in one frame share a notice, one per line; the line break is left out
        // when this is the only one.
        notice += (notice.empty() ? "" : "\n") + std::string(kNotSavedNotice);
        notSavedShown = true;
    }
    if (!notice.empty()) Panel_Delay::Instance().ShowDelayResult1(notice);
}

void UI_Selection::ShowIncomplete() {
    Panel_Delay::Instance().ShowDelayResult1(kIncompleteNotice);
}

void UI_Selection::Moudle_Show(Module module) {
    // The order must match the values of Module, which serve as the index: task is 2, so entries 0
    // and 1 are closed and entry 2 is opened.
    const Ref<UI_Module> modules[] = {Main, Char, Task};
    const auto opened = static_cast<size_t>(module);
    for (size_t i = 0; i < std::size(modules); ++i) {
        if (i != opened) modules[i]->ModuleClose(false);
    }
    modules[opened]->ModuleOpen(false);
}

void UI_Selection::CharShow_Chance(CharShow_Type type) {
    // A child that wasn't found at creation is skipped, and the other still switches.
    if (obj_charShow) obj_charShow->SetActive(type == CharShow_Type::charShow);
    if (obj_openBox) obj_openBox->SetActive(type == CharShow_Type::openBox);
}
