/*
 * Loads a scene with a wall, a sky light and a view light, and checks shadows by comparing the
 * brightness of ground points in the captured screen. Tests switch off one light's shadows to see
 * the other's alone, draw, capture, then change something and draw again. The comparisons leave
 * margins instead of expecting exact shades.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/MeshRenderer.h"
#include "RenderTest.h"

#include <cstdlib>

namespace {

class ShadowTest : public RenderTest {
protected:
    ShadowTest() {
        Screen::SetWindowSize({1280, 720});
        Scene::Load("render/Shadows");
        StepSeconds(0.5f);  // the sparks fly
    }

    /// The brightness of the captured screen where the main camera sees `world`.
    float BrightnessAt(const std::vector<uint8_t>& picture, Vector3 world) const {
        // This point is in drawing pixels from the bottom left, the capture in window pixels from
        // the top left. So it is scaled and its row flipped: height 100 in a window 720 high is
        // row 619. No offset is added for bars, so the window needs the drawing's shape, and the
        // point must be in view.
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        const Vector2Int window = Screen::WindowSize();
        const Vector2 scale = Vector2(window) / Vector2(Screen::Size());
        const int x = static_cast<int>(screen.x * scale.x);
        const int y = window.y - 1 - static_cast<int>(screen.y * scale.y);
        const size_t at = (static_cast<size_t>(y) * window.x + x) * 4;
        return (picture[at] + picture[at + 1] + picture[at + 2]) / 3.0f;
    }

    void SetShadows(std::string_view light, Light::Shadows shadows) {
        Scene::Roots();
        for (const auto& root : Scene::Roots()) {
            if (root->Name() == light) root->Get<Light>().SetShadows(shadows);
        }
    }
};

// The sky light falls along +x and +z, so the ground just past the wall in x lies in its shadow.
constexpr Vector3 kBehindWall{3.0f, 0, 1.0f};
// Ground at the same x that the sky light reaches, to compare with.
constexpr Vector3 kOpenGround{3.0f, 0, -3.5f};

TEST_F(ShadowTest, TheSkyLightsShadowDarkensTheGroundBehindTheWall) {
    SetShadows("ViewLight", Light::Shadows::none);
    Graphics::DrawNow();
    const std::vector<uint8_t> shadowed = Graphics::CapturePixels();
    EXPECT_LT(BrightnessAt(shadowed, kBehindWall) + 20, BrightnessAt(shadowed, kOpenGround));

    SetShadows("Sky", Light::Shadows::none);
    Graphics::DrawNow();
    // With the shadow off both points are equally bright, so the difference before came from the
    // shadow.
    const std::vector<uint8_t> unshadowed = Graphics::CapturePixels();
    EXPECT_NEAR(BrightnessAt(unshadowed, kBehindWall), BrightnessAt(unshadowed, kOpenGround), 3);
}

TEST_F(ShadowTest, TheViewLightStopsAtTheWallsOutline) {
    // Past the wall, seen from the view light at (-2.5, -1.5) on the ground, and beside the light on the near side.
    SetShadows("Sky", Light::Shadows::none);
    // Both points lie in nearly the same direction from the light, 11 and 12 degrees off +x, but
    // 5.2 and 3.4 units away, with the wall between them.
    const Vector3 pastWall{2.6f, 0, -0.5f};
    const Vector3 nearSide{0.8f, 0, -0.8f};
    Graphics::DrawNow();
    const std::vector<uint8_t> blocked = Graphics::CapturePixels();
    const float blockedPast = BrightnessAt(blocked, pastWall);
    EXPECT_LT(blockedPast + 10, BrightnessAt(blocked, nearSide));

    for (const auto& root : Scene::Roots()) {
        if (root->Name() == "Wall") root->Get<MeshRenderer>().SetBlocksSight(false);
    }
    Graphics::DrawNow();
    // The same point before and after, so its distance from the light can't explain the
    // difference.
    EXPECT_GT(BrightnessAt(Graphics::CapturePixels(), pastWall), blockedPast + 10);
}

TEST_F(ShadowTest, ShadowsFollowWhatMovesBetweenRenders) {
    // Shadows drawn for one render are kept for the next while nothing changes; moving the wall must redraw both.
    SetShadows("ViewLight", Light::Shadows::none);
    Graphics::DrawNow();
    const float shaded = BrightnessAt(Graphics::CapturePixels(), kBehindWall);
    Object& wall = Scene::Roots()[0]->At("/Wall");
    // 20 units along z take the wall out of the light's way. The second half moves it back, so one
    // shadow has to vanish and the other to appear.
    wall.SetPosition(wall.Position() + Vector3(0, 0, 20));
    Graphics::DrawNow();
    EXPECT_GT(BrightnessAt(Graphics::CapturePixels(), kBehindWall), shaded + 20) << "the sky light's";

    SetShadows("Sky", Light::Shadows::none);
    SetShadows("ViewLight", Light::Shadows::hard);
    const Vector3 pastWall{2.6f, 0, -0.5f};
    Graphics::DrawNow();
    const float open = BrightnessAt(Graphics::CapturePixels(), pastWall);
    wall.SetPosition(wall.Position() - Vector3(0, 0, 20));
    Graphics::DrawNow();
    EXPECT_LT(BrightnessAt(Graphics::CapturePixels(), pastWall) + 10, open) << "the view light's";
}

TEST_F(ShadowTest, CapturesAtTheWindowsSize) {
    Graphics::DrawNow();
    const std::string path = dataFolder.Path() + "/Shadows.png";
    ASSERT_TRUE(Graphics::Capture(path));
    // An extra copy to look at, when the variable names a folder; whether it gets written doesn't
    // affect the test.
    if (const char* keep = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(keep) + "/Shadows.png");
    const std::string png = dataFolder.Read("Shadows.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto word = [&](size_t at) {
        // Four bytes, highest first. The casts keep bytes above 127 from turning negative: 720 is
        // 0, 0, 2, 208, or 2 * 256 + 208.
        return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
               (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(word(16), 1280u);
    EXPECT_EQ(word(20), 720u);
}

}  // namespace
