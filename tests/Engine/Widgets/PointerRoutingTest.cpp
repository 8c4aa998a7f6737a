#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/Graphic.h"
#include "Engine/Widgets/WidgetTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

/// Two overlapping targets, a label over both that takes no pointers, and a plain area beside them. At 1280 x 720
/// against 1920 x 1080 a canvas unit is two thirds of a pixel.
constexpr std::string_view kOverlap = R"([
  {"name": "Back", "rect": {"position": [-100, 0], "size": [400, 400]},
   "components": {"Image": {}, "PointerLog": {}}},
  {"name": "Front", "rect": {"position": [100, 0], "size": [400, 400]},
   "components": {"Image": {}, "PointerLog": {}},
   "children": [{"name": "Icon", "rect": {"size": [100, 100]}, "components": {"Image": {}}}]},
  {"name": "Caption", "rect": {"size": [1200, 400]}, "components": {"Label": {"text": "over everything"}}}
])";

}  // namespace

class PointerRoutingTest : public WidgetTest {};

TEST_F(PointerRoutingTest, TheFrontmostTargetTakesThePress) {
    const Ref<Object> canvas = CanvasWith(kOverlap);
    const Vector2 centre(640, 360);
    // Where both lie the later sibling is in front; the label over it takes no pointers.
    Tap(0, centre + Vector2(-20, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("enter Front 0", "down Front 0", "up Front 0", "click Front 0", "exit Front 0"));
    EXPECT_EQ(EventSystem::Current().Raycast(centre + Vector2(-20, 0)), canvas->Find("Front"));

    // A child without a handler passes the press on to its parent.
    Tap(1, centre + Vector2(70, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("enter Front 1", "down Front 1", "up Front 1", "click Front 1", "exit Front 1"));

    // Only the back one lies here.
    Tap(0, centre + Vector2(-180, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("enter Back 0", "down Back 0", "up Back 0", "click Back 0", "exit Back 0"));

    // A target that isn't one lets the press through, and an inactive one is not there at all.
    canvas->Get<Graphic>("Front").raycastTarget = false;
    canvas->At("Front/Icon").SetActive(false);
    Tap(0, centre + Vector2(-20, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("enter Back 0", "down Back 0", "up Back 0", "click Back 0", "exit Back 0"));
    Tap(0, centre + Vector2(400, 0));
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(PointerRoutingTest, AHigherCanvasIsInFrontOfALowerOne) {
    // The popup's canvas lies under the first one in the tree, yet draws and takes pointers by its own order.
    const Ref<Object> canvas = CanvasWith(kOverlap);
    Spawn(R"({"name": "Popup", "components": {"Canvas": {"sortOrder": 5}}, "children": [
      {"name": "Shade", "components": {"Image": {"color": "#00000080"}, "PointerLog": {}}}]})",
          canvas);
    Tap(0, {640, 360});
    EXPECT_THAT(TakeLog(), ElementsAre("enter Shade 0", "down Shade 0", "up Shade 0", "click Shade 0", "exit Shade 0"));
    // Any class that takes pointers counts as a control; a plain label is listed without one.
    std::vector<std::string> listed;
    for (const ControlInfo& c : ControlList::List()) {
        listed.push_back(c.path + " " + c.component + (c.interactable ? " on" : " off"));
    }
    EXPECT_THAT(listed, ElementsAre("Canvas/Back PointerLog on", "Canvas/Front PointerLog on", "Canvas/Caption  off",
                                    "Canvas/Popup/Shade PointerLog on"));
}

TEST_F(PointerRoutingTest, TwoFingersDragAndLeaveEachTheirOwnTarget) {
    const Ref<Object> canvas = CanvasWith(R"([
      {"name": "Left", "rect": {"position": [-500, 0], "size": [300, 300]}, "components": {"Image": {}, "PointerLog": {}}},
      {"name": "Right", "rect": {"position": [500, 0], "size": [300, 300]}, "components": {"Image": {}, "PointerLog": {}}}
    ])");
    const Vector2 left = CentreOf(canvas->At("Left")), right = CentreOf(canvas->At("Right"));
    Down(0, left);
    Down(1, right);
    EXPECT_THAT(TakeLog(), ElementsAre("enter Left 0", "down Left 0", "enter Right 1", "down Right 1"));

    // A move below the threshold is no drag yet; beyond it, each finger drags what it pressed.
    Move(0, left + Vector2(3, 0));
    EXPECT_THAT(TakeLog(), IsEmpty());
    Move(0, left + Vector2(30, 0));
    Move(1, right + Vector2(0, 30));
    EXPECT_THAT(TakeLog(), ElementsAre("drag Left 0", "drag Right 1"));

    // Finger 0 leaves its target and keeps dragging it; finger 1 stays on its own.
    Move(0, left + Vector2(400, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("exit Left 0", "drag Left 0"));
    Move(1, right + Vector2(0, 40));
    EXPECT_THAT(TakeLog(), ElementsAre("drag Right 1"));

    // The lift goes to the target that took the press; off it there is no click.
    Up(0, left + Vector2(400, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("up Left 0", "enddrag Left 0"));
    Up(1, right + Vector2(0, 40));
    EXPECT_THAT(TakeLog(), ElementsAre("up Right 1", "click Right 1", "enddrag Right 1", "exit Right 1"));
}

TEST_F(PointerRoutingTest, TheMouseStaysOverWhatItHoversAndIsTheFocusObject) {
    const Ref<Object> canvas = CanvasWith(kOverlap);
    EXPECT_FALSE(EventSystem::Current().FocusObject());
    Pointer(PointerEvent::Kind::move, 0, {460, 360}, true);
    EXPECT_THAT(TakeLog(), ElementsAre("enter Back 0"));
    EXPECT_EQ(EventSystem::Current().FocusObject(), canvas->Find("Back"));
    Pointer(PointerEvent::Kind::down, 0, {460, 360}, true);
    Pointer(PointerEvent::Kind::up, 0, {460, 360}, true);
    EXPECT_THAT(TakeLog(), ElementsAre("down Back 0", "up Back 0", "click Back 0"));
    Pointer(PointerEvent::Kind::move, 0, {10, 10}, true);
    EXPECT_THAT(TakeLog(), ElementsAre("exit Back 0"));
    EXPECT_FALSE(EventSystem::Current().FocusObject());

    // A finger is the focus object only while it is down.
    Down(1, {640, 360});
    EXPECT_EQ(EventSystem::Current().FocusObject(), canvas->Find("Front"));
    Up(1, {640, 360});
    EXPECT_FALSE(EventSystem::Current().FocusObject());
}

TEST_F(PointerRoutingTest, AMaskCutsOffWhatLiesOutsideIt) {
    CanvasWith(R"([
      {"name": "Window", "rect": {"size": [300, 300]}, "components": {"Image": {}, "Mask": {}}, "children": [
        {"name": "Content", "rect": {"size": [900, 300]}, "components": {"Image": {}, "PointerLog": {}}}]}
    ])");
    Tap(0, {640, 360});
    EXPECT_THAT(TakeLog(),
                ElementsAre("enter Content 0", "down Content 0", "up Content 0", "click Content 0", "exit Content 0"));
    Tap(0, {640 + 250, 360});
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(EventSystem::Current().Raycast({640 + 250, 360}), nullptr);
}
