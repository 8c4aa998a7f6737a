/*
 * Moves a strip of pages with the finger and keeps numNow in step with it. OnDrag only records a
 * speed, and OnFrame turns it into movement, so the content position changes in the frame call
 * alone after Init. With no finger down, OnFrame pulls the content toward the page in numNow, then
 * UpdateNumNow reads the page back from the position. A flick or SetToNum picks the page first
 * instead, and the position follows.
 */
#include "UI/Framework/UI_LayoutDragNum.h"

#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/WidgetRect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kReferenceWidth = 1920;
constexpr float kReferenceHeight = 1080;
constexpr float kDragGain = 40;
constexpr float kHalfway = 0.5f;
/// A swipe is a flick when it is over within this and the finger travelled this share of the screen's height (about
/// 5 mm on a phone) along the pager.
constexpr float kFlickSeconds = 0.3f;
constexpr float kFlickTravel = 0.03f;
/// Content units from its page at which a flick's settling counts as done.
constexpr float kSettled = 0.5f;

}  // namespace

void UI_LayoutDragNum::Describe(Schema<UI_LayoutDragNum>& schema) {
    schema.Field("dragType", &UI_LayoutDragNum::dragType);
    schema.Field("rect_group", &UI_LayoutDragNum::rect_group);
}

void UI_LayoutDragNum::OnCreate() {
    scene = Screen::Size();
    v2type = dragType == DragType::up ? V2Type::y : V2Type::x;
}

void UI_LayoutDragNum::Init(int child, float disOneValue, float mul) {
    speedMul = mul;
    canMove = child > 1;
    if (canMove) {
        disOne = disOneValue;
        numMax = child - 1;
        // disAll holds the lower limit in x and the upper in y, whichever axis the pager uses.
        // Four pages 500 apart give (0, 1500) for up and (-1500, 0) for left.
        const float end = static_cast<float>(numMax) * disOne;
        disAll = dragType == DragType::up ? Vector2(0, end) : Vector2(-end, 0);
    }
    rect_group->anchoredPosition = Vector2(0);
    numNow = 0;
    speed = 0;
    isInit = true;
}

float UI_LayoutDragNum::ContentPos() const {
    return v2type == V2Type::y ? rect_group->anchoredPosition.y : rect_group->anchoredPosition.x;
}

void UI_LayoutDragNum::SetContentPos(float x) {
    x = Clamp(x, disAll.x, disAll.y);
    rect_group->anchoredPosition = v2type == V2Type::y ? Vector2(0, x) : Vector2(x, 0);
}

float UI_LayoutDragNum::PosNow_Get() const {
    const float at = disOne * static_cast<float>(numNow);
    return Clamp(dragType == DragType::up ? at : -at, disAll.x, disAll.y);
}

void UI_LayoutDragNum::OnPointerDown(const PointerData&) {
    if (!isInit) return;
    isMove = true;
    flicked_ = false;
    pressPage_ = numNow;
    pressSeconds_ = 0;
    fingerTravel_ = 0;
}

void UI_LayoutDragNum::OnDrag(const PointerData& pointer) {
    if (!isInit) return;
    const float moved = dragType == DragType::up ? pointer.delta.y * static_cast<float>(scene.y) / kReferenceHeight
                                                 : pointer.delta.x * static_cast<float>(scene.x) / kReferenceWidth;
    // OnFrame multiplies this by the frame time: 9 pixels on a 1080-high screen with speedMul 1
    // give 360, which moves the content 6 units in a 1/60 s frame.
    speed = static_cast<int>(moved * speedMul * kDragGain);
    fingerTravel_ += dragType == DragType::up ? pointer.delta.y : pointer.delta.x;
}

void UI_LayoutDragNum::OnPointerUp(const PointerData&) {
    if (!isInit) return;
    isMove = false;
    Flick();
}

void UI_LayoutDragNum::Flick() {
    if (!canMove || pressSeconds_ > kFlickSeconds) return;
    // Pages grow up the screen for an up pager and to the left for a left one.
    const float along = dragType == DragType::up ? fingerTravel_ : -fingerTravel_;
    // Both axes are measured against the height: at 1080 pixels, a swipe shorter than 32.4 is no
    // flick.
    if (std::abs(along) < kFlickTravel * static_cast<float>(scene.y)) return;
    const int way = along > 0 ? 1 : -1;
    // A swipe that already crossed half a page keeps the page it reached.
    const int turned = way > 0 ? std::max(pressPage_ + 1, numNow) : std::min(pressPage_ - 1, numNow);
    // From page 2 a forward flick gives 3; on the last page the clamp keeps it there.
    numNow = std::clamp(turned, 0, numMax);
    flicked_ = true;
}

void UI_LayoutDragNum::OnFrame() {
    if (!isInit || !canMove) return;
    const float x = ContentPos();
    if (isMove) {
        pressSeconds_ += Time::Delta();
        SetContentPos(x + Time::Delta() * static_cast<float>(speed));
        // Consumed once, so a finger resting on the screen doesn't keep the content moving.
        speed = 0;
    } else {
        // Halves the remaining distance each frame: 200 units off, then 100, then 50.
        SetContentPos(Lerp(x, PosNow_Get(), kHalfway));
    }
    // Comes after the drag and the settling, so a requested jump overrides both in the same frame.
    if (groupToPos != -1) {
        SetContentPos(groupToPos);
        groupToPos = -1;
        flicked_ = false;
    }
    if (flicked_ && std::abs(ContentPos() - PosNow_Get()) < kSettled) flicked_ = false;
    // Skipped while a flick settles: the content is still nearer the old page, and reading it
    // would undo the turn.
    if (!flicked_) UpdateNumNow();
}

void UI_LayoutDragNum::UpdateNumNow() {
    const float along = dragType == DragType::up ? ContentPos() : -ContentPos();
    const float d = along / disOne;
    if (d <= 0) {
        numNow = 0;
    } else if (d >= static_cast<float>(numMax)) {
        numNow = numMax;
    } else {
        const float whole = std::trunc(d);
        // With pages 500 apart, position 800 gives 1.6 and page 2, while 750 gives exactly 1.5 and
        // stays on page 1.
        numNow = std::min(numMax, static_cast<int>(whole) + (d - whole > kHalfway ? 1 : 0));
    }
}

void UI_LayoutDragNum::SetToNum(int num) {
    if (!canMove) return;
    numNow = num;
    groupToPos = PosNow_Get();
}
