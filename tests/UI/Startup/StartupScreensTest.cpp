/*
 * Starts the game on its start-up screens and measures what it draws. One test runs a web server
 * of its own that makes the game put up its maintenance notice, then checks the control list for
 * spacing, bounds and button height at three window sizes. The other steps into the loading scene
 * and three loader scenes. Both end in the same sharpness check on the root named Screen, which
 * needs the wanted scene to be up first.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/Version.h"
#include "Engine/Widgets/ControlList.h"
#include "Server/WebApi.h"
#include "UI/Framework/SkinRules.h"
#include "UI/Startup/StartupFixture.h"
#include "support/LayoutRules.h"

#include <cstdlib>

namespace {

constexpr float kSlack = 1;         // a pixel, for rounding
constexpr float kThumbPixels = 60;  // the least height of the notice's button on a screen 720 pixels high
constexpr const char* kNotice = "Screen/Panel/PanelServerState/Show";

class StartupScreensTest : public StartupTest {
protected:
    void Keep(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }
    /// Every image of the scene's screen is sharp at the scale that it is drawn at.
    static void ExpectScreenSharp() {
        // Only the first root named Screen is checked. Falling out of the loop means there was
        // none, which is a failure rather than a silent pass.
        for (const auto& root : Scene::Roots()) {
            if (root->Name() == "Screen") return SkinRules::ExpectSharp(*root);
        }
        ADD_FAILURE() << "the scene has no screen";
    }
};

TEST_F(StartupScreensTest, TheNoticesFitEveryShapeOfScreenWithAButtonForAThumb) {
    WebApi server({.bind = "127.0.0.1", .port = 0, .serverState = 0, .version = std::string(ApplicationVersion())});
    // Port 0 lets the system pick a free port, so the server must be started before Port is read.
    server.Start();
    UseServer(server.Port());
    for (const Vector2Int& size : {Vector2Int{1280, 720}, Vector2Int{1560, 720}, Vector2Int{960, 720}}) {
        const std::string shape = std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(shape);
        options.game.size = size;
        Launch();
        ASSERT_TRUE(WaitToShow("服务器维护中, 请稍后再试!"));
        // The condition never holds, so this runs for the full half second. Measured earlier, the
        // rectangles could be those of a panel still moving.
        WaitUntil([] { return false; }, 0.5f);  // the panel's opening animation
        Keep("startup-maintenance-" + shape);
        ExpectScreenSharp();

        const Rect screen{{0, 0}, Vector2(size)};
        std::vector<ControlInfo> notice;
        for (const ControlInfo& control : ControlList::List()) {
            EXPECT_TRUE(LayoutRules::Inside(control.rect, screen, kSlack)) << control.path << " leaves the screen";
            if (control.path.starts_with(kNotice)) notice.push_back(control);
        }
        // Stops the test here, since the loops below would pass without checking anything on an
        // empty list.
        ASSERT_GE(notice.size(), 3u) << "a title, the text and the button";
        for (size_t i = 0; i < notice.size(); ++i) {
            // Only controls with a call are held to the thumb's height. All three sizes are 720
            // high, so the limit needs no scaling.
            if (!notice[i].call.empty()) {
                EXPECT_GE(notice[i].rect.size.y, kThumbPixels) << notice[i].path;
            }
            for (size_t j = i + 1; j < notice.size(); ++j) {
                // A control nested in another overlaps it by design. The added slash keeps a
                // sibling such as Show/Btn2 from passing as a child of Show/Btn. Only the later
                // path is tested against the earlier, so parents must be listed before their
                // children.
                const bool sameButton = notice[j].path.starts_with(notice[i].path + "/");
                if (sameButton) continue;
                EXPECT_TRUE(LayoutRules::Apart(notice[i].rect, notice[j].rect, kSlack))
                    << notice[i].path << " and " << notice[j].path;
            }
        }
    }
}

TEST_F(StartupScreensTest, TheLoadingScreenAndTheLoadersDrawSharp) {
    Launch();
    ASSERT_TRUE(StepUntilScene("Loading"));
    ExpectScreenSharp();
    for (const char* loader : {"Load_Match", "Load_Game", "Load_Selection"}) {
        SCOPED_TRACE(loader);
        Launch(loader);
        ASSERT_TRUE(StepUntilScene(loader));
        ExpectScreenSharp();
    }
}

}  // namespace
