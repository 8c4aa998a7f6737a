// Whole local battles of thirty with the player idle, each played until one fighter is left, watched by a referee
// (BattleWatch): no fault and no position that is not a number, nobody inside a wall or off the island, no living bot
// standing on one spot for 30 s outside a fight, bots that arm themselves, and more deaths by weapons than by the fog.
//
// FOGFALL_BATTLE_SEEDS chooses the battles ("1-30", "4,9"); two run by default, one under the address sanitizer, which
// is ten times slower. FOGFALL_SHOTS keeps a picture every half minute of each.

#include "Engine/Core/Scene.h"
#include "Level/G_LevelMgr.h"
#include "playtest/BattleWatch.h"
#include "playtest/GameTest.h"

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr float kLongestBattle = 12 * 60;
constexpr int kShotEveryFrames = 30 * 60;
constexpr float kArmedShare = 0.75f;
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kDefaultSeeds = "1";
#else
constexpr const char* kDefaultSeeds = "1,2";
#endif

std::vector<uint64_t> SeedsToPlay() {
    const char* text = std::getenv("FOGFALL_BATTLE_SEEDS");
    std::vector<uint64_t> seeds;
    std::stringstream list(text && *text ? text : kDefaultSeeds);
    for (std::string part; std::getline(list, part, ',');) {
        const size_t dash = part.find('-');
        const uint64_t first = std::stoull(part.substr(0, dash));
        const uint64_t last = dash == std::string::npos ? first : std::stoull(part.substr(dash + 1));
        for (uint64_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
    }
    return seeds;
}

class BotBattleTest : public GameTest, public ::testing::WithParamInterface<uint64_t> {
protected:
    BotBattleTest() {
        options.render = false;
        options.game.seed = GetParam();
    }

    void Shot(int frame) {
        const char* folder = std::getenv("FOGFALL_SHOTS");
        if (!folder || frame % kShotEveryFrames != 0) return;
        game->Shot(fmt::format("{}/battle-{}-{:03}.png", folder, GetParam(), frame / 60));
    }
};

TEST_P(BotBattleTest, PlaysToTheLastFighter) {
    Launch("GameField_Battle");
    ASSERT_TRUE(StepUntilScene("GameField_Battle"));
    const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>();
    ASSERT_TRUE(StepUntil([&] { return level->PlayerNow >= level->PlayerMax; }));

    BattleWatch watch;
    int frame = 0;
    while (level->PlayerNow > 1 && frame < kLongestBattle * 60) {
        Step();
        watch.Watch(kFrameSeconds);
        Shot(++frame);
    }
    watch.Finish();
    const BattleWatch::Figures& f = watch.Result();
    std::cout << "battle " << GetParam() << ": " << watch.Summary() << "\n";
    for (const std::string& note : f.notes) std::cout << "  " << note << "\n";

    EXPECT_EQ(f.left, 1) << "the battle didn't end within " << kLongestBattle << " s";
    EXPECT_EQ(f.notNumbers, 0);
    EXPECT_EQ(f.inWalls, 0);
    EXPECT_EQ(f.offIsland, 0);
    EXPECT_EQ(f.stuck, 0);
    EXPECT_GE(f.botsArmed, kArmedShare * static_cast<float>(f.bots));
    EXPECT_GT(f.deathsByWeapon, f.deathsByFog);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotBattleTest, ::testing::ValuesIn(SeedsToPlay()));

}  // namespace
