#pragma once

#include "Engine/Core/ControlCall.h"
#include "Engine/Core/Event.h"
#include "Engine/Widgets/Selectable.h"

#include <vector>

class Graphic;
class ToggleGroup;

/// On or off, flipped by a tap. Its graphic (a check mark) is shown while it is on.
class Toggle : public Selectable, public PointerClickHandler {
public:
    /// isOn, graphic, group, onValueChanged, and those of Selectable.
    static void Describe(Schema<Toggle>& schema);

    bool IsOn() const { return isOn_; }
    /// Calls the handler and the listeners when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Event<bool>& Changed() { return changed_; }

    void OnPointerClick(const PointerData& pointer) override;
    std::string CallName() const override { return onValueChanged_.Name(); }

private:
    void OnCreate() override;
    void Show();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    ControlCall onValueChanged_;
    Event<bool> changed_;
};
