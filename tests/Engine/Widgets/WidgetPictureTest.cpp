#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/WidgetTest.h"

#include <cstdlib>

namespace {

constexpr Vector2Int kSize{1280, 720};

float Brightness(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

/// The test screen drawn by the renderer into the window, as the game draws it. FOGFALL_WIDGET_PICTURE names a file
/// to keep the picture in.
class WidgetPictureTest : public WidgetTest {
protected:
    WidgetPictureTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Open({.title = "widget test", .size = kSize});
        Screen::SetResolution(kSize);
        screen = Spawn(R"({"template": "widgets/TestScreen"})");
    }
    ~WidgetPictureTest() override { Window::Close(); }

    /// Rows from the top, as Graphics::Capture saves them.
    std::vector<uint8_t> Draw() {
        Step();
        Graphics::DrawNow();
        return Graphics::CapturePixels();
    }

    /// A point of the drawing, from its bottom left.
    static Color At(const std::vector<uint8_t>& rows, Vector2 point) {
        const Vector2Int at(point.x, static_cast<float>(kSize.y) - point.y);
        const size_t i = (static_cast<size_t>(at.y) * kSize.x + at.x) * 4;
        return Color::FromBytes(rows[i], rows[i + 1], rows[i + 2], rows[i + 3]);
    }

    Ref<Object> screen;
};

TEST_F(WidgetPictureTest, TheTestScreenDrawsEveryControlReadably) {
    screen->Get<InputField>("Panel/Name_InputField").SetText("Fogfall 玩家");
    const std::vector<uint8_t> pixels = Draw();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kSize.x) * kSize.y * 4);
    // FOGFALL_SHOTS names a folder that keeps the picture for a person to look at.
    if (const char* kept = std::getenv("FOGFALL_SHOTS")) {
        EXPECT_TRUE(Graphics::Capture(std::string(kept) + "/Widgets.png"));
    }

    // The background, and the button's orange.
    EXPECT_LT(Brightness(At(pixels, {20, 20})), 0.15f);
    const Color button = At(pixels, CentreOf(screen->At("Panel/Btn_Start")) + Vector2(150, 0));
    EXPECT_GT(button.r, 0.8f);
    EXPECT_GT(button.r, button.b + 0.4f);
    // The caption's letters are dark on the orange: some pixels across its middle are much darker than the button.
    const Rect caption = screen->Get<WidgetRect>("Panel/Btn_Start").ScreenBounds();
    int dark = 0;
    for (float x = caption.min.x; x < caption.Max().x; x += 1) {
        if (Brightness(At(pixels, {x, caption.Centre().y})) < 0.35f) ++dark;
    }
    EXPECT_GT(dark, 20);
    // The slider's fill is blue up to its value and the track dark beyond it.
    const Rect track = screen->Get<WidgetRect>("Panel/Slider_Volume").ScreenBounds();
    EXPECT_GT(At(pixels, {track.min.x + track.size.x * 0.3f, track.Centre().y}).b, 0.8f);
    EXPECT_LT(Brightness(At(pixels, {track.min.x + track.size.x * 0.9f, track.Centre().y})), 0.2f);
    // A press darkens the button where it is drawn.
    Down(0, CentreOf(screen->At("Panel/Btn_Start")));
    const Color pressed = At(Draw(), CentreOf(screen->At("Panel/Btn_Start")) + Vector2(150, 0));
    EXPECT_LT(pressed.r, button.r - 0.1f);
}

TEST_F(WidgetPictureTest, TexturesAndShadersAreMadeAgainUnderANewContext) {
    const std::vector<uint8_t> first = Draw();
    Window::Close();
    Window::Open({.title = "widget test again", .size = kSize});
    const std::vector<uint8_t> second = Draw();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

TEST_F(WidgetPictureTest, ControlRectsAreWindowPixelsOfTheLetterboxedPicture) {
    // A wider window shows the drawing centred at its own height, with bars at the sides.
    Window::Close();
    Window::Open({.title = "wide", .size = {1600, 720}});
    Screen::SetResolution(kSize);
    const auto controls = ControlList::List();
    const auto button = std::find_if(controls.begin(), controls.end(),
                                     [](const ControlInfo& c) { return c.path == "TestScreen/Panel/Btn_Start"; });
    ASSERT_NE(button, controls.end());
    const Rect drawn = screen->Get<WidgetRect>("Panel/Btn_Start").ScreenBounds();
    EXPECT_NEAR(button->rect.min.x, 160 + drawn.min.x, 0.01f);
    EXPECT_NEAR(button->rect.min.y, 720 - drawn.Max().y, 0.01f);
    EXPECT_NEAR(button->rect.size.x, drawn.size.x, 0.01f);
}
