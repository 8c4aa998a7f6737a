#pragma once

// A press button with a pressed look: down fires OnButtonDown and plays the animator's "Pressed", up fires
// OnButtonUp and plays "Normal". Costs nothing per frame.

#include "Engine/Core/Component.h"
#include "Engine/Core/ControlCall.h"
#include "Engine/Widgets/PointerHandlers.h"

template <class T>
class Schema;
class Animator;

class UI_Button : public Component, public PointerDownHandler, public PointerUpHandler, public ListedControl {
public:
    /// isActive, OnButtonDown, OnButtonUp. The animator on the same object is taken at creation, if there is one.
    static void Describe(Schema<UI_Button>& schema);

    /// False while pressed releases the look without firing OnButtonUp.
    void SetActive(bool value);
    bool IsActive() const { return isActive; }
    bool IsPress() const { return isPress; }
    /// The pressed or released look, without an event.
    void SetDown();
    void SetUp();

    void OnPointerDown(const PointerData& pointer) override;
    void OnPointerUp(const PointerData& pointer) override;
    std::string ControlCallName() const override;
    bool ControlInteractable() const override { return isActive && IsLive(); }

private:
    void OnCreate() override;
    /// A button hidden under a finger never hears its lift: it shows released, without OnButtonUp, so that the
    /// next press works.
    void OnDisable() override;

    bool isActive = true;
    ControlCall OnButtonDown;
    ControlCall OnButtonUp;
    Ref<Animator> ani;
    bool isPress = false;
    int finger = -1;  // the one that pressed it
};
