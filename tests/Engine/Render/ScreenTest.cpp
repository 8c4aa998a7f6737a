/*
 * Tests how the drawing reaches the window: it has its own resolution, is scaled into the window
 * with black bars, and gets overlays on top after the cameras. Tests set the sizes, draw with
 * DrawNow or Step, then read the window back with CapturePixels, whose rows run from the top. The
 * fixture opens a window, so the tests for having none close it first.
 */
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/ScreenOverlay.h"
#include "Engine/Render/Texture.h"
#include "RenderTest.h"

#include <cstdlib>

namespace {

class ScreenTest : public RenderTest {
protected:
    /// A camera onto the screen that clears it to one colour.
    void SpawnScreenCamera(Color color) {
        // With no target texture set, the camera draws to the screen.
        Ref<Camera> camera = Object::Create("Camera")->AddComponent<Camera>();
        camera->SetBackgroundColor(color);
    }

    static Vector4 At(const std::vector<uint8_t>& picture, Vector2Int size, Vector2Int fromTopLeft) {
        // Four bytes a pixel, row by row: in a picture 200 wide, {100, 10} starts at byte (10 *
        // 200 + 100) * 4 = 8400.
        const size_t at = (static_cast<size_t>(fromTopLeft.y) * size.x + fromTopLeft.x) * 4;
        return {picture[at], picture[at + 1], picture[at + 2], picture[at + 3]};
    }
};

TEST_F(ScreenTest, WithoutAWindowTheWindowIsTheDrawingSize) {
    Window::Close();
    EXPECT_FALSE(Window::IsOpen());
    Screen::SetResolution({1000, 461});
    EXPECT_EQ(Screen::WindowSize(), Vector2Int(1000, 461));
    EXPECT_FALSE(Graphics::Capture(dataFolder.Path() + "/none.png"));
    EXPECT_TRUE(Graphics::CapturePixels().empty());
    Graphics::DrawNow();  // draws nothing, and doesn't fail
}

TEST_F(ScreenTest, AMissingDisplayIsOneLineForThePlayer) {
    Window::Close();
    // Copied into a string, because the next setenv may overwrite what getenv returned. The
    // fixture has set the variable, so it is not null.
    const std::string driver = getenv("SDL_VIDEODRIVER");
    setenv("SDL_VIDEODRIVER", "nosuchdisplay", 1);
    try {
        Window::Open({});
        ADD_FAILURE() << "opened";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("No display could be opened"));
        EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("\n")));
    }
    // Put back before the reopening below, which needs a driver that exists.
    setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    EXPECT_FALSE(Window::IsOpen());
    Window::Open({});
    EXPECT_TRUE(Window::IsOpen());
}

TEST_F(ScreenTest, ThePictureIsLetterboxedIntoTheWindow) {
    struct Case {
        Vector2Int drawing, window;
        Rect area;
    };
    // The smaller of the two scales wins and the rest is split in half. 1280x720 in 640x640 scales
    // by 0.5 to 640x360, leaving 280 rows, 140 on each side. 1000x461 in 2340x1080 scales by 2.34;
    // 1078.74 rounds to 1079, and half of the one spare row becomes 0.
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, {{0, 0}, {1280, 720}}},
        {{1280, 720}, {640, 640}, {{0, 140}, {640, 360}}},
        {{1000, 461}, {2340, 1080}, {{0, 0}, {2340, 1079}}},
        {{400, 400}, {800, 600}, {{100, 0}, {600, 600}}},
    };
    for (const Case& c : cases) {
        Screen::SetResolution(c.drawing);
        Screen::SetWindowSize(c.window);
        ASSERT_EQ(Screen::WindowSize(), c.window);
        const Rect area = Screen::PictureArea();
        EXPECT_EQ(area.min, c.area.min) << c.window.x << "x" << c.window.y;
        EXPECT_EQ(area.size, c.area.size) << c.window.x << "x" << c.window.y;
    }
}

