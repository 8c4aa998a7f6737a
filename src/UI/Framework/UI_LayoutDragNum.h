#pragma once

// A pager of equally spaced pages: a finger drags the content, and without one it settles on the nearest page. A
// flick (a short quick swipe) turns one page in its direction, however little it moved the content. Costs a frame
// call.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Widgets/PointerHandlers.h"

template <class T>
class Schema;
class WidgetRect;

class UI_LayoutDragNum : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    enum class DragType { up, left };
    enum class V2Type { x, y };

    /// dragType, rect_group.
    static void Describe(Schema<UI_LayoutDragNum>& schema);

    /// `child` pages `disOne` apart, dragged at `mul` times the finger's speed. Puts the content on page 0.
    void Init(int child, float disOne, float mul);
    /// Jumps to page `num` in the next frame.
    void SetToNum(int num);
    /// The content position of the current page.
    float PosNow_Get() const;

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;

    /// The current page.
    int numNow = 0;
    /// The scale that the screen gives the current page's picture.
    float sizeNow = 1.2f;
    int numOther = -1;
    float sizeOther = 1;

private:
    void OnCreate() override;
    void OnFrame() override;
    float ContentPos() const;
    void SetContentPos(float x);
    void UpdateNumNow();
    /// At the finger's release: the page that a flick turns to, or none.
    void Flick();

    DragType dragType = DragType::up;
    V2Type v2type = V2Type::y;
    Ref<WidgetRect> rect_group;
    bool isInit = false;
    Vector2Int scene;
    bool canMove = false;
    Vector2 disAll;
    float disOne = 0;
    int numMax = 0;
    float groupToPos = -1;
    int speed = 0;
    float speedMul = 1;
    bool isMove = false;
    int pressPage_ = 0;       // the page when the finger went down
    float pressSeconds_ = 0;  // how long the finger has been down
    float fingerTravel_ = 0;  // screen pixels along the axis, signed as the content follows
    bool flicked_ = false;    // settling on a page that a flick chose, which the position doesn't tell yet
};
