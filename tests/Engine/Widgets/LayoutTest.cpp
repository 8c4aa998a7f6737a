/*
 * Builds small canvases from JSON, steps a frame so that the layout groups arrange their children,
 * and compares where the children ended up. Corners turns the results into distances from the
 * group's upper left, so the expected numbers can be added up from padding, sizes and spacing.
 * Sizes a group controls replace those in the JSON.
 */
#include "Engine/Widgets/GridLayout.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/LinearLayout.h"
#include "Engine/Widgets/WidgetTest.h"

namespace {

/// The upper left corner of each child in the group's space, x right and y down from the group's upper left.
std::vector<Vector2> Corners(const Object& group) {
    const Rect parent = WidgetRect::LocalRectOf(group);
    std::vector<Vector2> corners;
    for (const auto& child : group.Children()) {
        // A group gives an inactive child no place, so its old position would only confuse the
        // list.
        if (!child->IsActive()) continue;
        const WidgetRect& rect = child->Get<WidgetRect>();
        // Goes from the pivot to the upper left corner, with y up. A pivot of (0, 1) is that
        // corner already; a central one on a 200 x 100 child moves by (-100, 50).
        const Vector2 topLeft = rect.LocalPosition() + Vector2(-rect.pivot.x, 1 - rect.pivot.y) * rect.Size();
        // Turns y downwards: with the group's top at 500 and the child's at 370, the result is
        // 130.
        corners.push_back({topLeft.x - parent.min.x, parent.Max().y - topLeft.y});
    }
    return corners;
}

// Makes the JSON array for `count` children named Row0, Row1 and so on, all with the same rect.
// The rect is pasted in as it stands, so it must be valid JSON itself; a count of 0 gives an empty
// array.
std::string Children(int count, std::string_view rect) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
        list += std::string(i ? "," : "") + R"({"name": "Row)" + std::to_string(i) + R"(", "rect": )" +
                std::string(rect) + "}";
    }
    return list + "]";
}

}  // namespace

class LayoutTest : public WidgetTest {};

TEST_F(LayoutTest, AVerticalGroupStacksItsActiveChildrenInsideThePadding) {
    const Ref<Object> canvas = CanvasWith(R"([{"name": "List", "rect": {"size": [400, 1000]},
      "components": {"VerticalLayout": {"spacing": 10, "padding": {"left": 5, "top": 20}, "controlChildWidth": true}},
      "children": )" + Children(3, R"({"pivot": [0, 1], "size": [50, 100]})") +
                                          "}]");
    canvas->At("List/Row1").SetActive(false);
    Step();
    // Row2 takes the place after Row0: 20 of padding + 100 of height + 10 of spacing is 130. The
    // hidden Row1 leaves neither a gap nor a second spacing.
    EXPECT_THAT(Corners(canvas->At("List")), ::testing::ElementsAre(Vector2(5, 20), Vector2(5, 130)));
    // The list's 400 less the left padding of 5, in place of the child's own 50.
    EXPECT_FLOAT_EQ(canvas->Get<WidgetRect>("List/Row0").Width(), 395);
}

