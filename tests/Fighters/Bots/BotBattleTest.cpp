// Whole local battles of 30 on the island, with the player idle, played until one fighter is left and watched by a
// referee: the bots must land, arm themselves, walk and fight, and die mostly by weapons.

#include "Engine/Core/Scene.h"
#include "Level/G_LevelMgr.h"
#include "playtest/BattleWatch.h"
#include "playtest/GameTest.h"

#include <iostream>

namespace {

constexpr float kLongestBattle = 12 * 60;

class BotBattleTest : public GameTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(BotBattleTest, ABattleOfThirtyPlaysToTheLastFighterCleanly) {
    options.game.seed = GetParam();
    Launch("GameField_Battle");
    ASSERT_TRUE(StepUntilScene("GameField_Battle"));
    const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>();
    ASSERT_TRUE(level);
    BattleWatch watch;
    const bool ended = StepUntil(
        [&] {
            watch.Watch(kFrameSeconds);
            return level->PlayerNum > 1 && level->aiIsOk && level->PlayerNow <= 1;
        },
        kLongestBattle);
    watch.Finish();
    const BattleWatch::Figures& f = watch.Result();
    const std::string summary = watch.Summary();
    std::string notes;
    for (const std::string& note : f.notes) notes += "\n  " + note;
    EXPECT_TRUE(ended) << summary;
    EXPECT_EQ(f.faults, 0) << summary << notes;
    EXPECT_EQ(f.notNumbers, 0) << summary << notes;
    EXPECT_EQ(f.inWalls, 0) << summary << notes;
    EXPECT_EQ(f.offIsland, 0) << summary << notes;
    EXPECT_EQ(f.stuck, 0) << summary << notes;
    EXPECT_GE(f.bots, 29) << summary;
    EXPECT_GE(f.botsArmed * 10, f.bots * 8) << summary;
    EXPECT_GT(f.deathsByWeapon, 2 * f.deathsByFog) << summary;
    RecordProperty("battle", summary);
    std::cout << "[ battle   ] seed " << GetParam() << ": " << summary << notes << "\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotBattleTest, ::testing::Values(1, 2));

}  // namespace
