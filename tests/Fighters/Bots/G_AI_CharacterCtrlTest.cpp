#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavAgent.h"
#include "Fighters/Bots/BotYard.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_LevelPlane.h"
#include "Level/Scenery/G_PathArea.h"

#include <algorithm>
#include <cmath>

namespace {

using Brain = G_AI_CharacterCtrl;

class BotBrainTest : public BotYard {
protected:
    void SetUp() override { LaunchYard(); }

    /// A bot about to jump at `position`, as if the plane had carried it there.
    Ref<G_CharacterState> InTheAir(Vector3 position) {
        const Ref<G_CharacterState> bot = Place(NetIdentity::ai, position);
        // Its agent, off until it lands, has put it on the ground.
        bot->Owner().SetPosition(position);
        return bot;
    }

    /// Whether `point` lies in some area's landing disc, after a snap of at most `snap`.
    bool InSomeAreaDisc(Vector3 point, float snap) const {
        for (const Ref<G_PathArea>& area : registry->AllAreas) {
            if (FlatDistance(area->Owner().Position(), point) <= area->CheckRadius + snap) return true;
        }
        return false;
    }
};

TEST_F(BotBrainTest, ABotInThePlaneDrawsItsJumpWithAChanceThatGrowsAfterEveryMiss) {
    AsBattle();
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, {0, 0, 0});
    ASSERT_EQ(bot->State, CharState::plane);
    Step();
    Brain& brain = BrainOf(bot);
    float rate = brain.JumpRate;
    EXPECT_FLOAT_EQ(rate, 0.125f);
    float sinceDraw = 0;
    int misses = 0;
    bool firstDraw = true;
    // Draws come 0.75 to 7.75 s after the first frame, then 2 to 7 s apart; each miss multiplies the chance.
    const bool jumped = StepUntil(
        [&] {
            sinceDraw += kFrameSeconds;
            if (brain.bJump) return true;
            EXPECT_EQ(bot->State, CharState::plane);
            if (brain.JumpRate != rate) {
                EXPECT_FLOAT_EQ(brain.JumpRate, rate * 1.125f);
                EXPECT_GE(sinceDraw, firstDraw ? 0.74f : 1.99f);
                EXPECT_LE(sinceDraw, firstDraw ? 7.77f : 7.02f);
                rate = brain.JumpRate;
                sinceDraw = 0;
                firstDraw = false;
                ++misses;
            }
            return false;
        },
        120);
    ASSERT_TRUE(jumped);
    EXPECT_EQ(bot->State, CharState::jump);
    EXPECT_FLOAT_EQ(brain.JumpRate, 0.125f * std::pow(1.125f, static_cast<float>(misses)));
    EXPECT_TRUE(InSomeAreaDisc(brain.TarLandingPos, 0.5f));
    EXPECT_LE(brain.TarLandingPos.y, 0.15f);
}

TEST_F(BotBrainTest, ADescendingBotSteersItsFallOntoItsLandingTarget) {
    AsBattle();
    // Without a plane a fighter jumps at once: the bot steers as if it had drawn the jump.
    level->Plane()->Owner().Destroy();
    Step();
    const Ref<G_CharacterState> bot = InTheAir({20, 30, -20});
    Step(3);
    Brain& brain = BrainOf(bot);
    ASSERT_EQ(bot->State, CharState::jump);
    ASSERT_TRUE(brain.bJump);
    const Vector3 target = brain.TarLandingPos;
    float last = FlatDistance(bot->Owner().Position(), target);
    Step();
    const float perFrame = bot->MoveSpeed * kFrameSeconds;
    EXPECT_NEAR(last - FlatDistance(bot->Owner().Position(), target), perFrame, 0.01f);
    EXPECT_NEAR(Length(bot->CurrentDir), 1, 0.001f);
    ASSERT_TRUE(StepUntil([&] { return bot->State == CharState::battle; }, 30));
    EXPECT_LT(FlatDistance(bot->Owner().Position(), target), 1.5f);
    EXPECT_FALSE(bot->GetComponent<G_CharacterLanding>());
    Step();
    EXPECT_TRUE(brain.IsLanded);
    EXPECT_EQ(brain.ActionCode, Brain::ActionState::SearchItem);
}

TEST_F(BotBrainTest, ABotForcedOutFarAwayLandsInAnAreaWithinItsReach) {
    AsBattle();
    level->Plane()->Owner().Destroy();
    Step();
    // From here a descent of 20 s at 6 a second reaches only areas A and B whole.
    std::vector<Ref<G_CharacterState>> bots;
    for (int i = 0; i < 6; ++i) bots.push_back(InTheAir({-100, 30, static_cast<float>(i * 2)}));
    ASSERT_TRUE(StepUntil(
        [&] {
            return std::all_of(bots.begin(), bots.end(),
                               [](const auto& bot) { return bot->State == CharState::battle; });
        },
        30));
    Step(2);
    for (const Ref<G_CharacterState>& bot : bots) {
        const Ref<G_PathArea> area = registry->CheckArea(bot->Owner().Position());
        EXPECT_TRUE(area == Area("AreaA") || area == Area("AreaB"));
        EXPECT_LT(FlatDistance(bot->Owner().Position(), BrainOf(bot).TarLandingPos), 1.5f);
    }
}

