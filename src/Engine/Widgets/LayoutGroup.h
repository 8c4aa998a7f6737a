#pragma once

// Groups that place their active children, in the layout phase of every frame, after the frame calls: a child's place
// is what the group last gave it, until the next layout. The children are anchored to the group's upper left.

#include "Engine/Core/Component.h"
#include "Engine/Widgets/TextLayout.h"

template <class T>
class Schema;
class WidgetRect;

/// Room kept free inside a group's rect, in canvas units.
struct Padding {
    static void Describe(Schema<Padding>& schema);

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

class LayoutGroup : public Component {
public:
    /// padding, childAlignment.
    static void Describe(Schema<LayoutGroup>& schema);

    Padding padding;
    Alignment childAlignment = Alignment::upperLeft;

    /// Places the children now.
    virtual void Arrange() = 0;

protected:
    /// The active children that have a rect, in order.
    std::vector<Ref<WidgetRect>> Children() const;
    /// Puts a child's upper left corner at `corner`, measured from the group's upper left, x right and y down.
    static void Place(WidgetRect& child, Vector2 corner, Vector2 size);
    /// The group's inner width and height, inside the padding.
    Vector2 InnerSize() const;
    /// How far a block of `used` size moves within the inner size by the alignment.
    Vector2 AlignmentOffset(Vector2 used) const;
};
