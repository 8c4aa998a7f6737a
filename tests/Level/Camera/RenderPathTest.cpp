/*
 * Draws a small yard through the game's render path and judges the result by the colour of a few
 * spots. SetUp opens the scene, takes the level's render control and puts the player on the
 * ground; a test then changes a setting, captures a frame into `picture` and asks how red, teal,
 * magenta or bright the spot under a world point is. The measures read the last captured picture,
 * so a value needed for comparison with a later frame must be taken before the next capture.
 */
#include "Data/Options/Data_Option.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "playtest/GameTest.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using Quality = TAVO_Data::Data_Option::Quality;

/// The yard of tests/content/scenes/camera/Yard: the local player at the origin, a wall north of it, red stand-ins
/// for fighters and magenta ones on layer 17, one of each in sight and one behind the wall.
class RenderPathTest : public GameTest {
protected:
    void SetUp() override {
        Launch("camera/Yard");
        // The assets and the level are ready only after some frames, so both waits come before the
        // lookups. A fatal failure in SetUp keeps the test's body from running.
        ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
        ASSERT_TRUE(StepUntil([] { return static_cast<bool>(Scene::FindWithTag("LevelMgr")); }));
        level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
        render = level->CamRenderCtrl();
        ASSERT_TRUE(render && render->CombineFinal && render->ViewLight);
        level->MainPlayer = Named("Me");
        // On the ground, as after a landing.
        render->CombineFinal->SetFloat("_AreaLightMark", 0);
        render->ViewLight->SetShadows(Light::Shadows::hard);
        Step();
    }

    static Ref<Object> Named(std::string_view name) {
        for (const auto& root : Scene::Roots()) {
            if (root->Name() == name) return Ref<Object>(*root);
        }
        ADD_FAILURE() << "the yard has no " << name;
        return {};
    }

    /// Draws a frame and keeps its picture, and a copy in FOGFALL_SHOTS when that names a folder.
    void Draw(const std::string& name) {
        Graphics::DrawNow();
        picture = Graphics::CapturePixels();
        if (const char* folder = std::getenv("FOGFALL_SHOTS"))
            Graphics::Capture(std::string(folder) + "/" + name + ".png");
    }

    /// The mean over a small square of the window where the main camera sees `world` of `measure`(r, g, b).
    template <class Measure>
    float MeanAt(Vector3 world, Measure measure) const {
        // The camera answers in pixels of the drawing size, while the picture has the window's
        // size, so the point is scaled: with a window 1280 wide and a drawing 1000 wide the factor
        // is 1.28, and screen x 500 reads column 640. Screen y counts up from the bottom and
        // picture rows count down from the top, so y 0 becomes row window.y - 1.
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        const Vector2Int window = Screen::WindowSize();
        const Vector2 scale = Vector2(window) / Vector2(Screen::Size());
        const int cx = static_cast<int>(screen.x * scale.x);
        const int cy = window.y - 1 - static_cast<int>(screen.y * scale.y);
        float sum = 0;
        int count = 0;
        // Averages 7 by 7 pixels, 49 in all. The square isn't clipped to the window, so `world`
        // must appear at least kHalf pixels inside its edges.
        for (int y = cy - kHalf; y <= cy + kHalf; ++y) {
            for (int x = cx - kHalf; x <= cx + kHalf; ++x) {
                const size_t at = (static_cast<size_t>(y) * window.x + x) * 4;
                sum += measure(float(picture[at]), float(picture[at + 1]), float(picture[at + 2]));
                ++count;
            }
        }
        return sum / static_cast<float>(count);
    }

    /// How much redder than green or blue: a red stand-in is well above 0, the grass below.
    float Redness(std::string_view name) const {
        return MeanAt(Named(name)->Position(), [](float r, float g, float b) { return r - std::max(g, b); });
    }
    float Tealness(std::string_view name) const {
        return MeanAt(Named(name)->Position(), [](float r, float g, float b) { return std::min(g, b) - r; });
    }
    float Magentaness(std::string_view name) const {
        return MeanAt(Named(name)->Position(), [](float r, float g, float b) { return std::min(r, b) - g; });
    }
    float Brightness(Vector3 world) const {
        return MeanAt(world, [](float r, float g, float b) { return (r + g + b) / 3; });
    }

