/*
 * Starts the game on a scene written for the tests, with a camera, the table loader and one canvas
 * for the chart and the team editor, and waits until the tables are in before it sets both up. The
 * lookups search the running scene at each call and keep nothing, so they need a finished
 * LaunchChart and hold no object over from an earlier one.
 */
#include "UI/Menu/Chart/ChartFixture.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Chart/UI_Char.h"

#include <cstdlib>

namespace {

constexpr const char* kSceneName = "chart/Chart";
constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": {"Camera": {"backgroundColor": "#1B2A33"}}},
  {"name": "Data", "components": {"Data_Loading": {}}},
  {"name": "Canvas", "components": {"Canvas": {"referenceResolution": [1920, 1080]}, "UI_Scaler": {}},
   "children": [{"template": "UI/Menu/Char"}, {"template": "UI/Menu/Panel_Team"}]}
]})";

}  // namespace

void ChartFixture::LaunchChart(Vector2Int size, const std::function<void()>& before) {
    WriteContent(std::string("scenes/") + kSceneName + ".json", kScene);
    options.game.size = size;
    Launch(kSceneName);
    ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
    // The profile changes after the tables' load and before the two Init calls, so that both are
    // set up with the change in place.
    if (before) before();
    Team().Init({});
    Chart().Init();
    Settle();
}

UI_Char& ChartFixture::Chart() const {
    return *Scene::FindComponent<UI_Char>();
}

Panel_Team& ChartFixture::Team() const {
    return *Scene::FindComponent<Panel_Team>();
}

Object& ChartFixture::ChartAt(std::string_view path) const {
    return Chart().Owner().At("Show").At(path);
}

Object& ChartFixture::TeamAt(std::string_view path) const {
    return Team().Owner().At("Show").At(path);
}

std::string ChartFixture::TextOf(const Object& object) {
    return object.Get<Label>().PlainText();
}

Vector2 ChartFixture::WindowCentre(const Object& object) {
    // ScreenBounds counts y from the bottom, fingers count it from the top: in a window 720 high,
    // a centre at 200 becomes 520.
    const Vector2 centre = object.Get<WidgetRect>().ScreenBounds().Centre();
    return {centre.x, static_cast<float>(Screen::Height()) - centre.y};
}

void ChartFixture::Picture(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
