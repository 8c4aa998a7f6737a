/*
 * Collects SDL's events in the input phase and turns them into state that holds until the next
 * one. The last frame's changes are cleared, SDL's queue is moved into waiting_, and events are
 * handled in order until one is refused; it and those behind it stay for the next frame. Losing
 * the focus, being hidden or going to the background lifts every key, button and finger in one
 * step.
 */
#include "Engine/Input/InputSystem.h"

#include "Engine/Core/Log.h"

#include <SDL.h>

#include <algorithm>

namespace {

// Enough for any burst between two frames; what is left stays in SDL's queue for the next one.
constexpr int kEventsPerPeep = 256;

}  // namespace

InputSystem::InputSystem() {
    // Long compositions arrive whole rather than cut at 32 bytes.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // started_ also decides whether the phases do anything and whether the destructor has a start
    // to balance.
    started_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (!started_) Log::Error("Input: SDL's events could not start: {}", SDL_GetError());
}

InputSystem::~InputSystem() {
    if (!started_) return;
    // What this runtime left unread must not reach the next one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The flush does not reach events already taken out of SDL's queue, so the text that they own
    // is freed here.
    for (SDL_Event& event : waiting_) {
        if (event.type == SDL_TEXTEDITING_EXT) SDL_free(event.editExt.text);
        if (event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) SDL_free(event.drop.file);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void InputSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::input || !started_) return;
    BeginFrame();
    Pump();
    // Lifted fingers follow the held ones, so a reader still sees them in the frame of the lift.
    fingers_ = held_;
    fingers_.insert(fingers_.end(), lifted_.begin(), lifted_.end());
}

InputSystem::KeyState InputSystem::Button(int button) const {
    return button >= 0 && button < kButtonCount ? buttons_[static_cast<size_t>(button)] : KeyState{};
}

void InputSystem::BeginFrame() {
    // Only held carries over. Clearing pressed and released is also what allows the next change.
    for (KeyState& key : keys_) key = {key.held};
    for (KeyState& button : buttons_) button = {button.held};
    lifted_.clear();
    changedFingers_.clear();
    pointerEvents_.clear();
    // composition_ is left alone, as a composition lasts over frames until it is edited, committed
    // or cut off by a lift.
    typed_.clear();
}

void InputSystem::Pump() {
    SDL_PumpEvents();
    // Reads until SDL has no more: 600 events come as 256, 256 and 88, and the next read ends the
    // loop.
    for (;;) {
        SDL_Event batch[kEventsPerPeep];
        const int count = SDL_PeepEvents(batch, kEventsPerPeep, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0) break;
        waiting_.insert(waiting_.end(), batch, batch + count);
    }
    size_t handled = 0;
    while (handled < waiting_.size() && Handle(waiting_[handled])) ++handled;
    // After A down, A up, B down in one frame, only the first is erased. A up was refused, and B
    // down waits behind it so that the order is kept.
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(handled));
}

bool InputSystem::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // The flag waits for the lift to succeed; a refused event comes back next frame and
            // runs through here again.
            if (!LiftEverything()) return false;
            appInBackground_ = true;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            appInBackground_ = false;
            return true;
        case SDL_WINDOWEVENT:
            return HandleWindow(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return HandleKey(event);
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_TEXTEDITING_EXT:
            HandleText(event);
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return HandleMouse(event);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleTouch(event);
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            SDL_free(event.drop.file);  // nothing takes dropped files, but their names are ours to free
            return true;
        default:
            return true;
    }
}

bool InputSystem::HandleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quitRequested_ = true;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return LiftEverything();
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (!LiftEverything()) return false;
            minimised_ = true;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            return true;
        default:
            return true;
    }
}

// Everything is checked before anything is changed, so a refusal leaves nothing half lifted. It
// refuses while something held went down in this same frame, so that the press is seen before the
// release.
bool InputSystem::LiftEverything() {
    const auto changed = [](const KeyState& state) { return state.pressed || state.released; };
    const auto heldAndChanged = [&](const KeyState& state) { return state.held && changed(state); };
    if (std::any_of(keys_.begin(), keys_.end(), heldAndChanged)) return false;
    if (std::any_of(buttons_.begin(), buttons_.end(), heldAndChanged)) return false;
    for (const Finger& finger : held_) {
        if (ChangedThisFrame(finger.id)) return false;
    }
    for (KeyState& key : keys_) {
        if (key.held) key = {.released = true};
    }
    // A copy, because FingerUp erases from held_.
    const std::vector<Finger> held = held_;
    for (const Finger& finger : held) {
        FingerUp(finger.id, mouseHeld_ && finger.id == 0, finger.position, PointerEvent::Kind::cancel);
    }
    // Button 0 went up with finger 0 above, so this is for the others; those already up stay as
    // they are.
    for (int button = 0; button < kButtonCount; ++button) SetButton(button, false);
    touches_.clear();
    composition_.clear();
    return true;
}
