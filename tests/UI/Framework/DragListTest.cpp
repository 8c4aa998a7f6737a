/*
 * Drives the scrolling list UI_LayoutDrag and the pager UI_LayoutDragNum with simulated pointers
 * and checks where their content comes to rest. Both sit on one canvas built from JSON, and the
 * results are read from the content's anchoredPosition.y, which is 0 at the top or first page and
 * grows as the finger moves up. Pointer positions are in pixels but content positions in canvas
 * units, so the figures are converted by kScale. The fixture sets up only the list; a test that
 * uses the grid or the pager has to call Init on it first.
 */
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UI_LayoutDrag.h"
#include "UI/Framework/UI_LayoutDragNum.h"

namespace {

// A list 500 units high of ten rows 100 high, 10 apart, inside 20 units at the top and the bottom: its content
// reaches 20 + 10 x 110 + 20 - 500 = 640 beyond the view. A grid of 7 cells, 3 to a row, and a pager of five pages.
constexpr std::string_view kLists = R"([
  {"name": "List", "rect": {"position": [-400, 0], "size": [600, 500]},
   "components": {"Image": {"color": "#223344"}, "Mask": {}, "UI_LayoutDrag": {"dragType": "down", "group": "Content"}},
   "children": [{"name": "Content", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [600, 1140]},
                 "components": {"VerticalLayout": {"spacing": 10, "padding": {"top": 20, "bottom": 20}}}}]},
  {"name": "Grid", "rect": {"position": [400, 200], "size": [400, 200]},
   "components": {"Image": {}, "UI_LayoutDrag": {"dragType": "down", "group": "Cells"}},
   "children": [{"name": "Cells", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [400, 400]},
                 "components": {"GridLayout": {"cellSize": [100, 100], "spacing": [10, 10], "padding": {"top": 30},
                                               "constraint": "fixedColumnCount", "constraintCount": 3}}}]},
  {"name": "Pager", "rect": {"position": [400, -250], "size": [400, 300]},
   "components": {"Image": {}, "UI_LayoutDragNum": {"dragType": "up", "rect_group": "Pages"}},
   "children": [{"name": "Pages", "rect": {"size": [400, 1000]}}]}
])";

}  // namespace

class DragListTest : public ScreenTest {
protected:
    // `list` refers to a component inside `canvas`, so `canvas` has to be declared, and thereby
    // built, before it.
    DragListTest() : canvas(CanvasWith(kLists)), list(canvas->Get<UI_LayoutDrag>("List")) { list.Init(10, 100); }

    float ContentY(const char* path) const { return canvas->Get<WidgetRect>(path).anchoredPosition.y; }

    Ref<Object> canvas;
    UI_LayoutDrag& list;
    /// Pixels per canvas unit at 1280 x 720.
    static constexpr float kScale = 2.0f / 3;
};

TEST_F(DragListTest, TheContentFollowsTheFingerThenCoastsToAStopInsideItsRange) {
    const Vector2 start = CentreOf(canvas->At("List"));
    Down(0, start);
    for (int i = 1; i <= 6; ++i) Move(0, start + Vector2(0, 10.0f * static_cast<float>(i)));
    Step();
    // The finger moved 60 pixels up, which is 90 units.
    EXPECT_NEAR(ContentY("List/Content"), 60 / kScale, 1.5f);
    EXPECT_GT(list.GetSpeed(), -1);

    // A flick coasts on, slower each frame, and stops.
    Up(0, start + Vector2(0, 90));
    // Taken right after the finger lifts; movement beyond this point is the coasting alone.
    const float lifted = ContentY("List/Content");
    Step();
    EXPECT_GT(ContentY("List/Content"), lifted);
    StepSeconds(1);
    const float stopped = ContentY("List/Content");
    EXPECT_EQ(list.GetSpeed(), 0);
    // Ten more frames show that the list is at rest and not just very slow.
    Step(10);
    EXPECT_EQ(ContentY("List/Content"), stopped);
    // The coast has to cover at least 20 pixels, which is 30 units.
    EXPECT_GT(stopped, lifted + 20 / kScale);
    EXPECT_LE(stopped, 640);
}

