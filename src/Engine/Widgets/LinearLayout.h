#pragma once

#include "Engine/Widgets/LayoutGroup.h"

/// Children in a row (horizontal) or a column (vertical), `spacing` apart. With controlChildWidth (or height) the
/// children share the group's length equally; with the other flag they take the group's breadth.
class LinearLayout : public LayoutGroup {
public:
    /// spacing, controlChildWidth, controlChildHeight, and those of LayoutGroup.
    static void Describe(Schema<LinearLayout>& schema);

    float spacing = 0;
    bool controlChildWidth = false;
    bool controlChildHeight = false;

    void Arrange() override;

protected:
    virtual int Axis() const = 0;
};

class HorizontalLayout : public LinearLayout {
protected:
    int Axis() const override { return 0; }
};

class VerticalLayout : public LinearLayout {
protected:
    int Axis() const override { return 1; }
};
