/*
 * Shared arithmetic for groups: which children take part, how much room the padding leaves, where
 * a block starts in it, and how a corner measured downward becomes a child's anchored position.
 */
#include "Engine/Widgets/LayoutGroup.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetRect.h"

void Padding::Describe(Schema<Padding>& schema) {
    schema.Field("left", &Padding::left);
    schema.Field("right", &Padding::right);
    schema.Field("top", &Padding::top);
    schema.Field("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(Schema<LayoutGroup>& schema) {
    schema.Field("padding", &LayoutGroup::padding);
    schema.Field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<Ref<WidgetRect>> LayoutGroup::Children() const {
    std::vector<Ref<WidgetRect>> children;
    for (const auto& child : Owner().Children()) {
        if (!child->IsActive()) continue;
        if (const Ref<WidgetRect> rect = child->GetComponent<WidgetRect>()) children.push_back(rect);
    }
    return children;
}

void LayoutGroup::Place(WidgetRect& child, Vector2 corner, Vector2 size) {
    child.SetAnchor({0, 1});
    child.sizeDelta = size;
    // Goes from the corner to the pivot and turns y upward: corner (10, 20), size (100, 50) and a
    // centred pivot give (60, -45).
    child.anchoredPosition = {corner.x + child.pivot.x * size.x, -(corner.y + (1 - child.pivot.y) * size.y)};
}

Vector2 LayoutGroup::InnerSize() const {
    const Vector2 size = WidgetRect::LocalRectOf(Owner()).size;
    return {size.x - static_cast<float>(padding.left + padding.right),
            size.y - static_cast<float>(padding.top + padding.bottom)};
}

Vector2 LayoutGroup::AlignmentOffset(Vector2 used) const {
    const int index = static_cast<int>(childAlignment);
    // Relies on Alignment listing its nine values row by row from the upper left: 4 is column 1,
    // row 1, the centre.
    const int column = index % 3, row = index / 3;
    const Vector2 fraction(static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f);
    // A block 120 wide in 200 moves 40 when centred; a block too wide gets a negative share and
    // sticks out on both sides.
    return Vector2(static_cast<float>(padding.left), static_cast<float>(padding.top)) + (InnerSize() - used) * fraction;
}
