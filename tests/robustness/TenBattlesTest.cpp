// Ten local battles in one run of the game, each started from the hub's button and left through the result panel,
// with the engine's counts and the process's memory taken in the hub after each: after the second battle, no growth
// in objects, components, textures, meshes or loaded assets, nor in what the allocator has in use, nor in the
// resident memory. The first battle warms what lives on (compiled shaders, sounds, the driver's buffers); the last
// ones are measured against the first two. Every figure is printed, so a failure shows where the memory went.

#include "Data/Match/Data_Game.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Texture.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "UI/Menu/UI_Selection.h"
#include "playtest/GameTest.h"
#include "playtest/Staging.h"
#include "robustness/ProcessMemory.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kBattles = 4;
// The sanitizer's allocator keeps freed blocks in quarantine, up to a size of its own, so its resident memory grows
// until that is full whatever the game does; what it counts in use still tells.
constexpr bool kResidentTells = false;
#else
constexpr int kBattles = 10;
constexpr bool kResidentTells = true;
#endif
constexpr int kSmallMatch = 6;
constexpr int kBotsAround = 4;
constexpr float kBotsReach = 12;
constexpr float kFightSeconds = 20;
constexpr float kDrawEverySeconds = 2;
constexpr float kSceneSeconds = 60;
constexpr float kWaitingRoomSeconds = 60;
constexpr float kResultSeconds = 30;
// The renderer keeps its latest merges of small meshes, up to a number of vertices, so the hub's count of meshes
// wavers by a few with what was drawn last.
constexpr int kMergeCacheSlack = 5;
// What is in use in the hub after a battle wavers by a few megabytes from one battle to the next, with no trend over 25
// battles: the GL driver keeps the storage of one render target more or fewer (3.7 MB) after the last frames of a
// fight, and the renderer's cache of merged meshes holds what was drawn last. So the trial sets a mark, the higher
// of the first two battles, and compares the mean of the last few with it. With the mend in place that mean came out
// within 3.5 MB of the mark in ten runs; without the scene change's give-back of free memory, the resident figure's
// mean stood 14 to 19 MB above it, and a leak of a megabyte a battle would stand 7 MB above it.
constexpr int kLastBattles = 3;
constexpr long kMemorySlackKb = 6 * 1024;

/// What the engine holds.
struct Counts {
    int objects = 0, components = 0, textures = 0, meshes = 0, assets = 0;
    ProcessMemory memory;

    static Counts Now() {
        return {Scene::ObjectCount(), Scene::ComponentCount(), Texture::Alive(),
                Mesh::Alive(),        Assets::CachedCount(),   ProcessMemory::Now()};
    }
    std::string Line() const {
        return fmt::format("{} objects, {} components, {} textures, {} meshes, {} assets; {}", objects, components,
                           textures, meshes, assets, memory.Line());
    }
};

/// The higher of a figure after the first two battles.
long Mark(const std::vector<Counts>& after, long ProcessMemory::*figure) {
    return std::max(after[0].memory.*figure, after[1].memory.*figure);
}

/// The mean of a figure over the last battles after the second, at most kLastBattles of them.
long MeanOfLast(const std::vector<Counts>& after, long ProcessMemory::*figure) {
    const size_t count = std::min<size_t>(kLastBattles, after.size() - 2);
    long sum = 0;
    for (size_t i = after.size() - count; i < after.size(); ++i) sum += after[i].memory.*figure;
    return sum / static_cast<long>(count);
}

/// Prints a figure's mark and the last battles' mean, and fails when the mean stands above the mark by more than the
/// slack.
void ExpectNoGrowth(const std::vector<Counts>& after, long ProcessMemory::*figure, std::string_view what) {
    const long mark = Mark(after, figure), mean = MeanOfLast(after, figure);
    std::cout << fmt::format("{}: {:.1f} MB at most after the first two battles, {:.1f} MB on average after the last",
                             what, static_cast<double>(mark) / 1024, static_cast<double>(mean) / 1024)
              << std::endl;
    EXPECT_LE(mean, mark + kMemorySlackKb) << what << ", kB";
}

class TenBattlesTest : public GameTest {
protected:
    static G_LevelMgr& Level() { return *Scene::FindComponent<G_LevelMgr>(); }
    static G_CharacterState& Owner() { return *Level().MainPlayerState; }
    static CharState OwnerState() { return Owner().GetState(); }

    bool InUsableHub() {
        return StepUntil(
            [] {
                const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
                return Scene::Name() == "Selection" && hub && hub->isInit;
            },
            kSceneSeconds);
    }

    /// From the hub's button to the result panel's way back: a landing, a fight round the player, and a death.
    void PlayOneBattle() {
        TAVO_Data::Data_Game::Instance().PlayerMax = kSmallMatch;
        Tap("开始游戏");
        ASSERT_TRUE(StepUntilScene("GameField_Battle", kWaitingRoomSeconds + kSceneSeconds));
        Staging staging(*game);
        ASSERT_TRUE(staging.InPlane());
        ASSERT_TRUE(staging.Landed(Staging::Place::street));
        staging.BotsAround(Owner().Owner().Position(), kBotsAround, kBotsReach);
        for (float fought = 0; fought < kFightSeconds; fought += kDrawEverySeconds) {
            staging.StepFighting(kDrawEverySeconds);
            Graphics::DrawNow();  // what drawing makes counts too
        }
        Owner().Net_State_ToDead({}, 0, false);
        ASSERT_TRUE(StepUntil([&] { return FindControl("Btn_Back").has_value(); }, kResultSeconds)) << "the way back";
        Tap("Btn_Back");
        ASSERT_TRUE(InUsableHub());
        Step(10);
    }
};

TEST_F(TenBattlesTest, NothingGrowsAfterTheSecondBattle) {
    Launch();
    ASSERT_TRUE(InUsableHub());
    Step();
    Tap("Name_InputField");
    game->Type("十战");
    Step(2);
    Tap("Btn_SetName");
    Step(10);
    const Counts hub = Counts::Now();
    std::cout << "in the hub: " << hub.Line() << std::endl;
    ASSERT_GT(hub.memory.inUseKb, 0) << "the allocator's account";
    ASSERT_GT(hub.memory.residentKb, hub.memory.inUseKb) << "the mappings' resident pages";
    std::vector<Counts> after;
    for (int battle = 1; battle <= kBattles; ++battle) {
        SCOPED_TRACE(fmt::format("battle {}", battle));
        PlayOneBattle();
        if (HasFatalFailure()) return;
        after.push_back(Counts::Now());
        std::cout << "after battle " << battle << ": " << after.back().Line() << std::endl;
    }
    const Counts& second = after[1];
    const int meshes = std::max(after[0].meshes, second.meshes) + kMergeCacheSlack;
    for (size_t i = 2; i < after.size(); ++i) {
        SCOPED_TRACE(fmt::format("after battle {}", i + 1));
        EXPECT_LE(after[i].objects, second.objects);
        EXPECT_LE(after[i].components, second.components);
        EXPECT_LE(after[i].textures, second.textures);
        EXPECT_LE(after[i].meshes, meshes);
        EXPECT_LE(after[i].assets, second.assets);
    }
    ExpectNoGrowth(after, &ProcessMemory::inUseKb, "in use");
    if (kResidentTells) ExpectNoGrowth(after, &ProcessMemory::residentKb, "resident");
}

}  // namespace
