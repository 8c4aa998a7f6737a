/*
 * Runs particle systems on the test's frame clock and checks how many particles live and where
 * their bounds lie, then draws a particle and a line to check their pixels. Systems are spawned
 * from JSON fields and advanced by Step or StepSeconds; Emit adds particles directly, without
 * waiting for the clock. Speeds, sizes and lifetimes are picked so that counts and positions can
 * be worked out by hand.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderTexture.h"
#include "RenderTest.h"

namespace {

class EffectsTest : public RenderTest {
protected:
    ParticleSystem& SpawnParticles(std::string_view fields) {
        // `fields` must be a whole JSON object with its own braces, since the text around it only
        // closes the outer ones. The result refers into the spawned object and is good only while
        // that lives.
        return Spawn(std::string(R"({"name": "Effect", "components": {"ParticleSystem": )") + std::string(fields) +
                     "}}")
            ->Get<ParticleSystem>();
    }
};

TEST_F(EffectsTest, BurstsAndRateEmitOnTheFrameClock) {
    ParticleSystem& effect = SpawnParticles(R"({"emissionRate": 30, "duration": 1, "looping": false,
        "startLifetime": 10, "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 7}]})");
    EXPECT_TRUE(effect.IsPlaying());
    Step();
    // One frame is a sixtieth of a second, and 30 * 1 / 60 is half a particle: it is carried over,
    // not rounded up.
    EXPECT_EQ(effect.ParticleCount(), 5 + 0) << "the burst at 0, and half a particle owed";
    StepSeconds(0.5f);
    EXPECT_NEAR(effect.ParticleCount(), 5 + 7 + 15, 1);
    StepSeconds(1);
    // Emission ends at 1 second, although 1.5 have passed. Lives of 10 seconds mean that none has
    // died, so the count is everything emitted.
    EXPECT_EQ(effect.ParticleCount(), 5 + 7 + 30) << "nothing after the duration";
    EXPECT_FALSE(effect.IsPlaying());
    // Playing ends with the duration, but the system stays alive for as long as particles remain.
    EXPECT_TRUE(effect.IsAlive());
    effect.Clear();
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(EffectsTest, ParticlesDieAtTheEndOfTheirLives) {
    ParticleSystem& effect = SpawnParticles(R"({"emissionRate": 0, "startLifetime": [0.5, 1], "playOnAwake": false})");
    EXPECT_FALSE(effect.IsAlive());
    effect.Emit(20);
    EXPECT_EQ(effect.ParticleCount(), 20);
    // Lives are drawn between 0.5 and 1 second. At 0.45 none may have ended, and at 1.05 all must
    // have.
    StepSeconds(0.45f);
    EXPECT_EQ(effect.ParticleCount(), 20);
    StepSeconds(0.6f);
    EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST_F(EffectsTest, LoopingGoesOnUntilStopped) {
    ParticleSystem& effect = SpawnParticles(R"({"emissionRate": 0, "duration": 0.5, "startLifetime": 0.2,
        "bursts": [{"time": 0.1, "count": 3}], "maxParticles": 4})");
    int seen = 0;
    // Ninety frames are 1.5 seconds, or three loops. Bursts at 0.1, 0.6 and 1.1 die at 0.3, 0.8
    // and 1.3, so the peak stays at 3 and none is left when Emit asks for 10.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        seen = std::max(seen, effect.ParticleCount());
    }
    EXPECT_EQ(seen, 3) << "a burst every half second, each dead before the next";
    effect.Emit(10);
    EXPECT_EQ(effect.ParticleCount(), 4) << "never more than the maximum";
    effect.Stop();
    // Longer than the 0.2 second lives, so the four are gone, and after Stop no burst may replace
    // them.
    StepSeconds(1);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(EffectsTest, LocalParticlesMoveWithTheirObjectAndWorldOnesStay) {
    for (const auto& [space, follows] : {std::pair{"local", true}, std::pair{"world", false}}) {
        ParticleSystem& effect = SpawnParticles(std::string(R"({"emissionRate": 0, "playOnAwake": false,
            "startSpeed": 0, "startSize": 0.1, "startLifetime": 5, "shape": "point", "simulationSpace": ")") +
                                                space + "\"}");
        effect.Emit(1);
        // Moved after emitting and with no step between, so the bounds must follow the space at
        // once: x = 10 for local particles, x = 0 for world ones.
        effect.Owner().SetPosition({10, 0, 0});
        EXPECT_NEAR(effect.WorldBounds().Centre().x, follows ? 10 : 0, 1e-3) << space;
    }
}

TEST_F(EffectsTest, GravityPullsParticlesDown) {
    ParticleSystem& effect = SpawnParticles(R"({"emissionRate": 0, "playOnAwake": false, "startSpeed": 0,
        "startLifetime": 5, "shape": "point", "gravityModifier": 1, "startSize": 0})");
    effect.Owner().SetRotation(Euler(90, 0, 0));  // gravity stays down whichever way the system turns
    effect.Emit(1);
    StepSeconds(1);
    // Falling from rest for a second covers 9.81 / 2, about 4.9 units; the tolerance allows for
    // moving in frame steps. With size 0 the centre of the bounds is the particle itself. Had
    // gravity turned with the object, the fall would show in z.
    EXPECT_NEAR(effect.WorldBounds().Centre().y, -9.81f / 2, 0.3f);
    EXPECT_NEAR(effect.WorldBounds().Centre().z, 0, 1e-3);
}

TEST_F(EffectsTest, ParticlesAndLinesDraw) {
    std::shared_ptr<RenderTexture> target;
    Ref<Object> camera = SpawnCamera({0, 0, -10}, 4, target);
    ParticleSystem& effect = SpawnParticles(R"({"emissionRate": 0, "playOnAwake": false, "startSpeed": 0,
        "startSize": 2, "startColor": "#FFFF00", "shape": "point", "startLifetime": 5,
        "material": {"shader": "Particle", "blend": "alpha", "cull": "off"}})");
    effect.Owner().SetPosition({-2, 0, 0});
    effect.Emit(1);

    LineRenderer& line = Object::Create("Line")->AddComponent<LineRenderer>().operator*();
    line.SetPositions({{1, -3, 0}, {1, 3, 0}});
    line.SetWidth(0.5f, 0.5f);
    line.SetColors(Color{0, 1, 0, 1}, Color{0, 0, 1, 1});
    camera->Get<Camera>().Render();
    EXPECT_EQ(Pixel(*target, {16, 32}), Vector4(255, 255, 0, 255)) << "the particle's middle";
    // Size 2 is a radius of one unit, or 8 pixels, so the spot around row 32 ends at row 40.
    EXPECT_EQ(Pixel(*target, {16, 40}), Vector4(0, 0, 0, 255)) << "outside its round spot";
    // The line stands at x = 1, column 40, from row 8 to row 56. These two rows are near its ends,
    // where one colour clearly outweighs the other.
    const Vector4 low = Pixel(*target, {40, 12});
    const Vector4 high = Pixel(*target, {40, 52});
    EXPECT_GT(low.y, low.z) << "green at the start";
    EXPECT_GT(high.z, high.y) << "blue at the end";
    // Half a unit is 4 pixels, so the line covers columns 38 to 41 and 44 is clear of it.
    EXPECT_EQ(Pixel(*target, {44, 32}), Vector4(0, 0, 0, 255)) << "half a unit wide";
}

TEST_F(EffectsTest, LinePointsAreChecked) {
    LineRenderer& line = Object::Create("Line")->AddComponent<LineRenderer>().operator*();
    // The count comes first, as it decides which indices exist: with 2 points, 1 is the last and 2
    // throws.
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 0, 4});
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 4));
    EXPECT_THROW(line.SetPosition(2, {}), std::out_of_range);
    EXPECT_FALSE(line.CastShadows());
    line.SetUseWorldSpace(false);
    line.Owner().SetPosition({1, 0, 0});
    // Bounds reach 0.05 past the points on each side. In local space the points move with the
    // owner, so the smallest x is 1 - 0.05, from points at local x = 0.
    EXPECT_NEAR(line.WorldBounds().max.z, 4 + 0.05f, 1e-4);
    EXPECT_NEAR(line.WorldBounds().min.x, 1 - 0.05f, 1e-4);
}

}  // namespace
