/*
 * Offers the input state as free functions. The queries read the one InputSystem, which changes
 * only in its own phase, while text input and the cursor go straight to SDL. The code here adds
 * the two axes and the conversion of a text field's area from drawing pixels to window points.
 */
#include "Engine/Input/Input.h"

#include "Engine/Input/InputSystem.h"
#include "Engine/Platform/Screen.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Input {

namespace {

float Held(Key key) {
    return InputSystem::Get().Keys(key).held ? 1.0f : 0.0f;
}

// Each side takes the larger of its letter and its arrow, so D and right together still give 1,
// and opposite sides held together give 0.
float Direction(Key negative, Key negativeArrow, Key positive, Key positiveArrow) {
    const float plus = std::max(Held(positive), Held(positiveArrow));
    const float minus = std::max(Held(negative), Held(negativeArrow));
    return plus - minus;
}

}  // namespace

bool KeyHeld(Key key) {
    return InputSystem::Get().Keys(key).held;
}

bool KeyPressed(Key key) {
    return InputSystem::Get().Keys(key).pressed;
}

bool KeyReleased(Key key) {
    return InputSystem::Get().Keys(key).released;
}

bool KeyRepeated(Key key) {
    return InputSystem::Get().Keys(key).repeated;
}

float Axis(std::string_view name) {
    if (name == "Horizontal") return Direction(Key::a, Key::left, Key::d, Key::right);
    if (name == "Vertical") return Direction(Key::s, Key::down, Key::w, Key::up);
    throw std::invalid_argument("no input axis is called \"" + std::string(name) + "\"");
}

bool ButtonHeld(int button) {
    return InputSystem::Get().Button(button).held;
}

bool ButtonPressed(int button) {
    return InputSystem::Get().Button(button).pressed;
}

bool ButtonReleased(int button) {
    return InputSystem::Get().Button(button).released;
}

Vector2 PointerPosition() {
    return InputSystem::Get().PointerPosition();
}

std::span<const Finger> Fingers() {
    return InputSystem::Get().Fingers();
}

std::span<const PointerEvent> PointerEvents() {
    return InputSystem::Get().PointerEvents();
}

const std::string& TypedText() {
    return InputSystem::Get().TypedText();
}

const std::string& Composition() {
    return InputSystem::Get().Composition();
}

void StartTextInput(Rect area) {
    // The result is not needed: the call makes sure that the input system is there to collect the
    // text.
    InputSystem::Get();
    // SDL wants the field in the window's points from the top left.
    const Rect picture = Screen::PictureArea();
    const Vector2 scale = picture.size / Vector2(Screen::Size());
    const Vector2 size = area.size * scale;
    Vector2 topLeft = picture.min + area.min * scale;
    // Flips the lower edge into a top edge: in a window 1080 high, an area 40 high whose bottom is
    // at 100 starts 1080 - 100 - 40 = 940 from the top.
    topLeft.y = static_cast<float>(Screen::WindowSize().y) - topLeft.y - size.y;
    SDL_Window* window = SDL_GetKeyboardFocus();
    // At 2 pixels per point that 940 becomes 470. With no focused window, id 0 finds none and the
    // factor is 1.
    const Vector2 perPoint = InputSystem::PixelsPerPoint(window ? SDL_GetWindowID(window) : 0);
    const Vector2Int min(topLeft / perPoint);
    const Vector2Int extent(size / perPoint);
    SDL_Rect rect{min.x, min.y, extent.x, extent.y};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

void StopTextInput() {
    SDL_StopTextInput();
}

void SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace Input
