// The waiting room's caption and countdown stand over the top of the screen, clear of the local player's head
// display in the middle, on each shape of screen.

#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "UI/Hud/UI_Level.h"
#include "playtest/GameTest.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr Vector2Int kScreens[] = {{1280, 720}, {1560, 720}, {960, 720}};
constexpr float kCountdown = 26;

class HudWaitTest : public GameTest {};

TEST_F(HudWaitTest, TheCountdownLeavesThePlayersHeadClear) {
    for (const Vector2Int& size : kScreens) {
        SCOPED_TRACE(size.x);
        options.game.size = size;
        Launch("GameField_Wait");
        ASSERT_TRUE(StepUntil([] {
            const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>();
            return level && level->MainPlayerState && level->MainPlayerState->IsInit;
        }));
        Step(10);
        UI_Level& hud = *Scene::FindComponent<UI_Level>();
        hud.Wait_SetTime(kCountdown);
        Step(2);
        const Rect countdown = ControlList::ToWindow(hud.Owner().At("Main/Wait").Get<WidgetRect>().ScreenBounds());
        const G_CharacterState& owner = *Scene::FindComponent<G_LevelMgr>()->MainPlayerState;
        // The highest part of the display: its cool-down bar, or its bars when that hides.
        float top = static_cast<float>(Screen::WindowSize().y);
        for (const char* part : {"HP", "Armor", "WeaponCD"}) {
            const Vector3 at = Camera::Main()->WorldToScreenPoint(owner.tf_hpShow->At(part).Position());
            const float scale = static_cast<float>(Screen::WindowSize().y) / static_cast<float>(Screen::Size().y);
            top = std::min(top, static_cast<float>(Screen::WindowSize().y) - at.y * scale);
        }
        EXPECT_LT(countdown.Max().y, top) << "the countdown's foot at " << countdown.Max().y << ", the head at " << top;
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) {
            game->Shot(std::string(folder) + "/wait-countdown-" + std::to_string(size.x) + ".png");
        }
    }
}

}  // namespace
