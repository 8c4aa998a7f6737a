#pragma once

// The battle HUD's virtual sticks. A finger pressed on the touch area (the stick's own rect) moves the base under it
// (free, freeShow) or works the fixed base (fix); dragging moves the knob, whose offset gives `dir`; lifting reports
// `up` with the last direction in `upDir`. The stick belongs to the finger that pressed it until that finger lifts;
// other fingers on it are ignored. Costs nothing per frame: all work happens in its pointer events.
//
// Content: the stick's object has a rect and a raycast target (the touch area), a child "Back" (the base) with a child
// "Button" (the knob, anchored at the base's centre). A press puts the base's pivot under the finger; at rest the base
// stands at anchored position zero, so a base anchored at the touch area's centre rests in its middle.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Widgets/PointerHandlers.h"
#include "UI/Framework/TouchState.h"

template <class T>
class Schema;
class WidgetRect;

class UI_Input_DirFree : public Component,
                         public PointerDownHandler,
                         public DragHandler,
                         public PointerUpHandler,
                         public ListedControl {
public:
    enum class Mode {
        free,      // the base shows under the finger and hides at rest
        fix,       // the base stays at a fixed place
        freeShow,  // the base is always shown and jumps to the finger
    };
    /// Which side of the screen the stick serves: carried for the screens, since a press puts the base under the
    /// finger on either side.
    enum class Side { left, right };

    /// side, free_mePos, free_meSize, fix_backPos, freeShow_mePos, freeShow_meSize.
    static void Describe(Schema<UI_Input_DirFree>& schema);

    /// Finds the parts; runs once, at creation and from SetMode.
    void Init();
    /// Places the touch area and the base for the mode; any other value only stores it.
    void SetMode(Mode value);
    bool IsActive() const { return isActive; }
    /// False centres the knob, zeroes every output and lets go of the finger that holds the stick, which must lift
    /// and press again; an inactive stick reports nothing until made active again.
    void IsActive(bool value);

    void OnPointerDown(const PointerData& pointer) override;
    void OnDrag(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    bool ControlInteractable() const override { return isActive && IsLive(); }

    // The outputs, read by the fighter's touch controls. Directions lie on the screen: x right, y up.

    TouchState touch = TouchState::wait;
    /// Length 0, or from 0.1 to 1.
    Vector2 dir;
    /// The direction held when the finger was lifted.
    Vector2 upDir;

    /// The knob's travel at full deflection, as a share of the base's width.
    static constexpr float kTravel = 0.28f;
    /// Travel below this share of the full one counts as none.
    static constexpr float kDeadZone = 0.1f;

private:
    void OnCreate() override;
    /// A stick hidden under a finger never hears its lift: it lets go at once and reports nothing.
    void OnDisable() override;
    /// The base back at rest, as a lift leaves it.
    void Rest();
    /// The knob's offset from the base's pivot, in the base's units, to the knob's place and `dir`.
    void Dir(Vector2 p);
    /// A screen point to the knob; nothing when it can't be placed in the base.
    void Pointer(Vector2 screenPosition);
    /// Whether the event belongs to the finger that holds the stick.
    bool Holds(const PointerData& pointer) const;

    bool isInit = false;
    Ref<WidgetRect> rect_me;     // the touch area
    Ref<WidgetRect> rect_back;   // "Back", the base
    Ref<WidgetRect> rect_child;  // "Back/Button", the knob
    bool isActive = true;
    Mode mode = Mode::free;
    Side side = Side::left;
    Vector2 free_mePos, free_meSize;
    Vector2 fix_backPos;
    Vector2 freeShow_mePos, freeShow_meSize;
    int finger = -1;  // the one that holds the stick, -1 for none
};
