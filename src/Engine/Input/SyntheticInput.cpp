/*
 * Builds SDL events by hand and pushes them into SDL's own queue, from which the input service
 * drains them like a device's. The public functions fill in an event for the focused window and
 * hand it to Push, which stamps the time. Mouse positions go from pixels to the window's points,
 * finger positions to fractions of the window. No state is kept between calls, so pairing a down
 * with its up is left to the caller.
 */
#include "Engine/Input/SyntheticInput.h"

#include "Engine/Input/InputSystem.h"
#include "Engine/Platform/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace SyntheticInput {

namespace {

// The touch device that synthetic fingers are on; real ones have the ids that SDL gives them.
constexpr SDL_TouchID kSyntheticTouch = 0x5e7f00d;
// What fits into SDL_TextInputEvent::text with its terminating zero.
constexpr size_t kTextChunk = sizeof(SDL_TextInputEvent::text) - 1;

/// False when SDL's queue is full or the event's kind is turned off.
bool Push(SDL_Event& event) {
    // Without the service, a first synthetic event would have nothing to drain it from the queue.
    InputSystem::Get();
    event.common.timestamp = SDL_GetTicks();
    // SDL copies the event, so callers may pass a local one; memory that the event points to stays
    // theirs unless this returns true.
    return SDL_PushEvent(&event) == 1;
}

// Falls back on the window under the mouse when none has the keyboard, and on 0 when there is
// neither; PixelsPerPoint then gives 1 and positions stay as they are.
Uint32 WindowId() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window) window = SDL_GetMouseFocus();
    return window ? SDL_GetWindowID(window) : 0;
}

void PushMouseButton(Uint8 button, bool down, Vector2 position) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = WindowId();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // The inverse of the scaling for dense screens: at 2 pixels to a point, pixel 300 becomes
    // point 150.
    const Vector2 points = position / InputSystem::PixelsPerPoint(event.button.windowID);
    event.button.x = static_cast<Sint32>(points.x);
    event.button.y = static_cast<Sint32>(points.y);
    Push(event);
}

void MouseMotion(Vector2 position) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = WindowId();
    const Vector2 points = position / InputSystem::PixelsPerPoint(event.motion.windowID);
    event.motion.x = static_cast<Sint32>(points.x);
    event.motion.y = static_cast<Sint32>(points.y);
    Push(event);
}

void PushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = WindowId();
    Push(event);
}

/// The longest start of `text`, at most `limit` bytes, that doesn't cut a UTF-8 character.
size_t WholeCharacters(std::string_view text, size_t limit) {
    // Past this check text[limit] exists, so the loop may look at the first byte that is left out.
    // With a limit of 31 and a three-byte character starting at byte 30, it steps back from 31 to
    // 30 and leaves the character whole for the next chunk.
    if (text.size() <= limit) return text.size();
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

}  // namespace

void Finger(int id, Touch touch, Vector2 windowPosition, bool asMouse) {
    if (asMouse) {
        // A player's mouse is where it is pressed before it is pressed.
        if (touch != Touch::up) MouseMotion(windowPosition);
        // A down is thus a motion and then a press, a move is a motion alone, and an up is a
        // release alone.
        if (touch != Touch::move) PushMouseButton(SDL_BUTTON_LEFT, touch == Touch::down, windowPosition);
        return;
    }
    const Vector2 window = Vector2(Screen::WindowSize());
    SDL_Event event{};
    event.type = touch == Touch::down ? SDL_FINGERDOWN : touch == Touch::move ? SDL_FINGERMOTION : SDL_FINGERUP;
    event.tfinger.touchId = kSyntheticTouch;
    event.tfinger.fingerId = id;
    // SDL gives touches as fractions of the window: x 960 in a window 1920 wide is 0.5. The lower
    // bound of 1 keeps a window without a size from dividing by zero.
    event.tfinger.x = windowPosition.x / std::max(window.x, 1.0f);
    event.tfinger.y = windowPosition.y / std::max(window.y, 1.0f);
    event.tfinger.pressure = touch == Touch::up ? 0.0f : 1.0f;
    event.tfinger.windowID = WindowId();
    Push(event);
}

void MouseButton(int button, bool down, Vector2 windowPosition) {
    // The index is the game's button number, which differs from SDL's order: 1 is the right button
    // here, while SDL counts the middle one second. Other numbers are ignored.
    constexpr Uint8 kSdlButtons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    if (button < 0 || button >= static_cast<int>(std::size(kSdlButtons))) return;
    PushMouseButton(kSdlButtons[button], down, windowPosition);
}

bool Key(std::string_view sdlName, bool down) {
    // SDL wants a terminating zero, which a string_view needn't have.
    const std::string name(sdlName);
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = WindowId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromName(name.c_str());
    Push(event);
    return true;
}

void Text(std::string_view utf8) {
    while (!utf8.empty()) {
        const size_t length = WholeCharacters(utf8, kTextChunk);
        if (length == 0) return;  // not UTF-8: a lone continuation byte longer than a chunk
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = WindowId();
        // The event was zeroed and a chunk is at most one byte less than the array, so the text
        // stays terminated.
        std::memcpy(event.text.text, utf8.data(), length);
        Push(event);
        utf8.remove_prefix(length);
    }
}

void Composition(std::string_view utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTEDITING_EXT;
    event.editExt.windowID = WindowId();
    // The pump frees it, as it does SDL's own.
    event.editExt.text = static_cast<char*>(SDL_malloc(utf8.size() + 1));
    std::memcpy(event.editExt.text, utf8.data(), utf8.size());
    event.editExt.text[utf8.size()] = 0;
    event.editExt.length = static_cast<Sint32>(utf8.size());
    // A queued event hands the buffer over to the pump; one that was refused never gets there, so
    // it is freed here.
    if (!Push(event)) SDL_free(event.editExt.text);
}

void FocusLost() {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}

void Minimised(bool minimised) {
    PushWindowEvent(minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

void CloseWindow() {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

}  // namespace SyntheticInput
