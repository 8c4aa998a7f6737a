/*
 * Lays children out in equal cells, row by row: Columns settles the width of the grid, and Arrange
 * derives the rows, aligns the whole block and places each child.
 */
#include "Engine/Widgets/GridLayout.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetRect.h"

#include <cmath>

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
            // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (count + fixed - 1) / fixed);
        case Constraint::flexible:
            break;
    }
    const float pitch = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one is added to the width first: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3.
    return pitch > 0 ? std::max(1, static_cast<int>(std::floor((InnerSize().x + spacing.x) / pitch))) : 1;
}

void GridLayout::Arrange() {
    const std::vector<Ref<WidgetRect>> children = Children();
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    // Capped at the count, so that alignment measures the cells in use, not empty columns.
    const int columns = std::min(Columns(count), count);
    const int rows = (count + columns - 1) / columns;
    const Vector2 used(static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                       static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    const Vector2 start = AlignmentOffset(used);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns, row = i / columns;
        const Vector2 cell(static_cast<float>(column), static_cast<float>(row));
        Place(*children[static_cast<size_t>(i)], start + cell * (cellSize + spacing), cellSize);
    }
}
