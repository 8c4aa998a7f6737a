// The poison fog as the battle camera sees it: the battle's own fog, shrunk to a small circle over a plain field and
// drawn off screen, with posts standing in and out of it. Set FOGFALL_SHOTS to a folder to keep the picture.

#include "Engine/Core/Template.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderComponents.h"
#include "Level/G_PoisonFogCtrl.h"
#include "playtest/PictureProbe.h"
#include "support/EngineTest.h"

#include <cstdlib>

namespace {

constexpr float kRadius = 9;
constexpr Vector3 kCentre{0, 0, 6};
// The fog's sheet floats this far above the ground, as in the battle.
constexpr Vector3 kSheet{0, 0.05f, 0};

class FogLookTest : public EngineTest {
protected:
    FogLookTest() {
        AddRenderComponents(components);
        components.Add<G_PoisonFogCtrl>();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Open({.title = "fog", .size = {1280, 720}});
        Screen::SetWindowSize({1280, 720});
        Spawn(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 34.64, -20], "rotation": [60, 0, 0],
                  "components": {"Camera": {"orthographic": true, "orthographicSize": 13.5, "nearClipPlane": 1,
                                            "farClipPlane": 300, "backgroundColor": "#1A1E26"}}})");
        Spawn(R"({"name": "Ambient", "components": {"AmbientLight": {"color": "#7A8496", "intensity": 1}}})");
        Spawn(R"({"name": "Sun", "rotation": [55, -35, 0],
                  "components": {"Light": {"type": "directional", "color": "#FFF3DC", "intensity": 0.9}}})");
        Spawn(R"({"name": "Grass", "components": {"MeshRenderer": {
                  "mesh": {"shape": "plane", "size": [120, 0, 120], "color": "#73A64D"}}}})");
        fog = Template::Load("Level/PoisonFog")->Instantiate(kCentre + kSheet, Quaternion());
        Step();
        fog->Get<G_PoisonFogCtrl>().isWaitFog = false;
        fog->Get<G_PoisonFogCtrl>().SetShrink(kCentre + kSheet, kRadius, 0.1f);
        StepSeconds(0.3f);
    }

    G_PoisonFogCtrl& Fog() { return fog->Get<G_PoisonFogCtrl>(); }

    /// The picture's colour where the main camera sees `world`.
    static Vector3 ColourAt(const std::vector<uint8_t>& picture, Vector3 world) {
        const std::optional<Vector3> colour = PictureProbe::ColourAt(picture, world);
        EXPECT_TRUE(colour) << "off the picture";
        return colour.value_or(Vector3(0));
    }

    std::vector<uint8_t> Picture(const char* name) {
        Graphics::DrawNow();
        if (const char* keep = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(keep) + "/" + name + ".png");
        return Graphics::CapturePixels();
    }

    Ref<Object> fog;
};

TEST_F(FogLookTest, TheFogTintsTheGroundVioletOutsideTheCircleAndLeavesItClearInside) {
    ASSERT_NEAR(Fog().FogRadius(), kRadius, 1e-4f);
    const std::vector<uint8_t> picture = Picture("FogEdge");
    // The picture's corner lies deep in the fog; the grass in the middle of the circle is as bare as without it.
    const Vector3 haze = PictureProbe::CornerColour(picture);
    EXPECT_GT(haze.b, haze.g + 20) << "violet, not green";
    EXPECT_GT(haze.r, haze.g - 10);
    fog->SetActive(false);
    const std::vector<uint8_t> bare = Picture("FogGone");
    const Vector3 grass = PictureProbe::CornerColour(bare);
    fog->SetActive(true);
    struct Case {
        const char* what;
        Vector3 at;
        bool tinted;
    };
    const Case cases[] = {
        {"the middle", kCentre, false},
        {"well inside, east", kCentre + Vector3(kRadius - 4, 0, 0), false},
        {"well inside, south", kCentre + Vector3(0, 0, -(kRadius - 4)), false},
        {"outside, east", kCentre + Vector3(kRadius + 3, 0, 0), true},
        {"outside, west", kCentre + Vector3(-kRadius - 3, 0, 0), true},
        {"outside, south-west", kCentre + Vector3(-1, 0, -1) * (kRadius + 3) * 0.7071f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureProbe::ShareUnlike(picture, c.at, grass, 4) > 0.9f, c.tinted);
    }
}

TEST_F(FogLookTest, TheEdgeWallStandsOnTheCircleAndFollowsItAsItShrinks) {
    Object& wall = fog->At("Wall");
    EXPECT_EQ(wall.LocalScale(), Vector3(kRadius, 1, kRadius));
    const std::vector<uint8_t> withWall = Picture("FogWall");
    wall.SetActive(false);
    const std::vector<uint8_t> without = Picture("FogNoWall");
    wall.SetActive(true);
    // Half-way up the wall's near side, where it stands in front of the clear ground inside the circle.
    const Vector3 nearSide = kCentre + Vector3(0, 2.5f, -kRadius);
    const Vector3 behind = ColourAt(without, nearSide);
    EXPECT_GT(PictureProbe::ShareUnlike(withWall, nearSide, behind, 3), 0.9f) << "the wall shows";

    Fog().SetShrink(kCentre + kSheet + Vector3(2, 0, 0), 4, 0.1f);
    StepSeconds(0.3f);
    EXPECT_EQ(wall.LocalScale(), Vector3(4, 1, 4));
    EXPECT_NEAR(wall.Position().x, kCentre.x + 2, 1e-4f) << "with the circle's centre";
    Fog().SetShrink(kCentre + kSheet, 0, 0.1f);
    StepSeconds(0.3f);
    EXPECT_FALSE(wall.IsActive()) << "a circle closed to nothing has no wall";
}

TEST_F(FogLookTest, WhatStandsInTheFogTakesItsHazeAndWhatStandsInTheClearKeepsItsColour) {
    // Posts as tall as a fighter, which stand in front of the fog's sheet.
    const auto post = [&](Vector3 at) {
        Spawn(R"({"components": {"MeshRenderer": {"mesh": {"shape": "box", "size": [1.5, 2, 1.5],
                  "color": "#D8C8A0"}}}})")
            ->SetPosition(at + Vector3(0, 1, 0));
    };
    const Vector3 inside = kCentre + Vector3(2, 0, 0);
    const Vector3 outside = kCentre + Vector3(kRadius + 4, 0, 0);
    post(inside);
    post(outside);
    const Vector3 top(0, 2, 0);
    const std::vector<uint8_t> fogged = Picture("FogPosts");
    fog->SetActive(false);
    const std::vector<uint8_t> bare = Picture("FogPostsGone");
    fog->SetActive(true);

    const Vector3 clear = ColourAt(bare, inside + top);
    EXPECT_LT(Length(ColourAt(fogged, inside + top) - clear), 6) << "in the clear, as without fog";
    const Vector3 plain = ColourAt(bare, outside + top);
    const Vector3 hazed = ColourAt(fogged, outside + top);
    EXPECT_GT(hazed.b, hazed.g + 40) << "violet, where it was sand-coloured";
    EXPECT_LT(hazed.g, plain.g - 60);
    EXPECT_GT(hazed.g + hazed.r + hazed.b, 150) << "still lit, so that a fighter in the fog can be told";
}

}  // namespace
