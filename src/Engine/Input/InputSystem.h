#pragma once

// The runtime's input service behind the Input functions: it drains SDL's event queue in the input phase and keeps
// what the frame's readers see. It pumps only once something has used it, so whatever asks about the player (Input,
// SyntheticInput, Device) makes it first. Main thread only.

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

class InputSystem final : public FrameSystem {
public:
    static constexpr int kButtonCount = 3;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The runtime's one, made on first use.
    static InputSystem& Get() { return Runtime::Service<InputSystem>(); }

    void OnPhase(FramePhase phase) override;

    /// SDL gives the mouse in the window's points, which on a dense screen are several of its pixels each; 1 for a
    /// window that doesn't exist.
    static Vector2 PixelsPerPoint(uint32_t windowId);

    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        bool repeated = false;
    };
    const KeyState& Keys(Key key) const { return keys_[static_cast<size_t>(key)]; }
    /// Empty state for a button that doesn't exist.
    KeyState Button(int button) const;
    Vector2 PointerPosition() const { return pointer_; }
    const std::vector<Finger>& Fingers() const { return fingers_; }
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }
    const std::string& TypedText() const { return typed_; }
    const std::string& Composition() const { return composition_; }

    /// The player closed the window or otherwise asked the application to end.
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    /// The window is minimised or hidden, or the application was sent to the background.
    bool InBackground() const { return minimised_ || appInBackground_; }

private:
    /// A touch screen's finger, under the small id that the game sees.
    struct Touch {
        int64_t device = 0;
        int64_t finger = 0;
        int id = 0;
    };

    void BeginFrame();
    void Pump();
    /// False when the event would change something a second time in this frame: it then waits for the next one.
    bool Handle(const SDL_Event& event);

    // Keys (InputSystem.Keys.cpp)
    bool HandleKey(const SDL_Event& event);
    void HandleText(const SDL_Event& event);

    // Fingers and the mouse (InputSystem.Pointers.cpp)
    bool HandleMouse(const SDL_Event& event);
    bool HandleTouch(const SDL_Event& event);
    bool FingerDown(int id, bool isMouse, Vector2 position);
    bool FingerMove(int id, bool isMouse, Vector2 position);
    bool FingerUp(int id, bool isMouse, Vector2 position, PointerEvent::Kind kind);
    bool SetButton(int button, bool down);
    Finger* FindHeld(int id);
    /// The smallest that is neither held nor was lifted in this frame.
    int FreeFingerId() const;
    bool ChangedThisFrame(int fingerId) const;

    // The window (InputSystem.cpp)
    bool HandleWindow(const SDL_Event& event);
    /// Lifts every key, button and finger; false, changing nothing, while one of them changed in this frame.
    bool LiftEverything();

    std::array<KeyState, static_cast<size_t>(Key::count)> keys_{};
    std::array<KeyState, kButtonCount> buttons_{};
    std::vector<Finger> held_;  // in the order they went down
    std::vector<Finger> lifted_;
    std::vector<Finger> fingers_;  // held_ and then lifted_, as the frame's readers see them
    std::vector<Touch> touches_;
    std::vector<int> changedFingers_;
    std::vector<PointerEvent> pointerEvents_;
    bool mouseHeld_ = false;  // the mouse's left button, which is finger 0
    Vector2 pointer_;
    std::string typed_;
    std::string composition_;
    std::vector<SDL_Event> waiting_;  // events that were taken from SDL's queue but belong to a later frame
    bool quitRequested_ = false;
    bool minimised_ = false;
    bool appInBackground_ = false;
    bool started_ = false;
};
