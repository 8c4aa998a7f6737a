/*
 * Drives the touch widgets with synthetic fingers and checks both the state they report and the
 * handlers they call. Each Down, Move or Up runs one frame, so the checks after it see the widgets
 * as that frame left them. ScreenLog on the canvas receives the button's events, which separates a
 * real press from a change of look alone.
 */
#include "Engine/Widgets/EventSystem.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UI_Button.h"
#include "UI/Framework/UI_InputModule.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Framework/UI_TouchOn.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Cancel carries both area components, while Icon, its child, lies over its centre. A finger on
// the centre therefore meets the child first, and the area must count that as its own.
constexpr std::string_view kWidgets = R"([
  {"template": "UI/Framework/PressButton", "name": "Heal", "rect": {"position": [-400, 0]},
   "with": {"caption": "治疗", "down": "ScreenLog.Down", "up": "ScreenLog.Up"}},
  {"name": "Cancel", "rect": {"position": [400, 0], "size": [300, 300]},
   "components": {"Image": {"color": "#FF000040"}, "UI_TouchOn": {}, "UI_PointerIn": {}},
   "children": [{"name": "Icon", "rect": {"size": [100, 100]}, "components": {"Image": {}}}]},
  {"name": "Input", "components": {"UI_InputModule": {}}}
])";

}  // namespace

class PointerWidgetTest : public ScreenTest {
protected:
    PointerWidgetTest() : canvas(CanvasWith(kWidgets)), log(canvas->Get<ScreenLog>()) {}

    // Must be declared before log, which is initialised from it.
    Ref<Object> canvas;
    ScreenLog& log;
};

TEST_F(PointerWidgetTest, AHeldButtonFiresOnPressAndLiftAndLooksPressedBetween) {
    UI_Button& heal = canvas->Get<UI_Button>("Heal");
    const Vector2 at = CentreOf(canvas->At("Heal"));
    Down(0, at);
    EXPECT_THAT(log.calls, ElementsAre("down"));
    EXPECT_TRUE(heal.IsPress());
    // The scale moves over several frames, so ten are run before it is compared.
    Step(10);
    EXPECT_LT(canvas->At("Heal").LocalScale().x, 0.9f);

    // A second finger on it while it is held changes nothing, nor does its lift.
    Down(1, at + Vector2(10, 0));
    Up(1, at + Vector2(10, 0));
    EXPECT_THAT(log.calls, ElementsAre("down"));
    EXPECT_TRUE(heal.IsPress());

    // Lifted anywhere, the press ends.
    Up(0, at + Vector2(300, 0));
    EXPECT_THAT(log.calls, ElementsAre("down", "up"));
    EXPECT_FALSE(heal.IsPress());
    Step(10);
    EXPECT_FLOAT_EQ(canvas->At("Heal").LocalScale().x, 1.0f);
}

TEST_F(PointerWidgetTest, AButtonDeactivatedWhilePressedLetsGoWithoutAnEvent) {
    UI_Button& heal = canvas->Get<UI_Button>("Heal");
    const Vector2 at = CentreOf(canvas->At("Heal"));
    Down(0, at);
    // This ends the press itself: the look is let go at once, and no "up" is logged then or when
    // the finger lifts.
    heal.SetActive(false);
    EXPECT_FALSE(heal.IsPress());
    // Lifts the finger that was still held, so the following Down is a new press, made on an
    // inactive button.
    Up(0, at);
    Down(0, at);
    Up(0, at);
    EXPECT_THAT(log.calls, ElementsAre("down"));
    Step(10);
    EXPECT_FLOAT_EQ(canvas->At("Heal").LocalScale().x, 1.0f);

    // Active again, it works; the look alone can be set without events.
    heal.SetActive(true);
    heal.SetDown();
    EXPECT_TRUE(heal.IsPress());
    heal.SetUp();
    EXPECT_THAT(log.calls, ElementsAre("down"));
}

TEST_F(PointerWidgetTest, AButtonHiddenWhilePressedWorksWhenShownAgain) {
    const Vector2 at = CentreOf(canvas->At("Heal"));
    Down(0, at);
    // Here the whole object is hidden, not just the button switched off. The lift happens unseen,
    // so the first "down" stays without an "up", yet the next press must start afresh.
    canvas->At("Heal").SetActive(false);
    Up(0, at);
    canvas->At("Heal").SetActive(true);
    EXPECT_FALSE(canvas->Get<UI_Button>("Heal").IsPress());
    Down(0, at);
    Up(0, at);
    EXPECT_THAT(log.calls, ElementsAre("down", "down", "up"));
}

TEST_F(PointerWidgetTest, TheCancelAreaIsOnUnderAnyFingerIncludingOneLiftedThisFrame) {
    const UI_TouchOn& cancel = canvas->Get<UI_TouchOn>("Cancel");
    const UI_PointerIn& in = canvas->Get<UI_PointerIn>("Cancel");
    const Vector2 area = CentreOf(canvas->At("Cancel"));
    EXPECT_FALSE(cancel.IsOn());

    // A finger elsewhere, then a second one that drags onto the area's icon.
    Down(0, {100, 100});
    EXPECT_FALSE(cancel.IsOn());
    // The canvas is drawn at 1280 / 1920 = 2/3, so the 300 units of the area are 200 pixels wide.
    // 250 pixels left of its centre is thus 150 outside its edge.
    Down(1, area - Vector2(250, 0));
    Move(1, area);
    EXPECT_TRUE(cancel.IsOn());
    EXPECT_TRUE(in.PointerIn);
    // The frame of the lift still counts as on, so code that asks on release can tell where the
    // finger was let go. The state clears one frame later.
    Up(1, area);
    EXPECT_TRUE(cancel.IsOn());
    Step();
    EXPECT_FALSE(cancel.IsOn());
    EXPECT_FALSE(in.PointerIn);

    canvas->At("Cancel").SetActive(false);
    Down(1, area);
    EXPECT_FALSE(cancel.IsOn());
}

TEST_F(PointerWidgetTest, TheInputModuleKnowsWhenThePointerIsOverAWidget) {
    const UI_InputModule& input = canvas->Get<UI_InputModule>("Input");
    // A move without a press, sent directly because the fixture's Finger passes false as the last
    // argument. Step is then needed for it to take effect.
    SyntheticInput::Finger(0, SyntheticInput::Touch::move, Window({100, 100}), true);
    Step();
    EXPECT_FALSE(input.UI_IsFocused());
    SyntheticInput::Finger(0, SyntheticInput::Touch::move, Window(CentreOf(canvas->At("Cancel"))), true);
    Step();
    EXPECT_TRUE(input.UI_IsFocused());
    EXPECT_THAT(log.calls, IsEmpty());
}
