/*
 * Runs a fog controller through simulated frames and checks its circle, the sheet's texture and
 * the global shader vectors. The first fixture leaves the controller to its own schedule: a wait,
 * a countdown, a shrink, then the next entry of its lists. The derived fixture sets the shared
 * IsNet flag before the fog exists, and there prepare and start messages drive the same states.
 * MakeFog has to run before FogMaterial, because both work through the one fogObject the fixture
 * holds.
 */
#include "Data/Match/Data_Game.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderComponents.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Net/Wire/BattleFlowMessages.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

namespace {

// Not zero, so the network tests can see that a centre keeps the fog's own height: their messages
// carry only x and z.
constexpr float kFogHeight = 0.05f;

class PoisonFogTest : public EngineTest {
protected:
    // The component types go in before a test body runs, since Spawn receives them by name in
    // JSON.
    PoisonFogTest() {
        AddRenderComponents(components);
        components.Add<G_PoisonFogCtrl>();
    }

    /// A fog at (0, kFogHeight, 0) with the fields given as JSON, with a sheet and its material.
    G_PoisonFogCtrl& MakeFog(std::string_view fields) {
        // Doubled braces come out as literal ones, so only two slots remain: the height, then
        // `fields`. The latter is pasted in unescaped and has to be a complete JSON object.
        fogObject = Spawn(fmt::format(R"({{"name": "Fog", "position": [0, {}, 0], "components": {{
            "G_PoisonFogCtrl": {},
            "MeshRenderer": {{"mesh": {{"shape": "plane", "size": [100, 0, 100]}}, "material": "Level/PoisonFog"}}}}}})",
                                      kFogHeight, fields));
        return fogObject->Get<G_PoisonFogCtrl>();
    }

    // Needs a fog that was spawned with a MeshRenderer, so the test without a renderer can't use
    // it.
    Material& FogMaterial() const { return fogObject->Get<MeshRenderer>().GetMaterial(); }
    // The engine clock counts seconds while startTime is in milliseconds, so NowMs() - 3000 means
    // three seconds ago.
    static double NowMs() { return Time::Now() * 1000; }

    Ref<Object> fogObject;
};

// One shrink from 300 to 300 x 0.6 = 180: 60 s of countdown, then 40 s of shrinking. No
// waitFogTime is given, so the default wait applies, which the tests below expect to end at 30 s.
constexpr const char* kOneShrink =
    R"({"MapRadius": 300, "nShrink": 1, "ShrinkCT": [60], "ShrinkTime": [40], "ShrinkRate": [0.6], "FogDamge": [10]})";

TEST_F(PoisonFogTest, LocalScheduleWaitsCountsDownAndShrinksInsideTheCircle) {
    G_PoisonFogCtrl& fog = MakeFog(kOneShrink);
    StepSeconds(29.9f);
    EXPECT_TRUE(fog.isWaitFog);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 300);

    // 30.1 s in total, just past the wait.
    StepSeconds(0.2f);
    ASSERT_FALSE(fog.isWaitFog);
    EXPECT_FLOAT_EQ(fog.NextUsingRadius(), 180);
    // A circle of 180 fits inside one of 300 only if the centres are at most 300 - 180 = 120
    // apart; the 0.01 absorbs rounding.
    EXPECT_LE(FlatDistance(fog.NextUsingCenter(), Vector3(0)), 120.01f);
    EXPECT_NEAR(fog.CurrentShrinkCT, 59.9f, 0.05f);

    // Stops at 89.9 s, a moment before 30 + 60; the 0.2 s after it crosses that mark.
    StepSeconds(59.8f);
    EXPECT_FALSE(fog.bInShrink);
    StepSeconds(0.2f);
    ASSERT_TRUE(fog.bInShrink);
    EXPECT_FLOAT_EQ(fog.TarShrinkTime, 40);

    // Half of the 40 s, so the radius is midway between 300 and 180. The tolerance of 1 covers the
    // 0.1 s already spent, at 3 units per second.
    StepSeconds(20);
    EXPECT_NEAR(fog.CurrentRadius, 240, 1);
    EXPECT_NEAR(Distance(fog.FogCenter, fogObject->Position()), 0, 1e-3f);

    // Read while the shrink still runs, so it names this shrink's end and not a circle chosen
    // afterwards.
    const Vector3 target = fog.NextUsingCenter();
    StepSeconds(20.2f);
    EXPECT_FALSE(fog.bInShrink);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 180);
    EXPECT_NEAR(Distance(fog.FogCenter, target), 0, 1e-3f);
}

