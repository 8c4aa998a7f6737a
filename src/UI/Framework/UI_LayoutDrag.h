#pragma once

// An inertial drag list over a grid or vertical layout: a finger drags the content, a flick coasts and slows, and
// content pulled past either end springs back. Costs a frame call.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Widgets/PointerHandlers.h"

template <class T>
class Schema;
class LayoutGroup;
class WidgetRect;

class UI_LayoutDrag : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    /// Only down (a vertical list) and left (a horizontal list) scroll.
    enum class DragType { down, right, up, left };

    /// dragType, group, disOut.
    static void Describe(Schema<UI_LayoutDrag>& schema);

    /// Measures the range for `num` entries (`childY` is an entry's height in a vertical layout) and puts the content
    /// at its start. A group of another layout kind keeps a zero range and never scrolls.
    void Init(int num, float childY);
    /// Scrolls entry `num` into the middle of the view, within the range, in the next frame.
    void SetToNum(int num);
    /// Content movement of the last drag event while the list is open, else 0. Screens take above 20 as a scroll.
    int GetSpeed() const { return isOpen ? speed : 0; }
    void SetIsOpen(bool value) { isOpen = value; }
    /// The lowest and highest content position that Init measured.
    Vector2 Dis() const { return dis; }

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;

    /// While false the list ignores pointers and reports speed 0.
    bool isOpen = true;

private:
    void OnFrame() override;
    /// Along the axis of the list.
    float AxisOf(Vector2 v) const;
    /// An event's movement along the axis, in the content's units.
    int SpeedOf(const PointerData& pointer) const;
    float ContentPos() const;
    void SetContentPos(float x);

    bool isInit = false;
    DragType dragType = DragType::down;
    Ref<LayoutGroup> group;
    Ref<WidgetRect> rect_group;
    /// Lowest and highest content position.
    Vector2 dis;
    float oneNum = 0;
    float show = 0;
    float groupToPos = -1;
    int disOut = 50;
    int speed = 0;
    bool isMove = false;
};
