#pragma once

// What a component implements to hear the fingers and the mouse. The event system finds the frontmost raycast target
// under a pointer and hands each event to the nearest object, from that target up, that has a component of the
// matching kind. Events come in the pointers phase, before the frame calls, one finger at a time, in the order in
// which they happened.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <string>

class Object;

struct PointerData {
    int finger = 0;
    bool isMouse = false;
    /// Pixels of the drawing from its bottom left.
    Vector2 position;
    /// Since this finger's previous event.
    Vector2 delta;
    Vector2 pressPosition;
    /// The raycast target that it is over now, and the one that it went down on.
    Ref<Object> over;
    Ref<Object> pressed;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(const PointerData& pointer) = 0;

protected:
    ~PointerDownHandler() = default;
};

/// Goes to the object that took the press, wherever the finger is lifted.
class PointerUpHandler {
public:
    virtual void OnPointerUp(const PointerData& pointer) = 0;

protected:
    ~PointerUpHandler() = default;
};

/// A press and a lift over the same object; a lift elsewhere, or a cancelled touch, is no click.
class PointerClickHandler {
public:
    virtual void OnPointerClick(const PointerData& pointer) = 0;

protected:
    ~PointerClickHandler() = default;
};

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(const PointerData& pointer) = 0;

protected:
    ~PointerEnterHandler() = default;
};

/// Also when a finger is lifted from the screen.
class PointerExitHandler {
public:
    virtual void OnPointerExit(const PointerData& pointer) = 0;

protected:
    ~PointerExitHandler() = default;
};

/// Every move of a finger that is down, from the object that took the press or, when that has no drag handler, the
/// nearest one above it that has; OnEndDrag at the lift. A move of less than the drag threshold is no drag yet.
class DragHandler {
public:
    virtual void OnDrag(const PointerData& pointer) = 0;
    virtual void OnEndDrag(const PointerData&) {}

protected:
    ~DragHandler() = default;
};

/// What a control tells the list of controls, when it is not one of the widgets' own.
class ListedControl {
public:
    /// The handler's name; empty for none.
    virtual std::string ControlCallName() const { return {}; }
    virtual bool ControlInteractable() const { return true; }

protected:
    ~ListedControl() = default;
};
