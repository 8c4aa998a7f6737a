#include "PerceptionYard.h"

#include "Engine/Core/Object.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include <algorithm>

namespace {

using Action = G_AI_CharacterCtrl::ActionState;

// Creatures of the boss table, by what they do.
constexpr int kGuard = 1003;       // roams its area; hunts only near home (HitAndGuard)
constexpr int kHunter = 1004;      // roams the island; hunts to the death (HuntToDead), with a reach of 3
constexpr int kRunner = 1005;      // roams the island; runs away (Runaway)
constexpr int kShy = 1007;         // guards its home; only ever flees in its area (OnlyRunawayInArea)
constexpr float kRoamSnap = 8;     // roaming points are found on the mesh within this
constexpr float kArrive = 1.5f;    // a destination this near is reached
constexpr float kLongPause = 100;  // an idle pause that outlasts a test

class WildTest : public PerceptionYard {
protected:
    WildTest() : PerceptionYard("bots/Meadow") {}

    /// A fighter that stands still and never fights back, known to the map registry before any creature looks.
    Ref<G_CharacterState> Prey(Vector3 position) {
        const Ref<G_CharacterState> prey = PlaceFighter(NetIdentity::ai, nextPrey++, position);
        Step(2);
        return prey;
    }

    /// A creature of the boss table, after its first step.
    Ref<G_AI_CharacterCtrl> Creature(int bossId, Vector3 position) {
        const Ref<G_CharacterState> creature = PlaceBrained(NetIdentity::boss, nextBoss++, position, bossId);
        const Ref<G_AI_CharacterCtrl> brain = creature->Owner().GetComponent<G_AI_CharacterCtrl>();
        EXPECT_TRUE(StepUntil([&] { return brain->CallMember && creature->CurrentArea; }, 3));
        return brain;
    }

    static Vector3 At(const Ref<G_AI_CharacterCtrl>& brain) { return brain->Owner().Position(); }

    int nextPrey = 1;
    int nextBoss = 30;
};

TEST_F(WildTest, AHunterHoldsContactWithinThreeAndStrikesThenResumesTheChase) {
    const Ref<G_CharacterState> prey = Prey({0, 0, 2.5f});
    const Ref<G_AI_CharacterCtrl> hunter = Creature(kHunter, {0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return hunter->ActionCode == Action::HuntTarPlayer && hunter->InFrezz; }, 3));
    EXPECT_EQ(hunter->TargetPlayer, prey);

    Step(30);  // come to rest from the step it was taking
    const Vector3 held = At(hunter);
    const int hp = prey->HP;
    StepSeconds(2);
    EXPECT_LT(Distance(At(hunter), held), 0.3f) << "it stands";
    EXPECT_LT(prey->HP, hp) << "and strikes";

    prey->Owner().SetPosition({0, 0, 9});
    ASSERT_TRUE(StepUntil([&] { return !hunter->InFrezz; }, 1.5f));
    ASSERT_TRUE(StepUntil([&] { return Distance(At(hunter), prey->Owner().Position()) < 3; }, 5)) << "it follows";
    EXPECT_TRUE(StepUntil([&] { return hunter->InFrezz; }, 1));
}

TEST_F(WildTest, AGuardChasesOnlyNearHomeThenWalksBackAndRoamsAgain) {
    const Ref<G_CharacterState> prey = Prey({10, 0, 0});
    const Ref<G_AI_CharacterCtrl> guard = Creature(kGuard, {0, 0, 0});
    const Vector3 home = guard->WildLifeST_Pos;
    ASSERT_TRUE(StepUntil([&] { return guard->ActionCode == Action::HuntTarPlayer; }, 3));

    // Led far from home, it gives up the chase for a point near home.
    const float leash = 1.5f * guard->CheckDisOnHunt;
    guard->Owner().SetPosition({leash + 8, 0, 0});
    prey->Owner().SetPosition({leash + 12, 0, 2});
    ASSERT_TRUE(StepUntil([&] { return guard->ActionCode == Action::FallBack; }, 3));
    ASSERT_FALSE(guard->TarPos.empty());
    EXPECT_LT(Distance(guard->TarPos.front(), home), guard->CheckPlayerDis + kRoamSnap);

    // With the prey gone it walks on home and idles there.
    prey->Owner().Destroy();
    float farthest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            farthest = std::max(farthest, Distance(At(guard), home));
            return guard->ActionCode == Action::SearchItem;
        },
        20));
    EXPECT_LT(farthest, leash + 9);
    EXPECT_LT(Distance(At(guard), home), guard->CheckPlayerDis + kRoamSnap + kArrive);
    EXPECT_TRUE(StepUntil([&] { return !guard->TarPos.empty() || guard->StandTime > 0; }, 1)) << "roaming again";
}

