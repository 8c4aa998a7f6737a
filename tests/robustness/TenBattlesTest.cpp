// Ten local battles in one run of the game, each started from the hub's button and left through the result panel,
// with the engine's counts and the process's memory taken in the hub after each: after the second battle, no growth
// in objects, components, textures, meshes or loaded assets, nor in what the allocator has in use, nor in the
// resident memory. The first battle warms what lives on (compiled shaders, sounds, the driver's buffers); from the
// third on, each is measured against the first two. Every figure is printed, so a failure shows where the memory went.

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
// What is in use in the hub after a battle wavers by up to about 6 MB from one battle to the next with how the fight
// went, with no trend over 25 battles. The first two battles set the mark: both come out within that waver, and the
// higher of the two makes a mark that a battle which happened to end light can't lower. Without the scene change's
// give-back of free memory, the resident figure passed the mark by 8 MB between the fourth and the eighth battle.
constexpr long kMemorySlackKb = 8 * 1024;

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
    const long inUse = std::max(after[0].memory.inUseKb, second.memory.inUseKb) + kMemorySlackKb;
    const long resident = std::max(after[0].memory.residentKb, second.memory.residentKb) + kMemorySlackKb;
    for (size_t i = 2; i < after.size(); ++i) {
        SCOPED_TRACE(fmt::format("after battle {}", i + 1));
        EXPECT_LE(after[i].objects, second.objects);
        EXPECT_LE(after[i].components, second.components);
        EXPECT_LE(after[i].textures, second.textures);
        EXPECT_LE(after[i].meshes, meshes);
        EXPECT_LE(after[i].assets, second.assets);
        EXPECT_LE(after[i].memory.inUseKb, inUse);
        if (kResidentTells) {
            EXPECT_LE(after[i].memory.residentKb, resident);
        }
    }
}

}  // namespace
