#include "Engine/Core/Scene.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TextMesh.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "UI/Map/Panel_Map.h"
#include "UI/Map/PlayerHP_Chance_HUD.h"
#include "UI/Map/PlayerHP_Chance_Pool.h"
#include "playtest/GameTest.h"

#include <cstdlib>

/// The sticks and the map in the real battle, driven by fingers alone.
class BattleScreenTest : public GameTest {
protected:
    Ref<G_CharacterState> Owner() const {
        const Ref<Object> manager = Scene::FindWithTag("LevelMgr");
        const Ref<G_LevelMgr> level = manager ? manager->GetComponent<G_LevelMgr>() : nullptr;
        return level ? level->MainPlayerState : nullptr;
    }
    /// The HUD's map; the mode `dead` when the HUD has none, which fails the test's checks.
    Panel_Map::Mode MapMode() const {
        const Ref<Panel_Map> map = Scene::FindComponent<Panel_Map>();
        return map ? map->CurrentMode() : Panel_Map::Mode::dead;
    }

    void Keep(const std::string& name) {
        if (const char* kept = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(kept) + "/" + name + ".png");
    }

    /// Jumps from the plane at once and waits for the landing.
    void Land() {
        Launch("GameField_Battle");
        ASSERT_TRUE(StepUntil([&] { return Owner() && FindControl("Btn_Jump"); }, 10));
        Tap("Btn_Jump");
        ASSERT_TRUE(StepUntil([&] { return Owner()->State == CharState::battle; }, 60));
    }
};

TEST_F(BattleScreenTest, AThumbOnTheMoveStickWalksTheOwnerAndTheSmallMapFollows) {
    Land();
    Step(10);
    const Vector3 start = Owner()->Owner().Position();
    const Vector2 thumb(220, 560);
    game->Finger(0, Playtest::Touch::down, thumb);
    Step();
    for (int i = 1; i <= 10; ++i) {
        game->Finger(0, Playtest::Touch::move, thumb + Vector2(6.0f * static_cast<float>(i), 0));
        Step();
    }
    Step(60);
    Keep("BattleStick");
    const Vector3 walked = Owner()->Owner().Position() - start;
    game->Finger(0, Playtest::Touch::up, thumb + Vector2(60, 0));
    Step();
    // To the right on the screen is +x in the world.
    EXPECT_GT(walked.x, 2);
    EXPECT_LT(std::abs(walked.z), walked.x / 4);
    EXPECT_EQ(MapMode(), Panel_Map::Mode::mini);
}

TEST_F(BattleScreenTest, TheMapButtonOpensTheBigMapWithTheFogsCirclesAndATapTakesItBack) {
    Land();
    const Ref<G_PoisonFogCtrl> fog = Scene::FindComponent<G_PoisonFogCtrl>();
    ASSERT_TRUE(fog);
    ASSERT_TRUE(StepUntil([&] { return !fog->isWaitFog; }, 60));
    Step(10);
    Keep("BattleMapMini");
    Tap("Btn_MapToBig");
    Step(5);
    EXPECT_EQ(MapMode(), Panel_Map::Mode::big);
    Keep("BattleMapBig");
    // The current circle is drawn at the fog's size: its picture is 10 units across at scale 1, in map units of
    // 1000 over the level's 600.
    const Object& now = Scene::FindComponent<Panel_Map>()->Owner().At("Show/PoisonNow/Now");
    EXPECT_NEAR(now.LocalScale().x, fog->CurrentRadius * (1000.0f / 600) * 0.2f, 0.5f);
    EXPECT_GT(now.LocalScale().x, 1);
    Tap("Btn_ToMini");
    EXPECT_EQ(MapMode(), Panel_Map::Mode::mini);
    EXPECT_FALSE(FindControl("Btn_ToMini"));
}

TEST_F(BattleScreenTest, WithKeyboardAndMouseTheMapOpensAndClosesByClicks) {
    options.game.keyboard = true;
    Land();
    Tap("Btn_MapToBig");
    Step(5);
    EXPECT_EQ(MapMode(), Panel_Map::Mode::big);
    // A click on the darkened screen beside the big map takes it back as well.
    Tap(Vector2(40, 600));
    EXPECT_EQ(MapMode(), Panel_Map::Mode::mini);
}

TEST_F(BattleScreenTest, FloatingNumbersStandOverTheFighterOnTheScreen) {
    Land();
    // The battle camera's place over the fighter, as the scene sets it over the island's middle.
    Camera& camera = *Camera::Main();
    camera.Owner().SetPosition(Owner()->Owner().Position() + Vector3(0, 34.64f, -20));
    PlayerHP_Chance_Pool& pool = PlayerHP_Chance_Pool::Instance();
    pool.HPChance_ShowOne(&Owner()->Owner(), -120, true, false);
    pool.HPChance_ShowOne(&Owner()->Owner(), 45, false, false);
    Step(12);
    Keep("BattleNumbers");
    // Both rise over the fighter: above it on the screen, at about its width, inside the picture.
    const Vector3 feet = camera.WorldToScreenPoint(Owner()->Owner().Position());
    for (const Ref<PlayerHP_Chance_HUD>& number : pool.Owner().GetComponentsInTree<PlayerHP_Chance_HUD>()) {
        const Vector3 text = camera.WorldToScreenPoint(number->Owner().At("Scale/Chance").Position());
        EXPECT_GT(text.y, feet.y + 40);
        EXPECT_NEAR(text.x, feet.x, 5);
        EXPECT_LT(text.y, 720);
        EXPECT_GT(text.z, 0);
    }
}
