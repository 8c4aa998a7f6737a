#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/OffscreenGl.h"
#include "Engine/Widgets/WidgetTest.h"

#include <cstdlib>

namespace {

constexpr Vector2Int kSize{1280, 720};

float Brightness(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

/// Where the picture is written: FOGFALL_WIDGET_PICTURE names a file to keep, else it goes with the data folder.
std::string PicturePath(const std::string& dataFolder) {
    const char* kept = std::getenv("FOGFALL_WIDGET_PICTURE");
    return kept ? kept : dataFolder + "/widgets.png";
}

}  // namespace

class WidgetPictureTest : public WidgetTest {
protected:
    /// Draws the canvas into a fresh context and reads it back.
    static std::vector<uint8_t> Draw(Canvas& canvas, const std::string& savedAs = {}) {
        OffscreenGl gl(kSize);
        EXPECT_TRUE(gl.IsReady()) << gl.Error();
        if (!gl.IsReady()) return {};
        gl.Begin(Color{0, 0, 0, 1});
        canvas.DrawOverlay();
        std::vector<uint8_t> pixels = gl.Read();
        if (!savedAs.empty()) {
            EXPECT_TRUE(gl.Save(pixels, savedAs));
        }
        return pixels;
    }
};

TEST_F(WidgetPictureTest, TheTestScreenDrawsEveryControlReadably) {
    Screen::SetResolution(kSize);
    const Ref<Object> screen = Spawn(R"({"template": "widgets/TestScreen"})");
    auto& field = screen->Get<InputField>("Panel/Name_InputField");
    field.SetText("Fogfall 玩家");
    Step();
    const std::vector<uint8_t> pixels = Draw(screen->Get<Canvas>(), PicturePath(dataFolder.Path()));
    ASSERT_FALSE(pixels.empty());

    const auto at = [&](Vector2 point) {
        return OffscreenGl::At(pixels, kSize, Vector2Int(point.x, static_cast<float>(kSize.y) - point.y));
    };
    // The background, the panel's fill and the button's orange.
    EXPECT_LT(Brightness(at({20, 20})), 0.15f);
    const Color button = at(CentreOf(screen->At("Panel/Btn_Start")) + Vector2(150, 0));
    EXPECT_GT(button.r, 0.8f);
    EXPECT_GT(button.r, button.b + 0.4f);
    // The caption's letters are dark on the orange: some pixels across its middle are much darker than the button.
    const Rect caption = screen->Get<WidgetRect>("Panel/Btn_Start").ScreenBounds();
    int dark = 0;
    for (float x = caption.min.x; x < caption.Max().x; x += 1) {
        if (Brightness(at({x, caption.Centre().y})) < 0.35f) ++dark;
    }
    EXPECT_GT(dark, 20);
    // The slider's fill is blue up to its value and the track dark beyond it.
    const Rect track = screen->Get<WidgetRect>("Panel/Slider_Volume").ScreenBounds();
    const Color filled = at({track.min.x + track.size.x * 0.3f, track.Centre().y});
    const Color empty = at({track.min.x + track.size.x * 0.9f, track.Centre().y});
    EXPECT_GT(filled.b, 0.8f);
    EXPECT_LT(Brightness(empty), 0.2f);
}

TEST_F(WidgetPictureTest, TexturesAndShadersAreMadeAgainUnderANewContext) {
    Screen::SetResolution(kSize);
    const Ref<Object> screen = Spawn(R"({"template": "widgets/TestScreen"})");
    Step();
    const std::vector<uint8_t> first = Draw(screen->Get<Canvas>());
    const std::vector<uint8_t> second = Draw(screen->Get<Canvas>());
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}
