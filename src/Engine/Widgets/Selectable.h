#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Widgets/PointerHandlers.h"

template <class T>
class Schema;
class Graphic;

/// A control: it can be switched off (not interactable), becomes the selected control when pressed, and tints its
/// graphic by its state. A control that is not interactable still stops the pointers that hit it.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    /// interactable, targetGraphic (the graphic on its own object unless given), normalColor, highlightedColor,
    /// pressedColor, disabledColor.
    static void Describe(Schema<Selectable>& schema);

    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && IsLive(); }
    void SetInteractable(bool interactable);
    /// Held down by a finger that is over it.
    bool IsPressed() const { return pressedBy_ >= 0 && hovered_ > 0; }

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;

    /// When the event system makes it the selected control, or another one.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    /// The name of the handler that it calls, for the list of controls.
    virtual std::string CallName() const { return {}; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void RefreshTint();

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Color normalColor_;
    Color highlightedColor_{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    int pressedBy_ = -1;  // the finger
    int hovered_ = 0;     // how many pointers are over it
};