TEST_F(ScreenTest, CapturesTheWindowWithItsBars) {
    Screen::SetResolution({1280, 720});
    Screen::SetWindowSize({200, 200});
    SpawnScreenCamera(Color{1, 0, 0, 1});
    Graphics::DrawNow();
    const std::vector<uint8_t> picture = Graphics::CapturePixels();
    ASSERT_EQ(picture.size(), 200u * 200 * 4);
    // 200 wide at 16:9 is 112 high, from row 44 to 156.
    EXPECT_EQ(At(picture, {200, 200}, {100, 10}), Vector4(0, 0, 0, 255));
    EXPECT_EQ(At(picture, {200, 200}, {100, 100}), Vector4(255, 0, 0, 255));
    EXPECT_EQ(At(picture, {200, 200}, {5, 50}), Vector4(255, 0, 0, 255));
    EXPECT_EQ(At(picture, {200, 200}, {100, 190}), Vector4(0, 0, 0, 255));

    const std::string path = dataFolder.Path() + "/shot.png";
    ASSERT_TRUE(Graphics::Capture(path));
    EXPECT_EQ(dataFolder.Read("shot.png").substr(1, 3), "PNG");
    EXPECT_FALSE(Graphics::Capture(dataFolder.Path() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("No picture"));

    // A render texture saves at its own size.
    const RenderTexture portrait({48, 20});
    ASSERT_TRUE(Graphics::Save(portrait, dataFolder.Path() + "/portrait.png"));
    const std::string png = dataFolder.Read("portrait.png");
    ASSERT_GT(png.size(), 24u);
    // A PNG holds its width in bytes 16 to 19 and its height in 20 to 23, highest byte first.
    // Sizes below 256 show in the last byte alone.
    EXPECT_EQ(static_cast<uint8_t>(png[19]), 48);
    EXPECT_EQ(static_cast<uint8_t>(png[23]), 20);
    EXPECT_FALSE(Graphics::Save(RenderTexture({4, 4}, 16, RenderTexture::Format::depth), dataFolder.Path() + "/d.png"));
}

/// Covers the drawing with one colour, through the engine's own blit.
class ColorOverlay : public ScreenOverlay {
public:
    ColorOverlay(int order, Color color) : order_(order), material_(Material::Create("Unlit")) {
        material_->SetColor(color);
        material_->SetBlend(BlendMode::alpha);
        material_->SetCull(CullMode::off);
    }
    int OverlayOrder() const override { return order_; }
    void DrawOverlay() override {
        // No texture and no target: the material's colour alone goes onto the drawing.
        Graphics::Blit(std::shared_ptr<Texture>(), nullptr, *material_);
        ++drawn;
    }
    int drawn = 0;

private:
    int order_;
    std::shared_ptr<Material> material_;
};

TEST_F(ScreenTest, OverlaysDrawAfterTheCamerasLowestOrderFirst) {
    // Window and drawing of one size leave no bars, so {10, 10} lies in the picture.
    Screen::SetWindowSize(Screen::Size());
    SpawnScreenCamera(Color{0, 0, 1, 1});
    ColorOverlay veil(2, Color{1, 1, 1, 0.5f});
    ColorOverlay red(1, Color{1, 0, 0, 1});
    // Red is added after the veil, and twice, though it must draw first and once. Half white over
    // red gives 255, 128, 128; the other order would give plain red.
    ScreenOverlays::Add(&veil);
    ScreenOverlays::Add(&red);
    ScreenOverlays::Add(&red);
    Graphics::DrawNow();
    const Vector2Int size = Screen::WindowSize();
    std::vector<uint8_t> picture = Graphics::CapturePixels();
    const Vector4 veiled = At(picture, size, {10, 10});
    EXPECT_EQ(veiled.x, 255) << "red, then the veil over it";
    EXPECT_NEAR(veiled.y, 128, 1);
    EXPECT_NEAR(veiled.z, 128, 1);
    EXPECT_EQ(red.drawn, 1) << "added once";

    // The overlays are locals, so both are removed before the test returns.
    ScreenOverlays::Remove(&veil);
    Graphics::SetDrawEveryFrame(false);
    Step();
    EXPECT_EQ(red.drawn, 1) << "the drawing phase draws only when told to";
    Graphics::SetDrawEveryFrame(true);
    Step();
    EXPECT_EQ(red.drawn, 2);
    EXPECT_EQ(veil.drawn, 1);
    EXPECT_EQ(At(Graphics::CapturePixels(), size, {10, 10}), Vector4(255, 0, 0, 255));
    ScreenOverlays::Remove(&red);

    // Without overlays the camera's picture shows.
    Step();
    EXPECT_EQ(At(Graphics::CapturePixels(), size, {10, 10}), Vector4(0, 0, 255, 255));
}

}  // namespace