TEST_F(PoisonFogTest, TextureScaleFollowsTheCircleAboutItsCentre) {
    G_PoisonFogCtrl& fog = MakeFog(kOneShrink);
    // One second past the end of the shrink, so the radius has settled at exactly 180.
    StepSeconds(30 + 60 + 41);
    ASSERT_FLOAT_EQ(fog.CurrentRadius, 180);
    const float v = 300.0f / 180;
    EXPECT_NEAR(FogMaterial().GetTextureScale("_BlendTex").x, v, 1e-4f);
    EXPECT_NEAR(FogMaterial().GetTextureScale("_BlendTex").y, v, 1e-4f);
    // Scaling by v = 1.667 alone would grow the texture from its corner. The offset -(v - 1) / 2 =
    // -0.333 holds the middle in place: 0.5 x 1.667 - 0.333 = 0.5.
    EXPECT_NEAR(FogMaterial().GetTextureOffset("_BlendTex").x, (v - 1) * -0.5f, 1e-4f);
    EXPECT_NEAR(FogMaterial().GetTextureOffset("_BlendTex").y, (v - 1) * -0.5f, 1e-4f);
}

TEST_F(PoisonFogTest, TheHazeFollowsTheCircleAndLeavesWithTheFog) {
    G_PoisonFogCtrl& fog = MakeFog(kOneShrink);
    Step();
    const Vector4 haze = Material::GetGlobalVector("_FogHaze");
    EXPECT_GT(haze.w, 0) << "the material's haze, shared";
    // Packed as centre x, centre z, radius, 0, so the y read further down is a world z.
    EXPECT_EQ(Material::GetGlobalVector("_FogCircle"), Vector4(0, 0, 300, 0));
    // 110 s is the middle of the shrink, when centre and radius are both on the move.
    StepSeconds(30 + 60 + 20);
    const Vector4 circle = Material::GetGlobalVector("_FogCircle");
    EXPECT_NEAR(circle.z, fog.CurrentRadius, 1e-4f);
    EXPECT_NEAR(circle.x, fog.FogCenter.x, 1e-4f);
    EXPECT_NEAR(circle.y, fog.FogCenter.z, 1e-4f);
    // The next scene's surfaces are clear again.
    fogObject->Destroy();
    // The globals belong to no object and would outlive the fog, so they have to be zero a frame
    // after it goes. `fog` must not be used from here on.
    Step();
    EXPECT_EQ(Material::GetGlobalVector("_FogHaze"), Vector4(0));
    EXPECT_EQ(Material::GetGlobalVector("_FogCircle"), Vector4(0));
}

TEST_F(PoisonFogTest, ScheduleAsLongAsTheShrinksRepeatsItsLastCircle) {
    G_PoisonFogCtrl& fog = MakeFog(kOneShrink);
    StepSeconds(30 + 60 + 41);
    const Vector3 centre = fog.FogCenter;
    // Set back to the last entry, the fog keeps shrinking to the circle it already has.
    EXPECT_EQ(fog.CurrentShrink, 0);
    // The repeated countdown runs from 130 s to 190 s, so 196 s is inside a second shrink. Its
    // goal is again 0.6 of MapRadius, not of the current radius, so nothing moves.
    StepSeconds(60 + 5);
    EXPECT_TRUE(fog.bInShrink);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 180);
    EXPECT_NEAR(Distance(fog.FogCenter, centre), 0, 1e-3f);
}

