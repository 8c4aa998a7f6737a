#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UI_Input_Dir.h"
#include "UI/Framework/UI_Input_DirFree.h"

namespace {

// At 1280 x 720 a canvas unit is two thirds of a pixel: the base is 300 units (200 px) wide, so the knob's full
// travel is 0.28 x 300 = 84 units, 56 pixels.
constexpr float kTravelPixels = 56;
constexpr float kTravelUnits = 84;

// The move stick takes the lower left of the screen; the aim stick rests at (-350, 310) from the lower right corner.
constexpr std::string_view kSticks = R"([
  {"template": "UI/Framework/Stick", "name": "Move"},
  {"template": "UI/Framework/Stick", "name": "Aim",
   "with": {"side": "right", "anchor": [1, 0], "pivot": [1, 0], "showPos": [0, 0], "showSize": [700, 620]}},
  {"template": "UI/Framework/FixedStick", "name": "Fixed", "rect": {"position": [0, 300]}, "with": {"size": 600}}
])";

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

class StickTest : public ScreenTest {
protected:
    StickTest()
        : canvas(CanvasWith(kSticks)),
          move(canvas->Get<UI_Input_DirFree>("Move")),
          aim(canvas->Get<UI_Input_DirFree>("Aim")) {
        move.SetMode(UI_Input_DirFree::Mode::free);
        aim.SetMode(UI_Input_DirFree::Mode::freeShow);
    }

    Vector2 BaseCentre(const Object& stick) const { return CentreOf(stick.At("Back")); }
    Vector2 Knob(const Object& stick) const { return stick.Get<WidgetRect>("Back/Button").anchoredPosition; }

    Ref<Object> canvas;
    UI_Input_DirFree& move;
    UI_Input_DirFree& aim;
};

TEST_F(StickTest, TheKnobsTravelGivesTheDirectionWithADeadZoneAndAStop) {
    const Vector2 press(300, 240);
    Down(0, press);
    // The base shows under the finger; the press alone doesn't move the knob.
    EXPECT_TRUE(canvas->At("Move/Back").IsActive());
    ExpectNear(BaseCentre(*canvas->Find("Move")), press);
    EXPECT_EQ(move.touch, TouchState::stay);
    EXPECT_EQ(move.dir, Vector2(0));

    struct Case {
        Vector2 offset;  // pixels from the press
        Vector2 dir;
    };
    const Case cases[] = {
        {{28, 0}, {0.5f, 0}},
        {{0, -42}, {0, -0.75f}},
        {{-30, -40}, {-0.5357f, -0.7143f}},
        {{112, 0}, {1, 0}},                    // twice the travel: the knob stops at its end
        {{0.09f * kTravelPixels, 0}, {0, 0}},  // inside the dead zone
        {{0.11f * kTravelPixels, 0}, {0.11f, 0}},
    };
    for (const Case& c : cases) {
        Move(0, press + c.offset);
        ExpectNear(move.dir, c.dir);
        EXPECT_EQ(move.touch, TouchState::stay);
    }
    Move(0, press + Vector2(112, 0));
    ExpectNear(Knob(*canvas->Find("Move")), {kTravelUnits, 0});
    EXPECT_EQ(aim.dir, Vector2(0));
}

TEST_F(StickTest, LiftingReportsTheLastDirectionOnceAndRecentresInTheSameFrame) {
    const Vector2 press = BaseCentre(*canvas->Find("Aim"));
    Down(1, press);
    Move(1, press + Vector2(0.6f, 0.8f) * kTravelPixels);
    ExpectNear(aim.dir, {0.6f, 0.8f});
    Up(1, press + Vector2(0.6f, 0.8f) * kTravelPixels);
    EXPECT_EQ(aim.touch, TouchState::up);
    ExpectNear(aim.upDir, {0.6f, 0.8f});
    EXPECT_EQ(aim.dir, Vector2(0));
    ExpectNear(Knob(*canvas->Find("Aim")), {0, 0});

    // The reader takes the release; nothing more comes until the next touch.
    aim.touch = TouchState::wait;
    aim.upDir = Vector2(0);
    Step(3);
    EXPECT_EQ(aim.touch, TouchState::wait);
}

TEST_F(StickTest, AFreeBaseHidesAtRestAndAShownOneReturnsToTheMiddleOfItsArea) {
    const Object& moveStick = *canvas->Find("Move");
    const Object& aimStick = *canvas->Find("Aim");
    EXPECT_FALSE(moveStick.At("Back").IsActive());
    // The aim area is 700 x 620 units from the lower right corner; its base rests in the middle.
    const Vector2 rest = BaseCentre(aimStick);
    ExpectNear(rest, Vector2(kScreen.x - 350 * 2.0f / 3, 310 * 2.0f / 3));

    // Both sides put the base under the finger.
    const Vector2 leftPress(120, 90), rightPress(1100, 380);
    Down(0, leftPress);
    Down(1, rightPress);
    ExpectNear(BaseCentre(moveStick), leftPress);
    ExpectNear(BaseCentre(aimStick), rightPress);
    Up(0, leftPress);
    Up(1, rightPress);
    EXPECT_FALSE(moveStick.At("Back").IsActive());
    EXPECT_TRUE(aimStick.At("Back").IsActive());
    ExpectNear(BaseCentre(aimStick), rest);
}

