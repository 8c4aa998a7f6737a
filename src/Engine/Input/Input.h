#pragma once

// The keyboard, the mouse and touch fingers as of the start of the frame, pumped from SDL's queue once a frame in the
// input phase, from the first use of anything here on. A tap that goes down and up between two frames is seen over
// two frames: each key, button and finger changes at most once a frame, and later events wait for the next one. Losing
// the focus lifts everything, so nothing stays held. Main thread only.

#include "Engine/Core/Math.h"

#include <span>
#include <string>
#include <string_view>

/// The keys that anything listens to. They are read by what they mean (SDL's key codes), not by where they lie.
enum class Key {
    a,
    b,
    d,
    e,
    h,
    n,
    q,
    r,
    s,
    v,
    w,
    digit1,
    digit2,
    digit3,
    space,
    enter,
    escape,
    backspace,
    del,
    home,
    end,
    left,
    right,
    up,
    down,
    f2,
    f9,
    j,
    k,
    l,
    count
};

/// The mouse is finger 0. Fingers on a touch screen get small numbers too, which are used again after a lift.
struct PointerEvent {
    enum class Kind {
        down,
        move,  // also of a mouse whose button is not held
        up,
        cancel,  // a lift that must not count as a tap
    };

    Kind kind = Kind::move;
    int finger = 0;
    bool isMouse = false;
    Vector2 position;
};

struct Finger {
    int id = 0;
    Vector2 position;
};

/// What the player does, as of the start of this frame. Positions are pixels of Screen::Size from the bottom left.
namespace Input {

bool KeyHeld(Key key);
/// In this frame.
bool KeyPressed(Key key);
bool KeyReleased(Key key);
/// Pressed in this frame, or held long enough for the keyboard to repeat it.
bool KeyRepeated(Key key);
/// "Horizontal" or "Vertical": -1, 0 or 1, from WASD and the arrows. Throws std::invalid_argument for another name.
float Axis(std::string_view name);

/// Button 0 is the left mouse button, or the first finger (finger 0) on a touch screen; 1 is the right mouse button
/// and 2 the middle one. Other numbers are never held.
bool ButtonHeld(int button);
bool ButtonPressed(int button);
bool ButtonReleased(int button);
/// Where the mouse or that first finger is or last was.
Vector2 PointerPosition();

/// The fingers that are down or were lifted in this frame.
std::span<const Finger> Fingers();
/// In the order in which they happened. No finger goes both down and up within one frame.
std::span<const PointerEvent> PointerEvents();

/// Text that was typed or committed by an input method in this frame, as UTF-8.
const std::string& TypedText();
/// What an input method is still composing.
const std::string& Composition();
/// Calls up the input method or on-screen keyboard for a field at `area` (drawing pixels), which is where its
/// candidates show. Text is reported whether or not this was called.
void StartTextInput(Rect area);
void StopTextInput();

void SetCursorVisible(bool visible);

}  // namespace Input
