/*
 * Places children one after another along one axis, with the same code for rows and columns, since
 * Axis() gives the index of the vector component to advance. A first pass settles the sizes,
 * because the aligned start depends on the total length; a second places them.
 */
#include "Engine/Widgets/LinearLayout.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetRect.h"

void LinearLayout::Describe(Schema<LinearLayout>& schema) {
    schema.Include<LayoutGroup>();
    schema.Field("spacing", &LinearLayout::spacing);
    schema.Field("controlChildWidth", &LinearLayout::controlChildWidth);
    schema.Field("controlChildHeight", &LinearLayout::controlChildHeight);
}

void LinearLayout::Arrange() {
    const std::vector<Ref<WidgetRect>> children = Children();
    if (children.empty()) return;
    const int along = Axis(), across = 1 - along;
    const Vector2 inner = InnerSize();
    const bool controlAlong = along == 0 ? controlChildWidth : controlChildHeight;
    const bool controlAcross = along == 0 ? controlChildHeight : controlChildWidth;
    // The return above for no children keeps size() - 1 from wrapping around.
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    // Three children in 320 with spacing 10 have gaps of 20 and get 100 each.
    const float share = (inner[along] - gaps) / static_cast<float>(children.size());
    std::vector<Vector2> sizes;
    float length = gaps, breadth = 0;
    for (const Ref<WidgetRect>& child : children) {
        Vector2 size = child->Size();
        if (controlAlong) size[along] = share;
        if (controlAcross) size[across] = inner[across];
        sizes.push_back(size);
        length += size[along];
        breadth = std::max(breadth, size[across]);
    }
    Vector2 used;
    used[along] = length;
    used[across] = breadth;
    const Vector2 start = AlignmentOffset(used);
    float pen = start[along];
    const int index = static_cast<int>(childAlignment);
    const int column = index % 3, row = index / 3;
    const float acrossFraction = static_cast<float>(along == 0 ? row : column) * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 corner;
        corner[along] = pen;
        // Aligns each child within the broadest one: 20 high in a breadth of 60, in the middle,
        // starts 20 further down.
        corner[across] = start[across] + (breadth - sizes[i][across]) * acrossFraction;
        Place(*children[i], corner, sizes[i]);
        pen += sizes[i][along] + spacing;
    }
}