    // The option is stored first, because SetRenderQuality is given only the window's shape and
    // not the quality. The cast keeps the ratio a fraction: 1280 by 720 gives 1.78, where whole
    // numbers would give 1.
    void SetQuality(Quality quality) {
        TAVO_Data::Data_Option::Instance().ChanceIntOne(TAVO_Data::Data_Option::TypeInt::QUALITY,
                                                        static_cast<int>(quality));
        render->SetRenderQuality(static_cast<float>(Screen::WindowSize().x) / Screen::WindowSize().y);
    }

    static constexpr int kHalf = 3;
    static constexpr float kShows = 40;
    static constexpr float kGone = 10;

    Ref<G_LevelMgr> level;
    Ref<G_CameraRenderCtrl> render;
    std::vector<uint8_t> picture;
};

TEST_F(RenderPathTest, AFighterBehindAWallIsGoneAndTheGroundThereIsDimmed) {
    Draw("RenderPath_Ground");
    EXPECT_GT(Redness("Seen"), kShows) << "in sight";
    EXPECT_LT(Redness("Hidden"), kGone) << "behind the wall";
    EXPECT_NEAR(Brightness(Named("Hidden")->Position()), Brightness({-1, 0, 11}), 12) << "and casts no shadow there";
    EXPECT_GT(Tealness("Me"), kShows) << "the local player stands in its own light";
    // The grass behind the wall shows, darker than the grass in sight.
    EXPECT_LT(Brightness({-1, 0, 11}) + 30, Brightness({-3, 0, 3}));
}

TEST_F(RenderPathTest, FromThePlaneEverythingShowsAndTheMaskFadesIn) {
    render->CombineFinal->SetFloat("_AreaLightMark", 1);
    Draw("RenderPath_Plane");
    EXPECT_GT(Redness("Seen"), kShows);
    EXPECT_GT(Redness("Hidden"), kShows);
    const float open = Brightness({-1, 0, 11});

    // Each picture must be at least 10 steps darker than the one before, so a mask that jumped
    // from open to dimmed would fail: half way would then equal one of the ends.
    render->CombineFinal->SetFloat("_AreaLightMark", 0.5f);
    Draw("RenderPath_Half");
    const float half = Brightness({-1, 0, 11});
    EXPECT_LT(half + 10, open) << "half way to the dimmed ground";
    render->CombineFinal->SetFloat("_AreaLightMark", 0);
    Draw("RenderPath_Masked");
    EXPECT_LT(Brightness({-1, 0, 11}) + 10, half);
}

TEST_F(RenderPathTest, FightersShowInTheBlockMapOnlyWhileThePlayerIsInTheAir) {
    // The area light mark is still 0 from SetUp, and with it alone the hidden fighter is gone, so
    // whatever red appears there now comes from this flag.
    render->RenderPlayerOnMapView = true;
    Draw("RenderPath_InTheAir");
    EXPECT_GT(Redness("Hidden"), kGone) << "dimmed, but there";
    EXPECT_GT(Redness("Seen"), kShows);
}

TEST_F(RenderPathTest, TheDetailLayerByQuality) {
    struct Case {
        Quality quality;
        bool inSight;
        bool outOfSight;
        int width;
    };
    for (const Case c : {Case{Quality::high, true, true, 1280}, Case{Quality::middle, true, false, 1000},
                         Case{Quality::low, false, false, 900}}) {
        SetQuality(c.quality);
        Draw("RenderPath_Quality" + std::to_string(static_cast<int>(c.quality)));
        SCOPED_TRACE(static_cast<int>(c.quality));
        EXPECT_EQ(Screen::Size().x, c.width);
        EXPECT_EQ(Magentaness("DetailSeen") > kShows, c.inSight);
        EXPECT_EQ(Magentaness("DetailHidden") > kGone, c.outOfSight);
        EXPECT_GT(Redness("Seen"), kShows);
        EXPECT_LT(Redness("Hidden"), kGone);
    }
}