TEST_F(DragListTest, ContentPulledPastTheTopSpringsBack) {
    const Vector2 start = CentreOf(canvas->At("List"));
    Down(0, start);
    // The finger goes 200 pixels down, which would be 300 units if the content followed it freely.
    for (int i = 1; i <= 10; ++i) Move(0, start - Vector2(0, 20.0f * static_cast<float>(i)));
    // No further than the band of 50 units beyond the range while held.
    EXPECT_LT(ContentY("List/Content"), 0);
    // The band of 50 units plus a margin of 30 pixels, or 45 units: -95 at the lowest.
    EXPECT_GE(ContentY("List/Content"), -50 - 30 / kScale);
    Up(0, start - Vector2(0, 200));
    StepSeconds(1);
    EXPECT_NEAR(ContentY("List/Content"), 0, 0.01f);
}

TEST_F(DragListTest, AJumpPutsAnEntryInTheMiddleWithinTheRange) {
    list.SetToNum(5);
    Step();
    // Entries count from 1 and lie 110 apart, so the middle of the fifth is 4.5 steps down. Less
    // half the view, 250, that gives 245.
    EXPECT_FLOAT_EQ(ContentY("List/Content"), -250 + 4.5f * 110);
    list.SetToNum(0);
    Step();
    // Entry 0 would give -250 - 0.5 x 110 = -305, which is held to the top of the range.
    EXPECT_FLOAT_EQ(ContentY("List/Content"), 0);
    list.SetToNum(10);
    Step();
    // The last entry would give -250 + 9.5 x 110 = 795, beyond the end of the range at 640.
    EXPECT_FLOAT_EQ(ContentY("List/Content"), 640);
}

TEST_F(DragListTest, AClosedListAndAListShorterThanItsViewDoNotScroll) {
    UI_LayoutDrag& grid = canvas->Get<UI_LayoutDrag>("Grid");
    grid.Init(7, 0);  // 3 rows of 100 + 10 + 30 / 3: 360 units, in a view of 200
    grid.SetToNum(3);
    Step();
    // The range ends at 360 - 200 = 160, and the jump lands on that end.
    EXPECT_FLOAT_EQ(ContentY("Grid/Cells"), 160);
    // 140 units fit into the view of 200, so there is no range left. The content stood at 160
    // before, so the 0 below also shows that it came back to the top.
    grid.Init(3, 0);  // one row: 140 units
    const Vector2 at = CentreOf(canvas->At("Grid"));
    Down(0, at);
    Move(0, at + Vector2(0, 40));
    Move(0, at + Vector2(0, 80));
    Up(0, at + Vector2(0, 80));
    EXPECT_FLOAT_EQ(ContentY("Grid/Cells"), 0);

    list.SetIsOpen(false);
    const Vector2 start = CentreOf(canvas->At("List"));
    Down(1, start);
    Move(1, start + Vector2(0, 40));
    Move(1, start + Vector2(0, 80));
    // Checked with the finger still down: a closed list doesn't pick up speed from a drag of 80
    // pixels.
    EXPECT_EQ(list.GetSpeed(), 0);
    EXPECT_FLOAT_EQ(ContentY("List/Content"), 0);
}

TEST_F(DragListTest, APagerSettlesOnThePageNearestWhereItWasLetGo) {
    UI_LayoutDragNum& pager = canvas->Get<UI_LayoutDragNum>("Pager");
    WidgetRect& pages = canvas->Get<WidgetRect>("Pager/Pages");
    pager.Init(5, 200, 1);
    const Vector2 at = CentreOf(canvas->At("Pager"));
    struct Case {
        float letGo;
        int page;
    };
    // Pages count from 0 and are 200 units high: 450 is 2.25 pages and goes to 2, 510 is 2.55 and
    // goes to 3, and 90 is 0.45 and goes back to 0. 1000 would be page 5 and is held to the last
    // one, 4.
    for (const Case c : {Case{450, 2}, Case{510, 3}, Case{1000, 4}, Case{90, 0}}) {
        Down(0, at);
        // The pages are put in place by hand while the pointer stays still, so the release has no
        // finger movement that could count as a flick.
        pages.anchoredPosition = Vector2(0, c.letGo);
        Step();
        Up(0, at);
        StepSeconds(1);
        EXPECT_EQ(pager.numNow, c.page) << c.letGo;
        EXPECT_NEAR(pages.anchoredPosition.y, 200.0f * static_cast<float>(c.page), 0.01f) << c.letGo;
        EXPECT_FLOAT_EQ(pager.PosNow_Get(), 200.0f * static_cast<float>(c.page));
    }

    // A drag moves the pages with the finger; a jump goes straight to its page.
    Down(0, at);
    for (int i = 1; i <= 8; ++i) Move(0, at + Vector2(0, 12.0f * static_cast<float>(i)));
    EXPECT_GT(pages.anchoredPosition.y, 0);
    Up(0, at + Vector2(0, 96));
    // Called right after the release, while the pages are off their place. One step later they
    // stand at exactly 3 x 200, with no glide in between.
    pager.SetToNum(3);
    Step();
    EXPECT_EQ(pages.anchoredPosition.y, 600);
    EXPECT_EQ(pager.numNow, 3);
}

