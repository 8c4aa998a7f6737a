#pragma once

#include "Engine/Core/Math.h"

#include <string_view>

/// Puts events into the platform's queue as the devices would: what playtest and the journeys use, so that they can
/// do nothing a player couldn't. Positions are pixels of the window from its top left. They take effect in the input
/// phase of the next frame.
namespace SyntheticInput {

enum class Touch { down, move, up };

/// A finger on the touch screen; with `asMouse`, the mouse, whose left button is held between down and up.
void Finger(int id, Touch touch, Vector2 windowPosition, bool asMouse);
/// A key by SDL's name for it ("W", "Space", "Left"); false for a name SDL doesn't know.
bool Key(std::string_view sdlName, bool down);
/// Text as an input method commits it.
void Text(std::string_view utf8);
/// The window losing the input focus.
void FocusLost();
/// The player closing the window, which asks the application to quit.
void CloseWindow();

}  // namespace SyntheticInput
