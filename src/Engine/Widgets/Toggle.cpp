/*
 * Flips between on and off, shows the state through its graphic, and has its group turn the others
 * off when it goes on.
 */
#include "Engine/Widgets/Toggle.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Graphic.h"
#include "Engine/Widgets/ToggleGroup.h"

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Include<Selectable>();
    schema.Field("isOn", &Toggle::isOn_);
    schema.Field("graphic", &Toggle::graphic_);
    schema.Field("group", &Toggle::group_);
    schema.Field("onValueChanged", &Toggle::onValueChanged_);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    if (group_) {
        group_->Join(this);
        if (isOn_) group_->TurnOthersOff(*this);
    }
    Show();
}

// Silent for this toggle only: others that the group turns off do notify.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (on && group_) group_->TurnOthersOff(*this);
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // The group's other toggles go off and notify before this one does.
    SetIsOnWithoutNotify(on);
    if (!onValueChanged_.Name().empty()) onValueChanged_();
    changed_.Raise(on);
}

void Toggle::OnPointerClick(const PointerData&) {
    if (!IsInteractable()) return;
    // A tap can't leave the group with none on unless the group allows it.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Show() {
    if (graphic_) graphic_->SetEnabled(isOn_);
}
