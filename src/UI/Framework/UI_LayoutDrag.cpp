/*
 * Scrolls a list by moving the anchored position of its layout group. Init must run first: it
 * measures the entry size and the range `dis`, and until then pointer events and frames do
 * nothing. Pointer events only record a speed and whether a finger is down; OnFrame turns these
 * into movement, coasting and the spring back. SetToNum leaves a target in `groupToPos`, which the
 * next frame of a scrolling list applies over any other movement.
 */
#include "UI/Framework/UI_LayoutDrag.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/GridLayout.h"
#include "Engine/Widgets/LinearLayout.h"
#include "Engine/Widgets/WidgetRect.h"

#include <cmath>

namespace {

constexpr float kHalfway = 0.5f;
constexpr float kCoast = 0.9f;

int CeilDiv(int count, int per) {
    // Rounds up: 10 entries at 3 a row make 4 rows. The result is at least 1, even for no entries,
    // because Init divides the padding by it.
    return per > 0 ? std::max(1, (count + per - 1) / per) : 1;
}

}  // namespace

void UI_LayoutDrag::Describe(Schema<UI_LayoutDrag>& schema) {
    schema.Field("dragType", &UI_LayoutDrag::dragType);
    schema.Field("group", &UI_LayoutDrag::group);
    schema.Field("disOut", &UI_LayoutDrag::disOut);
}

void UI_LayoutDrag::Init(int num, float childY) {
    const Ref<WidgetRect> own = GetComponent<WidgetRect>();
    const Ref<GridLayout> grid = group.As<GridLayout>();
    if (dragType == DragType::down) {
        show = own->Height();
        if (grid) {
            const int rows = CeilDiv(num, grid->constraintCount);
            // The padding is shared out among the rows in whole pixels.
            const int paddingShare = grid->padding.top / rows;
            oneNum = grid->cellSize.y + grid->spacing.y + static_cast<float>(paddingShare);
            // For 10 entries at 3 a row, cell height 100, spacing 10, top padding 20 and a view of
            // 300: 4 rows, a padding share of 5, `oneNum` 115, length 460, so the range is 0 to
            // 160. Content shorter than the view gives 0.
            dis = Vector2(0, std::trunc(std::max(static_cast<float>(rows) * oneNum - show, 0.0f)));
        } else if (const Ref<VerticalLayout> column = group.As<VerticalLayout>()) {
            oneNum = childY + column->spacing;
            const float length =
                static_cast<float>(column->padding.top) + static_cast<float>(num) * oneNum + column->padding.bottom;
            dis = Vector2(0, std::trunc(std::max(length - show, 0.0f)));
        }
    } else if (dragType == DragType::left) {
        show = own->Width();
        if (grid) {
            const int columns = CeilDiv(num, grid->constraintCount);
            const int paddingShare = grid->padding.left / columns;
            oneNum = grid->cellSize.x + grid->spacing.x + static_cast<float>(paddingShare);
            // A horizontal list moves towards negative x, so its range runs from a negative
            // `dis.x` up to 0, where a vertical one runs from 0 up to `dis.y`.
            dis = Vector2(-std::trunc(std::max(static_cast<float>(columns) * oneNum - show, 0.0f)), 0);
        }
    }
    rect_group = group->GetComponent<WidgetRect>();
    rect_group->anchoredPosition = Vector2(0);
    isInit = true;
    speed = 0;
}

float UI_LayoutDrag::AxisOf(Vector2 v) const {
    return dragType == DragType::down ? v.y : v.x;
}

float UI_LayoutDrag::ContentPos() const {
    return AxisOf(rect_group->anchoredPosition);
}

void UI_LayoutDrag::SetContentPos(float x) {
    rect_group->anchoredPosition = dragType == DragType::down ? Vector2(0, x) : Vector2(x, 0);
}

int UI_LayoutDrag::SpeedOf(const PointerData& pointer) const {
    // The finger moves in pixels and the content in canvas units: the content keeps under the finger.
    const Canvas* canvas = WidgetRect::CanvasOf(Owner());
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    // A movement of 30 pixels at a canvas scale of 2 gives 15 units; any fraction is dropped.
    return static_cast<int>(AxisOf(pointer.delta) / scale);
}

void UI_LayoutDrag::OnPointerDown(const PointerData&) {
    if (isInit && isOpen) isMove = true;
}

void UI_LayoutDrag::OnDrag(const PointerData& pointer) {
    if (isInit && isOpen) speed = SpeedOf(pointer);
}

void UI_LayoutDrag::OnPointerUp(const PointerData& pointer) {
    if (!isInit || !isOpen) return;
    isMove = false;
    speed = SpeedOf(pointer);
}

void UI_LayoutDrag::OnFrame() {
    if (!isInit || !rect_group) return;
    const bool scrolls = (dragType == DragType::down && dis.y > 0) || (dragType == DragType::left && dis.x < 0);
    if (!scrolls) return;
    const float lo = dis.x, hi = dis.y;
    // Content may go `disOut` units past either end before the recorded speed stops moving it.
    const float bandLo = lo - static_cast<float>(disOut), bandHi = hi + static_cast<float>(disOut);
    float x = ContentPos();
    if (x > bandLo && x < bandHi) {
        x += static_cast<float>(speed);
    } else if (isMove) {
        // Beyond the band a held list is drawn halfway back to the nearer band edge in each frame.
        const float edge = std::abs(x - bandLo) < std::abs(x - bandHi) ? bandLo : bandHi;
        x = Lerp(x, edge, kHalfway);
    } else {
        speed = 0;
    }
    if (isMove) {
        // The movement has been applied, so a finger that rests without new drag events doesn't
        // keep the content going.
        speed = 0;
    } else {
        // Dropping the fraction makes the coast end: 15 becomes 13, 11, 9 and finally 0, rather
        // than shrinking without end.
        speed = static_cast<int>(kCoast * static_cast<float>(speed));
        if (x < lo) x = Lerp(x, lo, kHalfway);
        // With `hi` at 160 and no speed left, a released list at 200 goes to 180, then 170,
        // closing half the gap each time.
        if (x > hi) x = Lerp(x, hi, kHalfway);
    }
    SetContentPos(x);
    if (groupToPos != -1) {
        SetContentPos(groupToPos);
        groupToPos = -1;
    }
}

void UI_LayoutDrag::SetToNum(int num) {
    const float lo = dis.x, hi = dis.y;
    float target = 0;
    if (dragType == DragType::down && hi > 0) {
        target = -show / 2 + (static_cast<float>(num) - kHalfway) * oneNum;
    } else if (dragType == DragType::left && lo < 0) {
        target = show / 2 - (static_cast<float>(num) + kHalfway) * oneNum;
    } else {
        return;
    }
    // The clamp stops entries near either end short of the middle, so the jump leaves no empty
    // space to spring back from.
    groupToPos = Clamp(target, lo, hi);
}