TEST_F(BotBrainTest, AWaitingRoomBotStandsOnTheGroundAndFreezesByItsChance) {
    level->scene = G_LevelMgr::SceneType::wait;
    level->waitTimeNow = 1000;  // the countdown to the battle stays far off
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, {20, 0, -20});
    Brain& brain = BrainOf(bot);
    brain.SetInWaittingMode();
    Step();
    EXPECT_TRUE(brain.bJump);
    EXPECT_FALSE(bot->GetComponent<G_CharacterLanding>());
    EXPECT_GE(brain.FrezzRate, 20);
    EXPECT_LT(brain.FrezzRate, 80);
    // Sure to freeze: it stands for the whole draw, 1 to 11.9 s.
    brain.FrezzRate = 100;
    brain.FrezzTime = 0;
    StepSeconds(1.2f);
    ASSERT_TRUE(brain.InFrezz);
    EXPECT_GE(brain.FrezzTime, 0);
    EXPECT_LE(brain.FrezzTime, 11.9f);
    const Vector3 stood = bot->Owner().Position();
    StepSeconds(brain.FrezzTime - 0.1f);
    EXPECT_LT(FlatDistance(bot->Owner().Position(), stood), 0.2f);
    // Never frozen: it wanders about its area.
    brain.FrezzRate = 0;
    brain.FrezzTime = 0;
    Step();
    EXPECT_FALSE(brain.InFrezz);
    const Vector3 from = bot->Owner().Position();
    EXPECT_TRUE(StepUntil([&] { return FlatDistance(bot->Owner().Position(), from) > 3; }, 10));
    EXPECT_EQ(bot->State, CharState::wait);
}

TEST_F(BotBrainTest, ABotThatBoughtALifeWalksOffMostlyAlongX) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, {0, 0, -20});
    for (int i = 0; i < 5; ++i) {
        bot->HP = 0;
        bot->State_Chance(CharState::buy);
        const Vector3 from = bot->Owner().Position();
        bot->State_ToSetPos();
        ASSERT_EQ(bot->State, CharState::setPos);
        const Vector3 to = bot->CurrentNavAgent->Destination();
        // (max(0.35, a) × 35, 0, max(0.35, b) × 5), then the nearest point of the mesh.
        EXPECT_GE(to.x - from.x, 0.35f * 35 - 0.5f);
        EXPECT_LE(to.x - from.x, 35.5f);
        EXPECT_GE(to.z - from.z, 0.35f * 5 - 0.5f);
        EXPECT_LE(to.z - from.z, 5.5f);
        bot->StopRoutine("LifeAgainDelay");
    }
    // While it waits to come back its brain leaves the walk-off alone.
    const Vector3 to = bot->CurrentNavAgent->Destination();
    StepSeconds(1);
    EXPECT_EQ(bot->CurrentNavAgent->Destination(), to);
    EXPECT_TRUE(BrainOf(bot).TarPos.empty());
    EXPECT_GT(bot->Owner().Position().x, 1);
}

TEST_F(BotBrainTest, APlannedRollComesAfterItsDelayAndThenCoolsDown) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, {20, 0, -20}, 0, false);
    Brain& brain = BrainOf(bot);
    brain.SetEnabled(true);
    StepSeconds(1.5f);  // the fighter's own first roll cool-down
    ASSERT_FALSE(bot->IsRoll);
    // Asked again every frame, the plan keeps its first moment.
    int frames = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            brain.SetRoll(0.5f);
            ++frames;
            return bot->IsRoll;
        },
        2));
    EXPECT_NEAR(frames * kFrameSeconds, 0.5f, 0.05f);
    EXPECT_GE(brain.RollCT, 4.9f);
    EXPECT_LE(brain.RollCT, 10);
    // Nothing is planned while the roll cools down.
    StepSeconds(1);
    brain.SetRoll(0.25f);
    EXPECT_LE(brain.RollDelay, 0);
    StepSeconds(1);
    EXPECT_FALSE(bot->IsRoll);
}

TEST_F(BotBrainTest, TheFighterKeepsItsMapAreaAndTheForestUnderItsFeet) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, {20, 0, -20}, 0, false);
    StepSeconds(1.1f);
    EXPECT_EQ(bot->CurrentArea, Area("AreaE"));
    EXPECT_TRUE(bot->CheckInAIMap);
    EXPECT_EQ(std::count(registry->AllPlayerState.begin(), registry->AllPlayerState.end(), bot), 1);
    bot->CurrentNavAgent->Warp({-60, 0, 44});
    StepSeconds(1.1f);
    EXPECT_FALSE(bot->CurrentArea);
    // Only a moving fighter looks at the ground.
    EXPECT_EQ(bot->Area, CharArea::grass);
    bot->CurrentDir = Vector3(1, 0, 0);
    Step();
    EXPECT_EQ(bot->Area, CharArea::tree);
    bot->CurrentNavAgent->Warp({-60, 0, 52});
    Step();
    EXPECT_EQ(bot->Area, CharArea::grass);
}

TEST_F(BotBrainTest, AFighterWhoseMatchIsOverSwitchesItsBrainOff) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, {20, 0, -20});
    bot->State_Chance(CharState::over);
    Step();
    EXPECT_FALSE(BrainOf(bot).IsEnabled());
}

}  // namespace
