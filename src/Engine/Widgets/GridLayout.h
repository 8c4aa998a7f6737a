#pragma once

#include "Engine/Widgets/LayoutGroup.h"

/// Children in cells of one size, row by row from the upper left. The number of columns follows from the width
/// unless a constraint fixes the columns or the rows.
class GridLayout : public LayoutGroup {
public:
    enum class Constraint { flexible, fixedColumnCount, fixedRowCount };

    /// cellSize, spacing, constraint, constraintCount, and those of LayoutGroup.
    static void Describe(Schema<GridLayout>& schema);

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::flexible;
    int constraintCount = 2;

    /// How many columns `count` children take.
    int Columns(int count) const;
    void Arrange() override;
};
