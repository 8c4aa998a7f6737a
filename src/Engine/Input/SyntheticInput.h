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
/// Another button of the mouse: 1 the right one, 2 the middle one (0, the left one, is Finger's with `asMouse`).
void MouseButton(int button, bool down, Vector2 windowPosition);
/// A key by SDL's name for it ("W", "Space", "Left"); false for a name SDL doesn't know.
bool Key(std::string_view sdlName, bool down);
/// Text as an input method commits it.
void Text(std::string_view utf8);
/// What an input method shows while the player is still composing; empty when that was given up.
void Composition(std::string_view utf8);
/// The window losing the input focus.
void FocusLost();
/// The window being minimised, or shown again.
void Minimised(bool minimised);
/// The player closing the window, which asks the application to quit.
void CloseWindow();

}  // namespace SyntheticInput