TEST_F(DragListTest, AFlickTurnsOnePageInItsWayAndASlowNudgeSettlesBack) {
    UI_LayoutDragNum& pager = canvas->Get<UI_LayoutDragNum>("Pager");
    WidgetRect& pages = canvas->Get<WidgetRect>("Pager/Pages");
    pager.Init(5, 200, 1);
    const Vector2 at = CentreOf(canvas->At("Pager"));
    // A swipe of `pixels` up the screen (down when negative), in `frames` frames, and the time to settle.
    const auto swipe = [&](float pixels, int frames) {
        Down(0, at);
        for (int i = 1; i <= frames; ++i) Move(0, at + Vector2(0, pixels * static_cast<float>(i) / frames));
        Up(0, at + Vector2(0, pixels));
        StepSeconds(1);
    };
    struct Case {
        const char* what;
        float pixels;
        int frames;
        int page;
    };
    // The order matters, since each swipe starts from the page where the last one ended: 0, 1, 2,
    // 2, 2, 1, 2. The slow nudge covers as many pixels as the flick, 60 units or 0.3 of a page,
    // but takes 60 frames instead of 4. The last swipe is 450 units, 2.25 pages from page 1, so
    // the nearest page would be 3; a flick is limited to one page and ends on 2.
    for (const Case c : {Case{"a flick up turns to the next page", 40, 4, 1},
                         Case{"and another to the one after", 40, 4, 2}, Case{"a slow nudge settles back", 40, 60, 2},
                         Case{"a short twitch is no flick", 8, 2, 2}, Case{"a flick down turns back", -40, 4, 1},
                         Case{"a quick swipe past half a page turns one page, not two", 300, 6, 2}}) {
        swipe(c.pixels, c.frames);
        EXPECT_EQ(pager.numNow, c.page) << c.what;
        EXPECT_NEAR(pages.anchoredPosition.y, 200.0f * static_cast<float>(c.page), 0.01f) << c.what;
    }
    pager.SetToNum(4);
    StepSeconds(0.5f);
    // The same flick that turned a page above has no page after 4 to go to.
    swipe(40, 4);
    EXPECT_EQ(pager.numNow, 4) << "the last page stays";
    EXPECT_NEAR(pages.anchoredPosition.y, 800, 0.01f);
}

TEST_F(DragListTest, APagerOfOnePageNeverMoves) {
    UI_LayoutDragNum& pager = canvas->Get<UI_LayoutDragNum>("Pager");
    WidgetRect& pages = canvas->Get<WidgetRect>("Pager/Pages");
    pager.Init(1, 200, 1);
    const Vector2 at = CentreOf(canvas->At("Pager"));
    Down(0, at);
    // 96 pixels are 144 units, well over half a page, so the drag would show if it had any effect.
    for (int i = 1; i <= 8; ++i) Move(0, at + Vector2(0, 12.0f * static_cast<float>(i)));
    Up(0, at + Vector2(0, 96));
    // Page 2 doesn't exist here, and the pager stays on page 0.
    pager.SetToNum(2);
    StepSeconds(0.5f);
    EXPECT_EQ(pages.anchoredPosition, Vector2(0));
    EXPECT_EQ(pager.numNow, 0);
    EXPECT_FLOAT_EQ(pager.sizeNow, 1.2f);
}
