#pragma once

// A fixed stick without modes: its own rect is the base, its child "Button" the knob. It works as the free stick's
// fix mode does. Costs nothing per frame.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Widgets/PointerHandlers.h"
#include "UI/Framework/TouchState.h"

class WidgetRect;

class UI_Input_Dir : public Component,
                     public PointerDownHandler,
                     public DragHandler,
                     public PointerUpHandler,
                     public ListedControl {
public:
    bool IsActive() const { return isActive; }
    /// False centres the knob, zeroes every output and lets go of the finger that holds the stick.
    void IsActive(bool value);

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    bool ControlInteractable() const override { return isActive && IsLive(); }

    // The outputs, as the free stick's.

    TouchState touch = TouchState::wait;
    Vector2 dir;
    Vector2 upDir;

private:
    void OnCreate() override;
    /// A stick hidden under a finger never hears its lift: it lets go at once and reports nothing.
    void OnDisable() override;
    void Dir(Vector2 p);
    void Pointer(Vector2 screenPosition);
    bool Holds(const PointerData& pointer) const;

    Ref<WidgetRect> rect_me;
    Ref<WidgetRect> rect_child;
    bool isActive = true;
    int finger = -1;
};