TEST_F(RenderPathTest, TheSceneTextureBlitsToTheScreenTheRightWayUp) {
    Graphics::DrawNow();
    const std::shared_ptr<Material> plain = Material::Create("Unlit");
    Graphics::Blit(render->SceneDiffRT, nullptr, *plain);
    // Captured directly and not through Draw, which would draw a new frame over the blit. An
    // upside-down picture would put other colours at the points measured below.
    picture = Graphics::CapturePixels();
    EXPECT_GT(Redness("Seen"), kShows);
    EXPECT_GT(Redness("Hidden"), kShows) << "the scene pass has every fighter";
    EXPECT_GT(Tealness("Me"), kShows);
}

TEST_F(RenderPathTest, TheEffectOperationsDrawWithTheirShaders) {
    Graphics::DrawNow();
    render->GetGreyScene(render->SceneDiffRT, render->SceneBWRT);
    const Color grey = render->SceneBWRT->ReadPixel({160, 90});
    // Black also has equal channels, so the texture must first prove that it holds something.
    EXPECT_GT(grey.r, 0.2f);
    EXPECT_NEAR(grey.r, grey.g, 0.01f);
    EXPECT_NEAR(grey.g, grey.b, 0.01f);

    // Over 30 frames the grey and the bright textures are each blurred at least twice.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        Graphics::DrawNow();
        render->HRDSceneRenderPass();
    }
    const Color hdr = render->HDR_RT->ReadPixel({640, 360});
    EXPECT_GT(hdr.g, 0.2f) << "the grass through the tone map";

    render->EnableHDR();
    EXPECT_TRUE(render->bHDR);
    render->EnableHDR();
    // The same pixel is read before and after the fog. Its blue must go from below 0.45 to above
    // 0.5, which no unchanged pixel can satisfy.
    const Vector2Int ground{400, 225};
    EXPECT_LT(render->MapViewRT->ReadPixel(ground).b, 0.45f) << "grass";
    render->RenderSceneDepthTex(render->CurrentCam);
    render->RenderSceneFog();
    EXPECT_GT(render->MapViewRT->ReadPixel(ground).b, 0.5f) << "the fog's tint over the block map";

    // The blurs leave the effect camera on the fighters' layer until the composition takes it back.
    render->CombineScene();
    Draw("RenderPath_AfterEffects");
    EXPECT_GT(Redness("Seen"), kShows);
}

TEST_F(RenderPathTest, F2SwitchesTheViewLightToTheSpotAndBack) {
    Press("F2");
    EXPECT_EQ(render->ViewLightMode, 1);
    EXPECT_EQ(render->ViewLight->GetType(), Light::Type::spot);
    EXPECT_FLOAT_EQ(render->ViewLight->Range(), 50);
    EXPECT_FLOAT_EQ(render->ViewLight->SpotAngle(), 120);
    EXPECT_EQ(render->ViewLight->Owner().Parent(), level->MainPlayer) << "carried by the player";

    // The second press has to undo what the first one set: the type, the range and the parent.
    Press("F2");
    EXPECT_EQ(render->ViewLightMode, 0);
    EXPECT_EQ(render->ViewLight->GetType(), Light::Type::point);
    EXPECT_FLOAT_EQ(render->ViewLight->Range(), 70);
    EXPECT_FALSE(render->ViewLight->Owner().Parent());
    Step();
    EXPECT_LT(Distance(render->ViewLight->Owner().Position(), level->MainPlayer->Position() + render->ViewLightOffset),
              1e-4f)
        << "follows the player again";
}

}  // namespace
