#include "UI/Menu/HubFixture.h"

#include "Data/Player/Data_Player.h"
#include "Engine/Core/Scene.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Menu/UI_Task.h"

#include <cstdlib>

void HubFixture::LaunchHub(Vector2Int size) {
    options.game.size = size;
    Launch("Selection");
    ASSERT_TRUE(StepUntil([] {
        const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
        return hub && hub->isInit;
    }));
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

void HubFixture::UseBox(std::string_view json) const {
    Player().Box().Init(json);
}

void HubFixture::Picture(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
