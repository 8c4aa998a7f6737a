/*
 * Writes a small scene as JSON, launches it and finds the HUD and its parts for the tests.
 * LaunchHud has to come first, because the lookups dereference what they find in the running
 * scene. They search anew on each call, so they stay right after a second launch in the same test.
 */
#include "UI/Hud/HudFixture.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Widgets/Label.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "UI/Hud/UI_Level.h"

#include <cstdlib>

namespace {

constexpr const char* kSceneName = "hud/Hud";

// The fog entry brings its own trailing comma, so the object list is valid JSON with or without
// it. The scene kind is pasted in unescaped and must hold no quotes or backslashes.
std::string SceneFile(std::string_view scene, bool withFog) {
    const std::string fog = withFog ? R"({"name": "PoisonFog", "active": false,
       "components": {"G_PoisonFogCtrl": {"nShrink": 2, "ShrinkCT": [30, 30], "ShrinkTime": [20, 15]}}},)"
                                    : "";
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 20, -12], "rotation": [60, 0, 0],
       "components": {"Camera": {"orthographic": true, "orthographicSize": 13.5, "backgroundColor": "#6f8f5a"}}},
      {"name": "Data", "components": {"Data_Loading": {}}},
      )" + fog +
           R"(
      {"template": "UI/Hud/UI_Level"},
      {"name": "LevelMgr", "tag": "LevelMgr", "active": false, "components": {"G_LevelMgr": {"scene": ")" +
           std::string(scene) + R"("}}}
    ]})";
}

}  // namespace

// The file must be written before Launch reads it by name, and the window size set before the game
// starts.
void HudFixture::LaunchHud(std::string_view scene, Vector2Int size, bool withFog) {
    WriteContent(std::string("scenes/") + kSceneName + ".json", SceneFile(scene, withFog));
    options.game.size = size;
    Launch(kSceneName);
    ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
}

// Needs a launch with withFog true; otherwise the scene holds no fog to dereference.
G_PoisonFogCtrl& HudFixture::Fog() const {
    return *Scene::FindComponent<G_PoisonFogCtrl>();
}

UI_Level& HudFixture::Hud() const {
    return *Scene::FindComponent<UI_Level>();
}

G_LevelMgr& HudFixture::Level() const {
    return *Scene::FindComponent<G_LevelMgr>();
}

Object& HudFixture::At(std::string_view path) const {
    return Hud().Owner().At(path);
}

bool HudFixture::Visible(std::string_view path) const {
    return At(path).IsActiveInScene();
}

std::string HudFixture::TextOf(std::string_view path) const {
    return At(path).Get<Label>().PlainText();
}

void HudFixture::Picture(const std::string& name) {
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
}
