/*
 * Turns mouse and touch events into numbered fingers with positions in drawing pixels. Converted
 * positions go through FingerDown, FingerMove and FingerUp, which keep the held fingers, button 0,
 * the pointer and the frame's event list in step. False means that the finger or button has
 * already changed in this frame: nothing was altered, and the event has to be offered again. The
 * mouse and a touch can both be finger 0, and mouseHeld_ tells which of them holds it.
 */
#include "Engine/Input/InputSystem.h"

#include "Engine/Platform/Screen.h"

#include <SDL.h>

#include <algorithm>

namespace {

/// From pixels of the window, from its top left, to pixels of the drawing, from its bottom left. The picture may be
/// letterboxed inside the window: positions outside it lie outside the drawing.
Vector2 ToDrawing(Vector2 window) {
    const Rect area = Screen::PictureArea();
    // Without a picture there is nothing to scale by, and the division below would be by zero.
    if (area.size.x <= 0 || area.size.y <= 0) return window;
    // For a 1600 x 900 picture at (160, 90) in a 1920 x 1080 window and a drawing of 800 x 450,
    // the window's centre (960, 540) becomes (800, 450) within the picture and (400, 225) in the
    // drawing.
    const Vector2 fromBottomLeft{window.x, static_cast<float>(Screen::WindowSize().y) - window.y};
    return (fromBottomLeft - area.min) * Vector2(Screen::Size()) / area.size;
}

Vector2 MouseToDrawing(Uint32 windowId, Sint32 x, Sint32 y) {
    return ToDrawing(Vector2(static_cast<float>(x), static_cast<float>(y)) * InputSystem::PixelsPerPoint(windowId));
}

/// Finger positions come as parts of the window's size.
Vector2 TouchToDrawing(float x, float y) {
    return ToDrawing(Vector2(x, y) * Vector2(Screen::WindowSize()));
}

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Is 2 where a window 1280 points wide is drawn with 2560 pixels. An unknown window or an empty
// size gives 1, so callers may divide by the result.
Vector2 InputSystem::PixelsPerPoint(uint32_t windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) return Vector2(1);
    int points[2] = {};
    int pixels[2] = {};
    SDL_GetWindowSize(window, &points[0], &points[1]);
    SDL_GL_GetDrawableSize(window, &pixels[0], &pixels[1]);
    if (points[0] <= 0 || points[1] <= 0 || pixels[0] <= 0 || pixels[1] <= 0) return Vector2(1);
    return Vector2(pixels[0], pixels[1]) / Vector2(points[0], points[1]);
}

bool InputSystem::HandleMouse(const SDL_Event& event) {
    // SDL also reports touches as a mouse; those are handled as fingers.
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
        return FingerMove(0, true, MouseToDrawing(event.motion.windowID, event.motion.x, event.motion.y));
    }
    if (event.button.which == SDL_TOUCH_MOUSEID) return true;
    const int button = ButtonIndex(event.button.button);
    const Vector2 position = MouseToDrawing(event.button.windowID, event.button.x, event.button.y);
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // The right and middle buttons change their own state and the pointer but make no finger and
    // no pointer event. Further buttons, at -1, only move the pointer.
    if (button != 0) {
        if (button > 0 && !SetButton(button, down)) return false;
        pointer_ = position;
        return true;
    }
    return down ? FingerDown(0, true, position) : FingerUp(0, true, position, PointerEvent::Kind::up);
}

