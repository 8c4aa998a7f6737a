#pragma once

// A hit test of the pointer against its own object, for the aim-cancel area: asked by the controls, it costs a walk
// of the live widgets per finger on the screen.

#include "Engine/Core/Component.h"

class UI_TouchOn : public Component {
public:
    /// Whether a finger (or the held mouse) that is down or was lifted in this frame is over this object (or a part of
    /// it) with nothing in front. The object needs a raycast target.
    bool IsOn() const;
};
