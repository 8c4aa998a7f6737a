/*
 * Turns one finger's press, drag and lift into the outputs `touch`, `dir` and `upDir`. Press and
 * drag pass the screen point through Pointer into Dir, which moves the knob and sets `dir`; a lift
 * saves the direction and centres the knob. `finger` is -1 while nobody holds the stick.
 */
#include "UI/Framework/UI_Input_Dir.h"

#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_Input_DirFree.h"

void UI_Input_Dir::OnCreate() {
    rect_me = GetComponent<WidgetRect>();
    rect_child = &Owner().Get<WidgetRect>("Button");
}

void UI_Input_Dir::IsActive(bool value) {
    // Set before the call to Dir, whose inactive branch then clears `touch` and `upDir` too.
    isActive = value;
    if (isActive) return;
    finger = -1;
    Dir(Vector2(0));
}

void UI_Input_Dir::OnDisable() {
    // With no finger down there is nothing to let go, and an `up` that hasn't been read yet stays
    // in place.
    if (finger < 0) return;
    finger = -1;
    Dir(Vector2(0));
    touch = TouchState::wait;
    upDir = Vector2(0);
}

void UI_Input_Dir::Dir(Vector2 p) {
    const float full = UI_Input_DirFree::kTravel * rect_me->Width();
    const Vector2 q = ClampLength(p, full);
    rect_child->anchoredPosition = q;
    Vector2 direction(0);
    // The check on `full` keeps a base of zero width from dividing by zero.
    if (full > 0 && Length(q) / full >= UI_Input_DirFree::kDeadZone) direction = q / full;
    if (!isActive) {
        direction = Vector2(0);
        touch = TouchState::wait;
        upDir = Vector2(0);
    }
    dir = direction;
}

void UI_Input_Dir::Pointer(Vector2 screenPosition) {
    if (const std::optional<Vector2> local = rect_me->ScreenToLocal(screenPosition)) Dir(*local);
}

bool UI_Input_Dir::Holds(const PointerData& pointer) const {
    return rect_me && finger == pointer.finger;
}

void UI_Input_Dir::OnPointerDown(const PointerData& pointer) {
    if (!rect_me || finger >= 0) return;
    finger = pointer.finger;
    Pointer(pointer.position);
    touch = TouchState::stay;
}

void UI_Input_Dir::OnDrag(const PointerData& pointer) {
    if (!Holds(pointer)) return;
    Pointer(pointer.position);
    touch = TouchState::stay;
}

void UI_Input_Dir::OnPointerUp(const PointerData& pointer) {
    if (!Holds(pointer)) return;
    finger = -1;
    touch = TouchState::up;
    // Must come before Dir, which sets `dir` to zero.
    upDir = dir;
    Dir(Vector2(0));
}
