/*
 * Drives a stick whose base is fixed or follows the finger, depending on the mode. SetMode places
 * the parts, a press claims the stick for one finger, drags go through Pointer to Dir, and a lift
 * saves the direction, then calls Rest and Dir to put base and knob back. Positions are measured
 * from the base, so the base has to be in place before a drag is read.
 */
#include "UI/Framework/UI_Input_DirFree.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/WidgetRect.h"

void UI_Input_DirFree::Describe(Schema<UI_Input_DirFree>& schema) {
    schema.Field("side", &UI_Input_DirFree::side);
    schema.Field("free_mePos", &UI_Input_DirFree::free_mePos);
    schema.Field("free_meSize", &UI_Input_DirFree::free_meSize);
    schema.Field("fix_backPos", &UI_Input_DirFree::fix_backPos);
    schema.Field("freeShow_mePos", &UI_Input_DirFree::freeShow_mePos);
    schema.Field("freeShow_meSize", &UI_Input_DirFree::freeShow_meSize);
}

void UI_Input_DirFree::OnCreate() {
    Init();
}

void UI_Input_DirFree::Init() {
    if (isInit) return;
    rect_me = GetComponent<WidgetRect>();
    rect_back = &Owner().Get<WidgetRect>("Back");
    rect_child = &rect_back->Owner().Get<WidgetRect>("Button");
    isInit = true;
}

void UI_Input_DirFree::SetMode(Mode value) {
    // SetMode may be called before OnCreate, and the rects it places are found by Init.
    Init();
    mode = value;
    switch (mode) {
        case Mode::freeShow:
            rect_me->anchoredPosition = freeShow_mePos;
            rect_me->SetSize(freeShow_meSize);
            rect_back->anchoredPosition = Vector2(0);
            rect_back->Owner().SetActive(true);
            break;
        case Mode::fix:
            rect_me->anchoredPosition = Vector2(0);
            rect_me->SetSize(Vector2(0));
            rect_back->anchoredPosition = fix_backPos;
            rect_back->Owner().SetActive(true);
            break;
        case Mode::free:
            rect_me->anchoredPosition = free_mePos;
            rect_me->SetSize(free_meSize);
            rect_back->Owner().SetActive(false);
            break;
    }
}

void UI_Input_DirFree::IsActive(bool value) {
    isActive = value;
    if (isActive) return;
    // Rest is needed just when a finger has moved or shown the base; the knob and the outputs are
    // cleared either way.
    if (finger >= 0) {
        finger = -1;
        Rest();
    }
    Dir(Vector2(0));
}

void UI_Input_DirFree::OnDisable() {
    if (finger < 0) return;
    finger = -1;
    Rest();
    Dir(Vector2(0));
    // Dir clears these two only for an inactive stick, and a stick can be disabled while active,
    // so they are reset here.
    touch = TouchState::wait;
    upDir = Vector2(0);
}

void UI_Input_DirFree::Dir(Vector2 p) {
    const float full = kTravel * rect_back->Width();
    const Vector2 q = ClampLength(p, full);
    rect_child->anchoredPosition = q;
    Vector2 direction(0);
    // With a base 200 wide, full travel is 56. A drag of 70 to the right stops the knob at 56 and
    // gives (1, 0), and one of 28 gives (0.5, 0). A drag of 5 moves the knob, but 5/56 is below
    // the dead zone, so the direction is zero.
    if (full > 0 && Length(q) / full >= kDeadZone) direction = q / full;
    if (!isActive) {
        direction = Vector2(0);
        touch = TouchState::wait;
        upDir = Vector2(0);
    }
    dir = direction;
}

void UI_Input_DirFree::Pointer(Vector2 screenPosition) {
    if (const std::optional<Vector2> local = rect_back->ScreenToLocal(screenPosition)) Dir(*local);
}

bool UI_Input_DirFree::Holds(const PointerData& pointer) const {
    return isInit && finger == pointer.finger;
}

void UI_Input_DirFree::OnPointerDown(const PointerData& pointer) {
    if (!isInit || finger >= 0) return;
    finger = pointer.finger;
    // A fixed base gives a direction from the press itself when the finger lands off centre. In
    // the other modes the base comes to the finger, so the knob stays centred until the first
    // drag.
    if (mode == Mode::fix) {
        Pointer(pointer.position);
    } else if (const std::optional<Vector2> at = rect_me->ScreenToLocal(pointer.position)) {
        // The base's pivot goes under the finger, wherever the content anchors the base in the touch area.
        rect_back->SetLocalPosition(*at);
        rect_back->Owner().SetActive(true);
    }
    touch = TouchState::stay;
}

void UI_Input_DirFree::OnDrag(const PointerData& pointer) {
    if (!Holds(pointer)) return;
    Pointer(pointer.position);
    touch = TouchState::stay;
}

void UI_Input_DirFree::OnPointerUp(const PointerData& pointer) {
    if (!Holds(pointer)) return;
    finger = -1;
    touch = TouchState::up;
    // Must be saved before Dir(0) below wipes `dir`.
    upDir = dir;
    Rest();
    Dir(Vector2(0));
}

// The fixed base never moves on a press, so that mode has nothing to undo.
void UI_Input_DirFree::Rest() {
    if (mode == Mode::freeShow) rect_back->anchoredPosition = Vector2(0);
    if (mode == Mode::free) rect_back->Owner().SetActive(false);
}
