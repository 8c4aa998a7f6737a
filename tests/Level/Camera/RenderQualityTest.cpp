/*
 * Checks which drawing size each quality gives and when a slow game lowers its own quality. Open
 * sets the screen and the option, loads the yard and names the local player; the tests then step
 * frames of a chosen length, so the frame rate is exact and doesn't depend on the machine.
 */
#include "App/Components.h"
#include "Data/Options/Data_Option.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Widgets/ControlList.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "support/EngineTest.h"

#include <string_view>

namespace {

using TAVO_Data::Data_Option;
using Quality = Data_Option::Quality;

constexpr std::string_view kSlowText = "帧率过低，自动切换至底分辨率模式！";

/// The render control of the yard (tests/content/scenes/camera/Yard) without a window, where the screen is the
/// drawing size; "Me" stands on the ground as the local player.
class RenderQualityTest : public EngineTest {
protected:
    RenderQualityTest() { components = GameComponents(); }

    // The size and quality are set before the scene loads, so that the render control starts with
    // them. Setting the quality each time also undoes a drop to low left by an earlier case.
    void Open(Quality quality, Vector2Int screen = {1280, 720}) {
        Screen::SetResolution(screen);
        Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::QUALITY, static_cast<int>(quality));
        Scene::Load("camera/Yard");
        Step();
        ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
        level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
        render = level->CamRenderCtrl();
        for (const auto& root : Scene::Roots()) {
            if (root->Name() == "Me") level->MainPlayer = Ref<Object>(*root);
        }
        ASSERT_TRUE(render && level->MainPlayer);
    }

    /// Frames of `seconds` each, for `total` seconds.
    static void StepFrames(float seconds, float total) {
        // Rounds up to whole frames: 0.2 s in frames of 0.049 s takes five, or 0.245 s.
        for (float t = 0; t < total; t += seconds) Runtime::Current().Step(seconds);
    }

    static bool Shows(std::string_view text) {
        for (const ControlInfo& control : ControlList::List()) {
            if (control.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Ref<G_LevelMgr> level;
    Ref<G_CameraRenderCtrl> render;
};

TEST_F(RenderQualityTest, AWidePhoneAtMiddleQuality) {
    Open(Quality::middle, {2340, 1080});
    EXPECT_EQ(render->UsingRTWeight, 1000);
    // The height keeps the screen's shape and drops the fraction: 1000 * 1080 / 2340 is 461.5, so
    // 461.
    EXPECT_EQ(Screen::Size(), Vector2Int(1000, 461));
    EXPECT_EQ(render->SceneDiffRT->Size(), Vector2Int(1000, 461));
    EXPECT_EQ(render->SceneViewRT->Size(), Vector2Int(700, 323));
    EXPECT_EQ(render->MapViewRT->Size(), Vector2Int(800, 369));
    for (const auto* texture : {render->SceneDiffRT.get(), render->SceneViewRT.get(), render->MapViewRT.get()}) {
        EXPECT_EQ(texture->DepthBits(), 16);
    }
}

TEST_F(RenderQualityTest, ASlowTenSecondsAfterLandingDropsToLowOnce) {
    struct Case {
        float frame;
        bool drops;
    };
    // Twenty frames a second already counts as slow; 0.049 s, about 20.4 a second, does not.
    for (const Case c : {Case{0.05f, true}, Case{0.049f, false}}) {
        SCOPED_TRACE(c.frame);
        Open(Quality::high);
        StepFrames(c.frame, 9.9f);
        EXPECT_TRUE(render->CheckFPS) << "still judging";
        StepFrames(c.frame, 0.2f);
        EXPECT_FALSE(render->CheckFPS);
        EXPECT_EQ(Data_Option::Instance().quality, c.drops ? Quality::low : Quality::high);
        EXPECT_EQ(Data_Option::Instance().GetIntOne(Data_Option::TypeInt::QUALITY), c.drops ? 2 : 0);
        EXPECT_EQ(Screen::Size().x, c.drops ? 900 : 1280);
        EXPECT_EQ(Shows(kSlowText), c.drops);
        StepFrames(c.frame, 2.6f);
        EXPECT_FALSE(Shows(kSlowText)) << "closed after 2.5 s";
        // Ten frames a second for longer than the first check lasted: a second check would pull
        // the case that stayed at high down to low.
        StepFrames(0.1f, 12);
        EXPECT_EQ(Data_Option::Instance().quality, c.drops ? Quality::low : Quality::high) << "no second check";
    }
}

TEST_F(RenderQualityTest, NoCheckRunsAtLowQuality) {
    Open(Quality::low);
    StepFrames(0.1f, 11);
    // Still true because the check never began, not because it is under way; the count stays at 0.
    EXPECT_TRUE(render->CheckFPS);
    EXPECT_EQ(render->nCheckFPS, 0);
    EXPECT_FALSE(Shows(kSlowText));
}

}  // namespace
