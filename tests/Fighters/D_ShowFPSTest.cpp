/*
 * Checks that the frame-rate display leaves its label empty until its measuring interval has
 * passed and then writes the rate with two decimals.
 */
#include "Fighters/D_ShowFPS.h"

#include "App/Components.h"
#include "Engine/Widgets/Label.h"
#include "support/EngineTest.h"

namespace {

class D_ShowFPSTest : public EngineTest {
protected:
    // The screen's JSON names D_ShowFPS, so the game's components have to be set before a test
    // spawns it.
    D_ShowFPSTest() { components = GameComponents(); }
};

TEST_F(D_ShowFPSTest, ShowsTheRateWithTwoDecimalsAFifthOfASecondAtATime) {
    const Ref<Object> screen = Spawn(R"({"name": "FPS", "components": {"Canvas": {}},
        "children": [{"name": "Text", "rect": {"size": [200, 40]},
                      "components": {"Label": {"text": ""}, "D_ShowFPS": {"FPS_text": "."}}}]})");
    const Label& text = screen->Get<Label>("Text");
    // At 60 frames a second the count passes 0.2 s on its 13th frame.
    Step(12);
    EXPECT_EQ(text.GetText(), "");
    Step(2);
    EXPECT_EQ(text.GetText(), "60.00");
    EXPECT_NEAR(screen->Get<D_ShowFPS>("Text").nFPS, 60, 0.01f);
}

}  // namespace