TEST_F(PoisonFogTest, LongerRatesStopAfterTheShrinksAndOnlyShowTheNextCircle) {
    G_PoisonFogCtrl& fog =
        MakeFog(R"({"MapRadius": 300, "nShrink": 1, "ShrinkCT": [60], "ShrinkTime": [40], "ShrinkRate": [0.6, 0.3]})");
    StepSeconds(30 + 60 + 41);
    EXPECT_EQ(fog.CurrentShrink, 1);
    // 0.3 of the full 300; taken from the current 180 it would be 54.
    EXPECT_FLOAT_EQ(fog.NextUsingRadius(), 90);
    // Longer than another countdown and shrink together (60 + 40), so a second shrink would have
    // shown in the radius.
    StepSeconds(200);
    EXPECT_FALSE(fog.bInShrink);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 180);
}

TEST_F(PoisonFogTest, ShortListsAreReadAtTheirLastEntry) {
    // Ten shrinks, but each list holds one entry or none.
    G_PoisonFogCtrl& fog = MakeFog(R"({"MapRadius": 200, "nShrink": 10, "ShrinkCT": [5], "ShrinkTime": [5],
                                       "ShrinkRate": [0.5], "waitFogTime": 1})");
    // A round takes 5 + 5 s, so 32.5 s holds the 1 s wait and three whole rounds. Were the rate
    // applied to the current radius, it would be down to 25 instead of 100.
    StepSeconds(1 + 3 * 10.5f);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 100);
    EXPECT_EQ(fog.CurrentShrink, 0);
    // FogDamge is missing from the JSON, and an empty list reads as 0.
    EXPECT_EQ(fog.GetFogDamge(), 0);
}

TEST_F(PoisonFogTest, InTheFogFromTheRadiusTimesTheRatioOn) {
    G_PoisonFogCtrl& fog = MakeFog(R"({"MapRadius": 100, "nShrink": 0})");
    Step();
    struct Case {
        Vector3 pos;
        float ratio;
        bool inFog;
    };
    // Distance is measured flat and the edge itself counts as fog. {60, 0, 60} is 84.85 from the
    // centre, just under 100 x 0.85 = 85, while the height of 500 changes nothing.
    const Case cases[] = {
        {{100, 0, 0}, 1, true},      {{99.9f, 0, 0}, 1, false}, {{0, 50, 85}, 0.85f, true},
        {{60, 0, 60}, 0.85f, false}, {{0, 500, 10}, 1, false},  {{-80, 0, -80}, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fog.CheckInFog(c.pos, c.ratio), c.inFog) << c.pos.x << ", " << c.pos.y << ", " << c.pos.z;
    }
}

TEST_F(PoisonFogTest, SafePointsLieWithinHalfTheRadius) {
    G_PoisonFogCtrl& fog = MakeFog(R"({"MapRadius": 80, "nShrink": 0})");
    // Off the origin and raised, so the points have to follow the fog in x and z while their y
    // stays 0.
    fogObject->SetPosition({40, 3, -20});
    Step();
    float farthest = 0;
    for (int i = 0; i < 400; ++i) {
        const Vector3 p = fog.GetRandomPosInSafeArea();
        EXPECT_EQ(p.y, 0);
        farthest = std::max(farthest, FlatDistance(p, {40, 0, -20}));
    }
    EXPECT_LE(farthest, 40.001f);
    // Guards against points that crowd around the centre, which the upper bound alone would
    // accept.
    EXPECT_GT(farthest, 30);
}

TEST_F(PoisonFogTest, WithoutARendererTheCircleStillShrinks) {
    fogObject = Spawn(R"({"name": "Fog", "components": {"G_PoisonFogCtrl":
        {"MapRadius": 50, "nShrink": 1, "ShrinkCT": [1], "ShrinkTime": [1], "ShrinkRate": [0.5], "waitFogTime": 1}}})");
    G_PoisonFogCtrl& fog = fogObject->Get<G_PoisonFogCtrl>();
    // Wait, countdown and shrink take 1 s each, which leaves half a second to spare.
    StepSeconds(3.5f);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 25);
}

// The server's schedule

class NetworkFogTest : public PoisonFogTest {
protected:
    NetworkFogTest() { TAVO_Data::Data_Game::Instance().IsNet = true; }
};

