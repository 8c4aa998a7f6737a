/*
 * Follows fighters from the jump to the ground and checks how long it takes, how height, scale,
 * camera and lights change on the way, and where they come down. Jumper builds a fighter in the
 * air by hand, and TimeToLand steps the game until it stands in battle. Progress runs from 0 at
 * the jump to 1 on the ground, and 0.8 is the turning point: from there the balloon rises, and the
 * local player is drawn to a fixed landing point and falls faster. Most tests wait for the jump
 * state first, since the jump starts in a frame of its own.
 */
#include "Data/Match/Data_Game.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Fighters/Companions/CompanionYard.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"

namespace {

constexpr float kLandingCT = 20;  // the fighter template's
// Height follows progress in a straight line from here to 0, so half the time means a height of
// 30.
constexpr float kJumpHeight = 60;

class G_CharacterLandingTest : public CompanionYard {
protected:
    void SetUp() override {
        LaunchYard();
        AsBattle();
    }
    /// A fighter in the plane's place; with no plane in the yard it jumps in its first frame.
    Ref<G_CharacterState> Jumper(NetIdentity identity, Vector3 at = {0, kJumpHeight, 0}) {
        const Ref<Object> object = Template::Load(identity == NetIdentity::owner ? "Fighter/Player" : "Fighter/AI")
                                       ->Instantiate(at, Quaternion());
        const Ref<G_CharacterState> fighter = object->GetComponent<G_CharacterState>();
        // The level must know its main player before PlayerInit runs, in the order kept here; bots
        // leave these two fields alone.
        if (identity == NetIdentity::owner) {
            level->MainPlayer = object;
            level->MainPlayerState = fighter;
        }
        fighter->PlayerInit(identity == NetIdentity::owner ? 0 : 1, identity,
                            TAVO_Data::PlayerInfo{"Jumper", at, 0, 0});
        // Where the plane would hold it: the spawner puts fighters on the ground.
        object->SetPosition(at);
        return fighter;
    }
    /// Seconds from the jump until the fighter stands in battle.
    float TimeToLand(const Ref<G_CharacterState>& fighter, bool quick = false) {
        // EXPECT is used because ASSERT can't stand in a function that returns a value. If a wait
        // runs out, the test is marked as failed and a time is still returned.
        EXPECT_TRUE(StepUntil([&] { return fighter->State == CharState::jump; }, 2));
        const double jumped = Time::Now();
        if (quick) fighter->State_ToJumpQuick();
        // Five seconds more than the slowest descent, so a fighter that never lands ends the wait.
        EXPECT_TRUE(StepUntil([&] { return fighter->State == CharState::battle; }, kLandingCT + 5));
        return static_cast<float>(Time::Now() - jumped);
    }
};

TEST_F(G_CharacterLandingTest, DescentTimesFollowTheIdentityAndTheQuickFall) {
    struct Case {
        NetIdentity identity;
        bool quick;
        float seconds;
    };
    // The local player's last fifth runs four times as fast; a quick fall runs eleven times as fast.
    const Case cases[] = {{NetIdentity::owner, false, 0.8f * kLandingCT + 0.2f * kLandingCT / 4},
                          {NetIdentity::ai, false, kLandingCT},
                          {NetIdentity::ai, true, kLandingCT / 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumName(c.identity) << (c.quick ? " quick" : ""));
        // Each case gets a new yard, so no earlier fighter or main player is left in it.
        LaunchYard();
        AsBattle();
        const Ref<G_CharacterState> fighter = Jumper(c.identity);
        EXPECT_NEAR(TimeToLand(fighter, c.quick), c.seconds, 0.1f);
        EXPECT_NEAR(fighter->Owner().Position().y, 0, 0.001f);
        EXPECT_NEAR(fighter->Owner().LocalScale().x, 1, 0.001f);
        EXPECT_FALSE(fighter->mLanding) << "the descent removes itself";
    }
}

TEST_F(G_CharacterLandingTest, TheFighterSinksAndShrinksAsTheDescentGoesOn) {
    const Ref<G_CharacterState> bot = Jumper(NetIdentity::ai);
    ASSERT_TRUE(StepUntil([&] { return bot->State == CharState::jump; }, 2));
    const Vector3 jumpScale = bot->Owner().LocalScale();
    EXPECT_GT(jumpScale.x, 1);
    StepSeconds(kLandingCT / 2);
    EXPECT_NEAR(bot->Owner().Position().y, kJumpHeight / 2, 1);
    // The scale shrinks evenly to 1, so halfway down it is the mean of the two ends: a start of 2
    // would give 1.5.
    EXPECT_NEAR(bot->Owner().LocalScale().x, (jumpScale.x + 1) / 2, 0.05f);
    EXPECT_FALSE(bot->ballonIsUp);
    // Another 7 s brings progress to 0.5 + 0.35 = 0.85, past the 0.8 where the balloon goes up.
    StepSeconds(kLandingCT * 0.35f);
    EXPECT_TRUE(bot->ballonIsUp) << "the balloon rises for the last fifth";
}

TEST_F(G_CharacterLandingTest, TheLocalPlayerSteersInTheAirThenIsPulledToItsLandingPoint) {
    const Ref<G_CharacterState> owner = Jumper(NetIdentity::owner);
    ASSERT_TRUE(StepUntil([&] { return owner->State == CharState::jump; }, 2));
    const Ref<Camera> camera = level->SceneCam;
    StepSeconds(1);
    const float progress = owner->mInput->LandingR;
    // One second of 20 is a progress of about 0.05.
    EXPECT_GT(progress, 0);
    EXPECT_LT(progress, 0.1f);
    ASSERT_TRUE(camera);
    EXPECT_GT(camera->OrthographicSize(), 19) << "zoomed out in the air";

    // Free steering: nothing under the fighter needs to be walkable.
    owner->mInput->dirMove = {};
    // Together with the second already stepped this makes 16 s, a progress of 0.8, when the
    // landing point has been chosen and can be read.
    StepSeconds(0.8f * kLandingCT - 1);
    EXPECT_GE(owner->mInput->LandingR, 0.8f);
    const Vector3 target = owner->mInput->LandingPos;
    EXPECT_NEAR(target.y, 0, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return owner->State == CharState::battle; }, kLandingCT));
    // Only the flat distance counts, because the landing point is already on the ground.
    EXPECT_LT(FlatDistance(owner->Owner().Position(), target), 0.5f);
    EXPECT_EQ(owner->mInput->LandingR, 1);
    EXPECT_NEAR(camera->OrthographicSize(), 13.5f, 0.01f);
}

