/*
 * Starts the real selection scene, brings it to a state a test can begin from and plays its longer
 * exchanges by taps. LaunchHub steps frames until the hub reports its set-up done, then hands a
 * nameless player to ChooseName. The accessors go through the UI_Selection and Data_Player
 * instances, so tests call them after the scene is launched.
 */
#include "UI/Menu/HubFixture.h"

#include "Data/Player/Data_Player.h"
#include "Engine/Core/Scene.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Menu/UI_Task.h"

#include <cstdlib>

namespace {

// The egg falls, bursts and shows its character in a few seconds of taps.
constexpr float kEggSeconds = 10;

}  // namespace

void HubFixture::LaunchHub(Vector2Int size, bool named) {
    options.game.size = size;
    Launch("Selection");
    // The component can be found some frames before its set-up ends, so the wait asks for both.
    ASSERT_TRUE(StepUntil([] {
        const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
        return hub && hub->isInit;
    }));
    Step();
    if (named && Player().playerName.empty()) ChooseName(kName);
}

void HubFixture::ChooseName(const std::string& name) {
    ASSERT_TRUE(FindControl("Name_InputField")) << "the nickname panel is not open";
    Tap("Name_InputField");
    game->Type(name);
    Step(2);
    Tap("Btn_SetName");
    // Waiting for the stored name alone could leave the panel open over the controls that a test
    // taps next.
    ASSERT_TRUE(StepUntil([&] { return Player().playerName == name && !Hub().panelPlayerName->IsOpen(); }));
    Step();
}

UI_Selection& HubFixture::Hub() const {
    return UI_Selection::Instance();
}

UI_Main& HubFixture::Main() const {
    return *Hub().Main;
}

UI_Task& HubFixture::Task() const {
    return *Hub().Task;
}

TAVO_Data::Data_Player& HubFixture::Player() const {
    return TAVO_Data::Data_Player::Instance();
}

TAVO_Data::DP_Coin& HubFixture::Coin() const {
    return Player().Coin();
}

Object& HubFixture::MainAt(std::string_view path) const {
    return Main().Show()->At(path);
}

void HubFixture::TapThroughTheEgg() {
    const Ref<Panel_OpenBox> panel = Hub().panelOpenBox;
    ASSERT_TRUE(StepUntil([&] { return panel->IsOpen(); }, 2)) << "the egg panel did not open";
    ASSERT_TRUE(StepUntil(
        [&] {
            // The button is looked up afresh on each pass; while it cannot be found, the pass taps
            // nothing and lets the frame go by.
            if (const auto next = FindControl("Btn_NextStep")) Tap(*next);
            return !panel->IsOpen();
        },
        kEggSeconds));
    Step();
}

void HubFixture::UseBox(std::string_view json) const {
    Player().Box().Init(json);
}

void HubFixture::Picture(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
