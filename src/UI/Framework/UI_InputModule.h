#pragma once

// The scene's screen input: the event system's pointer routing, with one question of the game's. Costs nothing.

#include "Engine/Core/Component.h"

class UI_InputModule : public Component {
public:
    /// Whether the pointer is over a widget that stops it; the mouse controls don't aim while it is.
    bool UI_IsFocused() const;
};