TEST_F(LayoutTest, AGroupUnderAHiddenPanelIsArrangedInTheFrameThatShowsIt) {
    const Ref<Object> canvas = CanvasWith(R"([{"name": "Panel", "active": false, "rect": {"size": [400, 1000]},
      "children": [{"name": "List", "rect": {"size": [400, 1000]}, "components": {"VerticalLayout": {"spacing": 10}},
      "children": )" + Children(2, R"({"pivot": [0, 1], "size": [50, 100]})") +
                                          "}]}]");
    Step();
    canvas->At("Panel").SetActive(true);
    // Just one step after showing the panel, so an arrangement that came a frame late would fail
    // here.
    Step();
    EXPECT_THAT(Corners(canvas->At("Panel/List")), ::testing::ElementsAre(Vector2(0, 0), Vector2(0, 110)));
}

TEST_F(LayoutTest, AHorizontalGroupSharesItsWidthAndAlignsAcross) {
    const Ref<Object> canvas = CanvasWith(R"([{"name": "Bar", "rect": {"size": [630, 200]},
      "components": {"HorizontalLayout": {"spacing": 15, "controlChildWidth": true, "childAlignment": "middleLeft"}},
      "children": )" + Children(3, R"({"size": [10, 100]})") +
                                          "}]");
    Step();
    // Two gaps of 15 leave 600 of the 630, 200 for each child, so they start 215 apart. Across,
    // (200 - 100) / 2 puts them at 50.
    EXPECT_THAT(Corners(canvas->At("Bar")), ::testing::ElementsAre(Vector2(0, 50), Vector2(215, 50), Vector2(430, 50)));
    EXPECT_FLOAT_EQ(canvas->Get<WidgetRect>("Bar/Row2").Width(), 200);
}

TEST_F(LayoutTest, AGridFillsRowsByItsColumnCount) {
    const Ref<Object> canvas = CanvasWith(R"([{"name": "Grid", "rect": {"size": [1000, 1000]},
      "components": {"GridLayout": {"cellSize": [100, 80], "spacing": [10, 20], "padding": {"top": 5},
                                    "constraint": "fixedColumnCount", "constraintCount": 3}},
      "children": )" + Children(7, R"({"size": [1, 1]})") +
                                          "}]");
    Step();
    const std::vector<Vector2> corners = Corners(canvas->At("Grid"));
    ASSERT_EQ(corners.size(), 7u);
    EXPECT_EQ(corners[0], Vector2(0, 5));
    EXPECT_EQ(corners[2], Vector2(220, 5));
    // The fourth child opens the second row: 5 of padding + 80 of cell + 20 of spacing. The
    // seventh is alone in the third row, another 100 down.
    EXPECT_EQ(corners[3], Vector2(0, 105));
    EXPECT_EQ(corners[6], Vector2(0, 205));
    EXPECT_EQ(canvas->Get<WidgetRect>("Grid/Row6").Size(), Vector2(100, 80));

    // Without a constraint the columns follow from the width: (1000 + 10) / 110 is 9.
    auto& grid = canvas->Get<GridLayout>("Grid");
    grid.constraint = GridLayout::Constraint::flexible;
    // The spacing is added once because the last column has none after it: nine columns take 980,
    // ten would take 1090.
    EXPECT_EQ(grid.Columns(7), 9);
    grid.constraint = GridLayout::Constraint::fixedRowCount;
    grid.constraintCount = 2;
    // Seven children in two rows need 7 / 2 rounded up, 4 columns.
    EXPECT_EQ(grid.Columns(7), 4);
}

TEST_F(LayoutTest, ALabelThatFitsItsWidthIsMeasuredBeforeTheGroupPlacesIt) {
    const Ref<Object> canvas = CanvasWith(R"([{"name": "Line", "rect": {"size": [1200, 60]},
      "components": {"HorizontalLayout": {"spacing": 10}},
      "children": [
        {"name": "Killer", "rect": {"size": [0, 40]}, "components": {"Label": {"text": "Somebody", "size": 30, "fit": "width", "wrap": false}}},
        {"name": "Icon", "rect": {"size": [50, 40]}}]}])");
    EXPECT_FLOAT_EQ(canvas->Get<WidgetRect>("Line/Killer").Width(), 0);
    Step();
    const float width = canvas->Get<WidgetRect>("Line/Killer").Width();
    // The bounds are loose because the exact width depends on the font.
    EXPECT_GT(width, 60);
    EXPECT_LT(width, 200);
    // Had the group placed its children before the label was measured, the icon would start at 10,
    // the spacing alone.
    EXPECT_NEAR(Corners(canvas->At("Line"))[1].x, width + 10, 0.01f);
}