TEST_F(WildTest, AHurtCreatureCallsItsPackButNotAloneAndNeverTheShy) {
    const Ref<G_AI_CharacterCtrl> hurt = Creature(kGuard, {-40, 0, -40});
    const Ref<G_AI_CharacterCtrl> friendly = Creature(kGuard, {-40, 0, -30});
    const Ref<G_AI_CharacterCtrl> shy = Creature(kShy, {-35, 0, -45});
    const Ref<G_AI_CharacterCtrl> alone = Creature(kGuard, {40, 0, 40});
    // Short-sighted and idle: none of them finds the prey on its own, though all perceive it.
    for (const Ref<G_AI_CharacterCtrl>& creature : {hurt, friendly, shy, alone}) {
        creature->CheckPlayerDis = 8;
        creature->CheckDisOnHunt = 30;
        creature->StandTime = kLongPause;
        creature->TarPos.clear();
    }
    const Ref<G_CharacterState> prey = Prey({-20, 0, -40});
    Prey({20, 0, 40});  // in sight of the lone creature when it is hurt
    for (const Ref<G_AI_CharacterCtrl>& creature : {hurt, friendly, shy, alone}) creature->RelatePlayerListCT = 0;
    Step(30);
    for (const Ref<G_AI_CharacterCtrl>& creature : {hurt, friendly, shy, alone}) ASSERT_FALSE(creature->TargetPlayer);

    alone->mState->SetHP(alone->mState->HP - 50);
    Step();
    EXPECT_FALSE(alone->TargetPlayer) << "no other creature within 50";
    EXPECT_EQ(alone->ActionCode, Action::SearchItem);

    hurt->mState->SetHP(hurt->mState->HP - 50);
    Step();
    for (const Ref<G_AI_CharacterCtrl>& called : {hurt, friendly}) {
        EXPECT_EQ(called->TargetPlayer, prey);
        EXPECT_EQ(called->ActionCode, Action::HuntTarPlayer);
    }
    EXPECT_FALSE(shy->TargetPlayer);
    EXPECT_EQ(shy->ActionCode, Action::SearchItem);

    // The call holds while they close in, though the prey lies beyond their own sight.
    StepSeconds(1);
    for (const Ref<G_AI_CharacterCtrl>& called : {hurt, friendly}) EXPECT_EQ(called->ActionCode, Action::HuntTarPlayer);
    EXPECT_LT(Distance(At(friendly), prey->Owner().Position()), Distance(Vector3(-40, 0, -30), Vector3(-20, 0, -40)));
}

TEST_F(WildTest, TheShyCreatureDoesNothingWhileItSeesATarget) {
    const Ref<G_CharacterState> prey = Prey({5, 0, 0});
    const Ref<G_AI_CharacterCtrl> shy = Creature(kShy, {0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return shy->TargetPlayer == prey; }, 3));
    const Vector3 start = At(shy);
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        ASSERT_EQ(shy->ActionCode, Action::SearchItem);
    }
    EXPECT_LT(Distance(At(shy), start), 0.5f);
    EXPECT_EQ(prey->HP, prey->HPMax);
}

TEST_F(WildTest, AFrightenedCreatureRunsOutOfSightAndCalmsDown) {
    const Ref<G_CharacterState> prey = Prey({0, 0, 6});
    const Ref<G_AI_CharacterCtrl> runner = Creature(kRunner, {0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return runner->ActionCode == Action::Runaway; }, 3));
    float farthest = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            farthest = std::max(farthest, Distance(At(runner), prey->Owner().Position()));
            return runner->ActionCode == Action::SearchItem && !runner->TargetPlayer;
        },
        15));
    EXPECT_GT(farthest, runner->CheckPlayerDis * 0.65f) << "out of its sight box";
}

TEST_F(WildTest, AnIdleGuardPausesOneToFourAndAHalfSecondsBetweenWalksNearHome) {
    const Ref<G_AI_CharacterCtrl> shy = Creature(kShy, {0, 0, 0});
    const Vector3 home = shy->WildLifeST_Pos;
    int pauses = 0;
    int walks = 0;
    float farthest = 0;
    bool wasPausing = shy->StandTime > 0;
    bool wasWalking = !shy->TarPos.empty();
    for (int frame = 0; frame < 120 * 60; ++frame) {
        Step();
        const bool pausing = shy->StandTime > 0;
        const bool walking = !shy->TarPos.empty();
        if (pausing && !wasPausing) {
            ++pauses;
            EXPECT_GE(shy->StandTime, 1 - kFrameSeconds);
            EXPECT_LE(shy->StandTime, 4.5f);
        }
        if (walking && !wasWalking) ++walks;
        EXPECT_FALSE(pausing && walking);
        wasPausing = pausing;
        wasWalking = walking;
        farthest = std::max(farthest, Distance(At(shy), home));
    }
    EXPECT_GE(walks, 10);
    EXPECT_GE(pauses, 5);
    const float pauseShare = static_cast<float>(pauses) / static_cast<float>(pauses + walks);
    EXPECT_GT(pauseShare, 0.25f);
    EXPECT_LT(pauseShare, 0.65f);
    EXPECT_LT(farthest, shy->CheckPlayerDis + kRoamSnap + kArrive);
}

}  // namespace
