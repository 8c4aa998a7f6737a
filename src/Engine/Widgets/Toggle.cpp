#include "Engine/Widgets/Toggle.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Graphic.h"

void ToggleGroup::Describe(Schema<ToggleGroup>& schema) {
    schema.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& toggle : toggles_) {
        if (toggle && toggle->IsOn()) return toggle;
    }
    return {};
}

void ToggleGroup::Join(Ref<Toggle> toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& known) { return !known; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
    const auto toggles = toggles_;
    for (const Ref<Toggle>& toggle : toggles) {
        if (toggle && toggle.Get() != &on && toggle->IsOn()) toggle->SetIsOn(false);
    }
}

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

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (on && group_) group_->TurnOthersOff(*this);
    Show();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    if (!onValueChanged_.Name().empty()) onValueChanged_();
    changed_.Raise(on);
}

void Toggle::OnPointerClick(const PointerData&) {
    if (!IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Show() {
    if (graphic_) graphic_->SetEnabled(isOn_);
}