TEST_F(NetworkFogTest, WaitsForTheServerAndCountsItsIntervalDownOnTheBattleClock) {
    G_PoisonFogCtrl& fog = MakeFog(R"({"MapRadius": 300, "nShrink": 3, "ShrinkTime": [30, 20, 10]})");
    // Well past the 30 s after which the local schedule would have ended the wait by itself.
    StepSeconds(45);
    EXPECT_TRUE(fog.isWaitFog);

    fog.Net_PrepareToShrink({.interval = 20, .nextRadius = 100, .nextCenterX = 50, .nextCenterZ = -10});
    EXPECT_FALSE(fog.isWaitFog);
    EXPECT_EQ(fog.NextUsingCenter(), Vector3(50, kFogHeight, -10));
    // 20 - 5 leaves 15 s, and the radius holds still for as long as the countdown runs.
    StepSeconds(5);
    EXPECT_NEAR(fog.CurrentShrinkCT, 15, 0.05f);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 300);
}

TEST_F(NetworkFogTest, LateStartBeginsPartWayAndAPrepareCompletesTheShrink) {
    G_PoisonFogCtrl& fog = MakeFog(R"({"MapRadius": 300, "nShrink": 3, "ShrinkTime": [30, 20, 10]})");
    Step();
    fog.Net_PrepareToShrink({.interval = 0, .nextRadius = 100, .nextCenterX = 50, .nextCenterZ = 0});
    // Begun 3 s ago out of ShrinkTime[0] = 30, so the shrink joins at a tenth: 300 - 0.1 x 200 =
    // 280, with the centre at 0.1 x 50 = 5.
    fog.Net_StartToShrink({.startTime = NowMs() - 3000});
    EXPECT_TRUE(fog.bInShrink);
    EXPECT_EQ(fog.CurrentShrink, 0);
    EXPECT_NEAR(fog.CurrentShrinkTime, 3, 1e-3f);
    Step();
    // A tenth of the way, and a frame.
    EXPECT_NEAR(fog.CurrentRadius, 280, 0.2f);
    EXPECT_NEAR(fog.FogCenter.x, 5, 0.05f);

    // Arrives with nine tenths of the shrink to go. The fog first jumps to that shrink's target,
    // then takes the message's circle as its next.
    fog.Net_PrepareToShrink({.interval = 10, .nextRadius = 40, .nextCenterX = 60, .nextCenterZ = 5});
    EXPECT_FALSE(fog.bInShrink);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 100);
    EXPECT_EQ(fog.FogCenter, Vector3(50, kFogHeight, 0));
    EXPECT_FLOAT_EQ(fog.NextUsingRadius(), 40);
    // The sheet jumps with the circle, so its texture shows the completed one during the countdown.
    Step();
    EXPECT_EQ(fogObject->Position(), Vector3(50, kFogHeight, 0));
    // MapRadius over the completed radius, 300 / 100.
    EXPECT_NEAR(FogMaterial().GetTextureScale("_BlendTex").x, 3, 1e-4f);
}

TEST_F(NetworkFogTest, StartsBeyondTheScheduleAreIgnored) {
    G_PoisonFogCtrl& fog = MakeFog(R"({"MapRadius": 300, "nShrink": 1, "ShrinkTime": [2]})");
    Step();
    fog.Net_PrepareToShrink({.interval = 0, .nextRadius = 100, .nextCenterX = 0, .nextCenterZ = 0});
    fog.Net_StartToShrink({.startTime = NowMs()});
    StepSeconds(3);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 100);
    fog.Net_PrepareToShrink({.interval = 0, .nextRadius = 50, .nextCenterX = 0, .nextCenterZ = 0});
    // nShrink is 1 and that one is used up, so this start changes nothing: the radius remains 100
    // although a circle of 50 was prepared.
    fog.Net_StartToShrink({.startTime = NowMs()});
    EXPECT_FALSE(fog.bInShrink);
    EXPECT_EQ(fog.CurrentShrink, 0);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(fog.CurrentRadius, 100);
}

}  // namespace
