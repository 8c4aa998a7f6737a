#pragma once

#include "Engine/Core/Component.h"

#include <vector>

template <class T>
class Schema;
class Toggle;

/// Keeps at most one of its toggles on; unless switching off is allowed, a tap on the one that is on leaves it on.
class ToggleGroup : public Component {
public:
    /// allowSwitchOff.
    static void Describe(Schema<ToggleGroup>& schema);

    bool allowSwitchOff = false;

    /// The first toggle that is on; empty for none.
    Ref<Toggle> ActiveToggle() const;

private:
    friend class Toggle;
    void Join(Ref<Toggle> toggle);
    void TurnOthersOff(const Toggle& on);

    std::vector<Ref<Toggle>> toggles_;
};