TEST_F(StickTest, EachStickFollowsOnlyTheFingerThatPressedIt) {
    const Vector2 left(300, 240), right = BaseCentre(*canvas->Find("Aim"));
    Down(0, left);
    Down(1, right);
    Move(0, left + Vector2(0, 28));
    Move(1, right + Vector2(-56, 0));
    ExpectNear(move.dir, {0, 0.5f});
    ExpectNear(aim.dir, {-1, 0});

    // A third finger on the held move stick neither moves its base nor steers it.
    Down(2, left + Vector2(150, 100));
    Move(2, left + Vector2(200, 100));
    ExpectNear(BaseCentre(*canvas->Find("Move")), left);
    ExpectNear(move.dir, {0, 0.5f});
    Up(2, left + Vector2(200, 100));
    EXPECT_EQ(move.touch, TouchState::stay);

    // Lifting the aim finger leaves the move stick held.
    Up(1, right + Vector2(-56, 0));
    EXPECT_EQ(aim.touch, TouchState::up);
    EXPECT_EQ(move.touch, TouchState::stay);
    ExpectNear(move.dir, {0, 0.5f});
}

TEST_F(StickTest, ADeactivatedStickDropsItsTouchUntilTheFingerPressesAgain) {
    const Vector2 press(300, 240);
    Down(0, press);
    Move(0, press + Vector2(40, 0));
    move.IsActive(false);
    EXPECT_EQ(move.dir, Vector2(0));
    EXPECT_EQ(move.touch, TouchState::wait);
    EXPECT_EQ(move.upDir, Vector2(0));
    EXPECT_FALSE(canvas->At("Move/Back").IsActive());

    // Active again at once, as the HUD does for a death: the same finger reports nothing, not even its lift.
    move.IsActive(true);
    Move(0, press + Vector2(50, 0));
    Up(0, press + Vector2(50, 0));
    EXPECT_EQ(move.touch, TouchState::wait);
    EXPECT_EQ(move.dir, Vector2(0));

    Down(0, press);
    Move(0, press + Vector2(28, 0));
    ExpectNear(move.dir, {0.5f, 0});
}

TEST_F(StickTest, AnInactiveStickReportsNoDirectionAndNoLift) {
    move.IsActive(false);
    const Vector2 press(300, 240);
    Down(0, press);
    Move(0, press + Vector2(40, 0));
    EXPECT_EQ(move.dir, Vector2(0));
    EXPECT_EQ(move.touch, TouchState::stay);
    Up(0, press + Vector2(40, 0));
    EXPECT_EQ(move.touch, TouchState::wait);
    EXPECT_EQ(move.upDir, Vector2(0));
}

TEST_F(StickTest, TheFixedStickSteersFromThePressOn) {
    UI_Input_Dir& fixed = canvas->Get<UI_Input_Dir>("Fixed");
    // 600 units across: full travel is 168 units, 112 pixels.
    const Vector2 centre = CentreOf(canvas->At("Fixed"));
    Down(3, centre + Vector2(56, 0));
    ExpectNear(fixed.dir, {0.5f, 0});
    EXPECT_EQ(fixed.touch, TouchState::stay);
    Move(3, centre + Vector2(0, -224));
    ExpectNear(fixed.dir, {0, -1});
    Up(3, centre + Vector2(0, -224));
    EXPECT_EQ(fixed.touch, TouchState::up);
    ExpectNear(fixed.upDir, {0, -1});
    EXPECT_EQ(fixed.dir, Vector2(0));
}

TEST_F(StickTest, TheBaseLandsUnderTheFingerWhateverItsAnchors) {
    const Ref<Object> corner = Spawn(R"({"template": "UI/Framework/Stick", "name": "Corner",
        "rect": {"anchor": [1, 1], "pivot": [1, 1]},
        "overrides": {"Back": {"rect": {"anchor": [1, 1], "size": [300, 300]}}}})",
                                     canvas);
    UI_Input_DirFree& stick = corner->Get<UI_Input_DirFree>();
    stick.SetMode(UI_Input_DirFree::Mode::free);
    const Vector2 press(1000, 600);
    Down(4, press);
    ExpectNear(BaseCentre(*corner), press);
    Move(4, press + Vector2(-28, 0));
    ExpectNear(stick.dir, {-0.5f, 0});
}

TEST_F(StickTest, AStickHiddenUnderItsFingerLetsGoAndWorksWhenShownAgain) {
    const Vector2 press = BaseCentre(*canvas->Find("Aim"));
    Down(1, press);
    Move(1, press + Vector2(0, 40));
    canvas->At("Aim").SetActive(false);
    EXPECT_EQ(aim.touch, TouchState::wait);
    EXPECT_EQ(aim.dir, Vector2(0));
    Up(1, press + Vector2(0, 40));
    canvas->At("Aim").SetActive(true);
    EXPECT_EQ(aim.touch, TouchState::wait);
    Down(1, press);
    Move(1, press + Vector2(28, 0));
    ExpectNear(aim.dir, {0.5f, 0});
}
