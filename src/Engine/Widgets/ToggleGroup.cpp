/*
 * Holds the toggles that joined and turns off all but the one just switched on.
 */
#include "Engine/Widgets/ToggleGroup.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Toggle.h"

#include <algorithm>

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
    // Toggles that are gone are dropped here, at the next join.
    std::erase_if(toggles_, [](const Ref<Toggle>& known) { return !known; });
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::TurnOthersOff(const Toggle& on) {
    // Loops over a copy, since SetIsOn runs handlers and listeners, which could make another
    // toggle join and change the list.
    const auto toggles = toggles_;
    for (const Ref<Toggle>& toggle : toggles) {
        if (toggle && toggle.Get() != &on && toggle->IsOn()) toggle->SetIsOn(false);
    }
}