TEST_F(G_CharacterLandingTest, TheLocalPlayersViewWidensInTheAirAndTheAreaLightComesBackAtTheEnd) {
    const Ref<G_CameraRenderCtrl> render = level->CamRenderCtrl();
    ASSERT_TRUE(render && render->ViewLight && render->CombineFinal);
    // Read before the jumper exists, because the descent widens the light and the test needs the
    // resting value to compare with.
    const float radius = render->ViewLight->Range();
    const Ref<G_CharacterState> owner = Jumper(NetIdentity::owner);
    ASSERT_TRUE(StepUntil([&] { return owner->State == CharState::jump; }, 2));
    Step();
    EXPECT_NEAR(render->ViewLight->Range(), radius * 3.5f, radius * 0.1f) << "three and a half times as far";

    ASSERT_TRUE(StepUntil([&] { return owner->mInput->LandingR >= 0.9f; }, kLandingCT));
    // The wait may stop slightly past 0.9, so the expected mark is worked out from the progress
    // really reached. The mark falls from 1 at 0.8 to 0 at 1.
    const float t = owner->mInput->LandingR;
    EXPECT_NEAR(render->CombineFinal->GetFloat("_AreaLightMark"), 1 - (t - 0.8f) * 5, 1e-4f) << "0.5 at 0.9";
    EXPECT_EQ(render->ViewLight->GetShadows(), Light::Shadows::hard);
    ASSERT_TRUE(StepUntil([&] { return owner->State == CharState::battle; }, kLandingCT));
    EXPECT_NEAR(render->ViewLight->Range(), radius, 1e-3f);
    // The tolerance is wide because the last value may be written a little before progress reaches
    // 1; 0.2 of the mark is 0.04 of progress.
    EXPECT_NEAR(render->CombineFinal->GetFloat("_AreaLightMark"), 0, 0.2f);
}

TEST_F(G_CharacterLandingTest, AJumpTimeAheadOfTheClockKeepsTheFighterUp) {
    const Ref<G_CharacterState> bot = Jumper(NetIdentity::ai);
    ASSERT_TRUE(StepUntil([&] { return bot->State == CharState::jump; }, 2));
    // A second jump during the descent is ignored.
    bot->mLanding->SetJump(level->GetTimeSecond() + 100);
    StepSeconds(1);
    // Had the second jump time been taken, progress would be back at 0 and the bot at full height.
    // Instead it has sunk by about a twentieth, to 57.
    EXPECT_LT(bot->Owner().Position().y, kJumpHeight);

    LaunchYard();
    AsBattle();
    const Ref<G_CharacterState> early = Jumper(NetIdentity::ai);
    // The call takes milliseconds while the level clock gives seconds. It comes before the first
    // frame, so it sets the jump time ahead of the bot's own jump. Two seconds later progress
    // would be (2 - 10) / 20 = -0.4.
    early->Net_StartJump((level->GetTimeSecond() + 10) * 1000.0);
    StepSeconds(2);
    EXPECT_NEAR(early->Owner().Position().y, kJumpHeight, 0.01f) << "progress below 0 is held at 0";
}

}  // namespace

namespace {

TEST_F(G_CharacterLandingTest, ABotThatComesDownOverTheSeaLandsOnTheNearestGround) {
    // The yard's ground ends at x 45; the bot jumps 15 beyond it, where no area draws it back.
    const Ref<G_CharacterState> bot = Jumper(NetIdentity::ai, {60, kJumpHeight, 0});
    // Called for its wait only; the quick fall keeps the test short.
    TimeToLand(bot, true);
    const Vector3 landed = bot->Owner().Position();
    EXPECT_LT(landed.x, 45);
    EXPECT_GT(landed.x, 40) << "the nearest ground, not some other";
    EXPECT_NEAR(landed.y, 0, 0.01f);
}

}  // namespace
