/*
 * Applies SDL's key and text events to the state of the frame. A key changes at most once a frame;
 * a second change is refused with false, which leaves the event waiting for the next frame. Text
 * is never refused, and several pieces in one frame are joined.
 */
#include "Engine/Input/InputSystem.h"

#include <SDL.h>

#include <optional>
#include <utility>

namespace {

// Several codes may lead to one Key, as the number row and the keypad do. They share one state, so
// letting go of either lifts the key.
constexpr std::pair<SDL_Keycode, Key> kKeyCodes[] = {
    {SDLK_a, Key::a},           {SDLK_b, Key::b},
    {SDLK_d, Key::d},           {SDLK_e, Key::e},
    {SDLK_h, Key::h},           {SDLK_n, Key::n},
    {SDLK_q, Key::q},           {SDLK_r, Key::r},
    {SDLK_s, Key::s},           {SDLK_v, Key::v},
    {SDLK_w, Key::w},           {SDLK_1, Key::digit1},
    {SDLK_2, Key::digit2},      {SDLK_3, Key::digit3},
    {SDLK_KP_1, Key::digit1},   {SDLK_KP_2, Key::digit2},
    {SDLK_KP_3, Key::digit3},   {SDLK_SPACE, Key::space},
    {SDLK_RETURN, Key::enter},  {SDLK_KP_ENTER, Key::enter},
    {SDLK_ESCAPE, Key::escape}, {SDLK_BACKSPACE, Key::backspace},
    {SDLK_DELETE, Key::del},    {SDLK_HOME, Key::home},
    {SDLK_END, Key::end},       {SDLK_LEFT, Key::left},
    {SDLK_RIGHT, Key::right},   {SDLK_UP, Key::up},
    {SDLK_DOWN, Key::down},     {SDLK_F2, Key::f2},
    {SDLK_F9, Key::f9},         {SDLK_j, Key::j},
    {SDLK_k, Key::k},           {SDLK_l, Key::l},
};

std::optional<Key> KeyOf(SDL_Keycode code) {
    for (const auto& [sdl, key] : kKeyCodes) {
        if (sdl == code) return key;
    }
    return std::nullopt;
}

}  // namespace

bool InputSystem::HandleKey(const SDL_Event& event) {
    const std::optional<Key> key = KeyOf(event.key.keysym.sym);
    // Keys without an entry count as handled, since a refusal would hold up the events behind
    // them.
    if (!key) return true;
    KeyState& state = keys_[static_cast<size_t>(*key)];
    const bool down = event.type == SDL_KEYDOWN;
    if (down && event.key.repeat) {
        // A key that focus loss lifted keeps repeating in SDL until it is let go: it stays lifted here.
        if (state.held) state.repeated = true;
        return true;
    }
    if (down == state.held) return true;
    // For a tap within one frame, the down sets pressed and the up is refused here; the next frame
    // clears pressed and takes the up.
    if (state.pressed || state.released) return false;
    state.held = down;
    state.pressed = down;
    state.repeated = down;
    state.released = !down;
    return true;
}

void InputSystem::HandleText(const SDL_Event& event) {
    switch (event.type) {
        case SDL_TEXTINPUT:
            typed_ += event.text.text;
            composition_.clear();
            break;
        case SDL_TEXTEDITING:
            composition_ = event.edit.text;
            break;
        // The extended event owns its text on the heap, so it is freed once composition_ has a
        // copy.
        case SDL_TEXTEDITING_EXT:
            composition_ = event.editExt.text ? event.editExt.text : "";
            SDL_free(event.editExt.text);
            break;
        default:
            break;
    }
}