bool InputSystem::HandleTouch(const SDL_Event& event) {
    const auto& finger = event.tfinger;
    // Where SDL also reports the mouse as a finger, that finger is the mouse's already.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return true;
    const auto known = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& touch) {
        return touch.device == finger.touchId && touch.finger == finger.fingerId;
    });
    const Vector2 position = TouchToDrawing(finger.x, finger.y);
    if (event.type == SDL_FINGERDOWN) {
        if (known != touches_.end()) return true;
        const int id = FreeFingerId();
        // The touch is recorded only once its finger is accepted. Recorded earlier, a refused down
        // would be taken for a known touch when it is offered again, and be lost.
        if (!FingerDown(id, false, position)) return false;
        touches_.push_back({finger.touchId, finger.fingerId, id});
        return true;
    }
    // A touch that LiftEverything has forgotten may still lie on the screen; it is ignored until
    // it goes down anew.
    if (known == touches_.end()) return true;
    if (event.type == SDL_FINGERMOTION) return FingerMove(known->id, false, position);
    if (!FingerUp(known->id, false, position, PointerEvent::Kind::up)) return false;
    touches_.erase(known);
    return true;
}

bool InputSystem::FingerDown(int id, bool isMouse, Vector2 position) {
    if (FindHeld(id)) return true;  // the mouse while touch finger 0 is down: one of them is enough
    // The order matters: SetButton alters state, so it runs only when the finger itself is free to
    // change.
    if (ChangedThisFrame(id) || (id == 0 && !SetButton(0, true))) return false;
    held_.push_back({id, position});
    changedFingers_.push_back(id);
    if (isMouse) mouseHeld_ = true;
    if (id == 0) pointer_ = position;
    pointerEvents_.push_back({PointerEvent::Kind::down, id, isMouse, position});
    return true;
}

bool InputSystem::FingerMove(int id, bool isMouse, Vector2 position) {
    if (Finger* finger = FindHeld(id)) {
        // Only the source that holds the finger may move it: the mouse is ignored while a touch
        // has finger 0, and the other way round.
        if (isMouse != (mouseHeld_ && id == 0)) return true;
        finger->position = position;
    } else if (!isMouse) {
        // A touch that is not held cannot move, but a mouse can hover, so it goes on to report the
        // move.
        return true;
    }
    if (id == 0) pointer_ = position;
    pointerEvents_.push_back({PointerEvent::Kind::move, id, isMouse, position});
    return true;
}

bool InputSystem::FingerUp(int id, bool isMouse, Vector2 position, PointerEvent::Kind kind) {
    Finger* finger = FindHeld(id);
    if (!finger || isMouse != (mouseHeld_ && id == 0)) return true;
    if (ChangedThisFrame(id)) return false;
    if (id == 0) {
        // The result needs no test: button 0 changes together with finger 0, which has not changed
        // in this frame.
        SetButton(0, false);
        pointer_ = position;
    }
    if (isMouse) mouseHeld_ = false;
    finger->position = position;
    // Copied with its last position before the erase, which makes the pointer invalid.
    lifted_.push_back(*finger);
    held_.erase(held_.begin() + (finger - held_.data()));
    changedFingers_.push_back(id);
    pointerEvents_.push_back({kind, id, isMouse, position});
    return true;
}

bool InputSystem::SetButton(int button, bool down) {
    KeyState& state = buttons_[static_cast<size_t>(button)];
    if (state.held == down) return true;
    if (state.pressed || state.released) return false;
    state = {.held = down, .pressed = down, .released = !down};
    return true;
}

Finger* InputSystem::FindHeld(int id) {
    const auto found = std::find_if(held_.begin(), held_.end(), [&](const Finger& finger) { return finger.id == id; });
    return found == held_.end() ? nullptr : &*found;
}

// Gives the lowest number that is neither held nor changed in this frame. With 0 and 1 held and 0
// just lifted, a new touch gets 2; a frame later it would get 0. This keeps a finger from going up
// and down again within one frame.
int InputSystem::FreeFingerId() const {
    int id = 0;
    const auto taken = [&](int candidate) {
        return ChangedThisFrame(candidate) ||
               std::any_of(held_.begin(), held_.end(), [&](const Finger& finger) { return finger.id == candidate; });
    };
    while (taken(id)) ++id;
    return id;
}

bool InputSystem::ChangedThisFrame(int fingerId) const {
    return std::find(changedFingers_.begin(), changedFingers_.end(), fingerId) != changedFingers_.end();
}
