#include "Engine/Widgets/LayoutGroup.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetRect.h"

#include <cmath>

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
    child.anchoredPosition = {corner.x + child.pivot.x * size.x, -(corner.y + (1 - child.pivot.y) * size.y)};
}

Vector2 LayoutGroup::InnerSize() const {
    const Vector2 size = WidgetRect::LocalRectOf(Owner()).size;
    return {size.x - static_cast<float>(padding.left + padding.right),
            size.y - static_cast<float>(padding.top + padding.bottom)};
}

Vector2 LayoutGroup::AlignmentOffset(Vector2 used) const {
    const int index = static_cast<int>(childAlignment);
    const Vector2 fraction(static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f);
    return Vector2(static_cast<float>(padding.left), static_cast<float>(padding.top)) + (InnerSize() - used) * fraction;
}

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
    const float gaps = spacing * static_cast<float>(children.size() - 1);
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
    const float acrossFraction =
        along == 0 ? static_cast<float>(index / 3) * 0.5f : static_cast<float>(index % 3) * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        Vector2 corner;
        corner[along] = pen;
        corner[across] = start[across] + (breadth - sizes[i][across]) * acrossFraction;
        Place(*children[i], corner, sizes[i]);
        pen += sizes[i][along] + spacing;
    }
}

void GridLayout::Describe(Schema<GridLayout>& schema) {
    schema.Include<LayoutGroup>();
    schema.Field("cellSize", &GridLayout::cellSize);
    schema.Field("spacing", &GridLayout::spacing);
    schema.Field("constraint", &GridLayout::constraint);
    schema.Field("constraintCount", &GridLayout::constraintCount);
}

int GridLayout::Columns(int count) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::fixedColumnCount:
            return fixed;
        case Constraint::fixedRowCount:
            return std::max(1, (count + fixed - 1) / fixed);
        case Constraint::flexible:
            break;
    }
    const float pitch = cellSize.x + spacing.x;
    return pitch > 0 ? std::max(1, static_cast<int>(std::floor((InnerSize().x + spacing.x) / pitch))) : 1;
}

void GridLayout::Arrange() {
    const std::vector<Ref<WidgetRect>> children = Children();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int columns = std::min(Columns(count), count);
    const int rows = (count + columns - 1) / columns;
    const Vector2 used(static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                       static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    const Vector2 start = AlignmentOffset(used);
    for (int i = 0; i < count; ++i) {
        const Vector2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*children[static_cast<size_t>(i)], start + cell * (cellSize + spacing), cellSize);
    }
}
