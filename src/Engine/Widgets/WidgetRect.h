#pragma once

// Where a widget stands on its canvas. A rect is placed within its parent's rect by anchors (fractions of the
// parent's rect), a pivot (a fraction of its own) and an offset; every widget object under a canvas has one, and an
// object without the component counts as stretched over its parent. On a canvas the rect places the object: its local
// position is not used, while its rotation about z and its scale turn and size the rect about its pivot. Placements
// are worked out when read, by walking up to the canvas, which costs the depth of the tree: read them once per frame,
// not once per vertex.

#include "Engine/Core/Component.h"
#include "Engine/Widgets/Affine2.h"

template <class T>
class Schema;
class Canvas;

class WidgetRect : public Component {
public:
    /// Content's "rect": anchorMin, anchorMax (or anchor for both), pivot, position (of the pivot from the point
    /// that the anchors give it), size (what the rect adds to the span of its anchors; its size when they meet).
    static void Describe(Schema<WidgetRect>& schema);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// The pivot's offset from its anchor point, in canvas units.
    Vector2 anchoredPosition;
    /// The size less the span of the anchors.
    Vector2 sizeDelta{100, 100};

    /// Its size in canvas units.
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// Keeps the anchors: sets sizeDelta so that the rect gets this size.
    void SetSize(Vector2 size);
    void SetAnchor(Vector2 anchor) { anchorMin = anchorMax = anchor; }
    /// The rect in its own space, whose origin is the pivot.
    Rect LocalRect() const;

    /// The pivot in its canvas's space, where the canvas's own pivot is the origin.
    Vector2 WorldPosition() const;
    void SetWorldPosition(Vector2 position);
    /// The pivot in its parent's space.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);

    /// Where a point of the screen lies in this rect's own space; none when it is off every canvas or the rect is
    /// flattened.
    std::optional<Vector2> ScreenToLocal(Vector2 screenPoint) const;
    /// Screen pixels from the bottom left, along the axes, around the rect as drawn.
    Rect ScreenBounds() const;

    /// The rect of any object: an object that has no WidgetRect fills its parent's rect.
    static Rect LocalRectOf(const Object& object);
    /// From an object's own space to the screen's pixels; the canvas's root is placed by its scale.
    static Affine2 ToScreen(const Object& object);
    /// From an object's own space to its parent's, given the parent's rect.
    static Affine2 ToParent(const Object& object, const Rect& parentRect);
    /// The canvas that the object is drawn on: the nearest one up the tree. Null when there is none.
    static Canvas* CanvasOf(const Object& object);
};
