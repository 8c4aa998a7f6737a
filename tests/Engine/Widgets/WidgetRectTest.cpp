/*
 * Checks where rects land on the screen, from their anchors, pivots, sizes and parents. The tests
 * build a canvas from JSON through the fixture's CanvasWith, then compare screen bounds in pixels
 * with values worked out by hand. Lengths in the JSON are canvas units, so an expected screen
 * length is that length times the canvas's scale factor. The resolution is set before the canvas
 * is made.
 */
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/WidgetTest.h"

namespace {

constexpr float kTolerance = 0.01f;

// Compares axis by axis, so a failure tells whether x or y is off.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// Four ways to place a rect: hung from the top right, hung from the bottom left, stretched between
// anchors, and left at the default anchor and pivot. With stretched anchors the size is added to
// the parent's: -40 leaves a margin of 20 on both sides.
constexpr std::string_view kCorners = R"([
  {"name": "TopRight", "rect": {"anchor": [1, 1], "pivot": [1, 1], "position": [-20, -20], "size": [200, 100]}},
  {"name": "BottomLeft", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [10, 10], "size": [50, 50]}},
  {"name": "Inset", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]}},
  {"name": "Middle", "rect": {"position": [100, 50], "size": [300, 80]}}
])";

// `match` says which side of the screen sets the scale: 0 the width, 1 the height, and values
// between blend the two. `canvasSize` is the expected size in canvas units.
struct ScreenCase {
    const char* shape;
    Vector2Int screen;
    float match;
    Vector2 canvasSize;
};

}  // namespace

class WidgetRectTest : public WidgetTest {};

TEST_F(WidgetRectTest, AnchoredRectsKeepTheirCornersAtEveryScreenShape) {
    // The blend is a geometric one. Half way at 1440 x 1080 the width asks for 0.75 and the height
    // for 1, so the scale is the root of 0.75, 0.866, and the canvas is 1440 / 0.866 = 1662.77
    // wide. A plain average, 0.875, would give 1645.71.
    const ScreenCase cases[] = {
        {"16:9 at the reference", {1920, 1080}, 0, {1920, 1080}},
        {"16:9 smaller", {1280, 720}, 0, {1920, 1080}},
        {"19.5:9 matching the height", {2340, 1080}, 1, {2340, 1080}},
        {"19.5:9 matching the width", {2340, 1080}, 0, {1920, 886.154f}},
        {"4:3 matching the width", {1440, 1080}, 0, {1920, 1440}},
        {"4:3 matching the height", {1440, 1080}, 1, {1440, 1080}},
        {"4:3 half way", {1440, 1080}, 0.5f, {1662.77f, 1247.08f}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.shape);
        Screen::SetResolution(c.screen);
        const Ref<Object> canvas = CanvasWith(kCorners, c.match);
        const float scale = canvas->Get<Canvas>().ScaleFactor();
        const Vector2 screen(c.screen);
        ExpectNear(canvas->Get<Canvas>().Size(), c.canvasSize);
        // One scale has to fit both axes, so the canvas keeps the shape of the screen.
        ExpectNear(Vector2(scale), screen / c.canvasSize);

        const Rect topRight = canvas->Get<WidgetRect>("TopRight").ScreenBounds();
        ExpectNear(topRight.Max(), screen - Vector2(20 * scale));
        ExpectNear(topRight.size, Vector2(200, 100) * scale);
        ExpectNear(canvas->Get<WidgetRect>("BottomLeft").ScreenBounds().min, Vector2(10 * scale));
        const Rect inset = canvas->Get<WidgetRect>("Inset").ScreenBounds();
        ExpectNear(inset.min, Vector2(20 * scale));
        ExpectNear(inset.Max(), screen - Vector2(20 * scale));
        ExpectNear(canvas->Get<WidgetRect>("Middle").ScreenBounds().Centre(), screen * 0.5f + Vector2(100, 50) * scale);
        canvas->Destroy();
        Step();
    }
}

TEST_F(WidgetRectTest, NestedRectsFollowPivotTurnAndScale) {
    Screen::SetResolution({1920, 1080});
    const Ref<Object> canvas = CanvasWith(R"([{
      "name": "Panel", "rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [100, 100], "size": [400, 200]},
      "children": [
        {"name": "Plain", "children": [{"name": "Corner", "rect": {"anchor": [1, 1], "pivot": [1, 1], "size": [40, 20]}}]},
        {"name": "Turned", "rotation": [0, 0, 90], "scale": 2, "rect": {"size": [10, 20]}}
      ]
    }])");
    // An object without a rect fills its parent, so what is anchored in it sits at the panel's corner.
    ExpectNear(canvas->Get<WidgetRect>("Panel/Plain/Corner").ScreenBounds().Max(), {500, 300});
    // World positions are measured from the middle of the screen, (960, 540) here. The corner's
    // pivot is its own top right, so its world position is that point.
    ExpectNear(canvas->Get<WidgetRect>("Panel/Plain/Corner").WorldPosition(), Vector2(500, 300) - Vector2(960, 540));

    // Turned a quarter about z and doubled: 10 x 20 becomes 40 x 20 on the screen, about the panel's centre.
    WidgetRect& turned = canvas->Get<WidgetRect>("Panel/Turned");
    const Rect bounds = turned.ScreenBounds();
    ExpectNear(bounds.Centre(), {300, 200});
    ExpectNear(bounds.size, {40, 20});
    // The pivot is in the middle of the rect, so the screen point at its centre is the local
    // origin, whatever the turn and scale.
    const std::optional<Vector2> local = turned.ScreenToLocal(Vector2(300, 200) + Vector2(0, 0));
    ASSERT_TRUE(local);
    ExpectNear(*local, {0, 0});

    WidgetRect& panel = canvas->Get<WidgetRect>("Panel");
    // World zero is the middle of the screen. The panel's pivot is its bottom left, so that corner
    // moves there, and with the anchor at the canvas's bottom left the anchored position reads
    // (960, 540).
    panel.SetWorldPosition({0, 0});
    ExpectNear(panel.ScreenBounds().min, {960, 540});
    ExpectNear(panel.anchoredPosition, {960, 540});
    // With the anchor in the middle of the canvas, local and anchored positions share one origin
    // and must agree.
    panel.SetAnchor({0.5f, 0.5f});
    panel.SetLocalPosition({-200, 0});
    ExpectNear(panel.anchoredPosition, {-200, 0});
}

TEST_F(WidgetRectTest, SetSizeKeepsTheAnchors) {
    const Ref<Object> canvas = CanvasWith(R"([
      {"name": "Wide", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [-100, 50]}}
    ])");
    // Across x the anchors span the canvas: 1920 - 100 = 1820. A width of 1000 therefore needs a
    // delta of 1000 - 1920 = -920. In y the anchors meet, so the delta is the height itself.
    WidgetRect& wide = canvas->Get<WidgetRect>("Wide");
    ExpectNear(wide.Size(), {1820, 50});
    wide.SetSize({1000, 80});
    ExpectNear(wide.Size(), {1000, 80});
    ExpectNear(wide.sizeDelta, {-920, 80});
}

TEST_F(WidgetRectTest, ARectWithAnUnknownFieldIsAContentError) {
    // The misspelt key is the point: it must raise an error instead of leaving the size at its
    // default unnoticed.
    EXPECT_THROW(CanvasWith(R"([{"name": "Bad", "rect": {"sise": [1, 1]}}])"), ContentError);
}
