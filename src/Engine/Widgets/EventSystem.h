#pragma once

// Routes the fingers and the mouse to the widgets, and keeps the selected control. Each pointer event goes to the
// frontmost raycast target under it, across the canvases from the highest sort order down; finding it walks every
// live widget of every canvas once, so a frame with many events on a large screen pays that walk per event. It also
// lays out the canvases in the layout phase.

#include "Engine/Core/Runtime.h"
#include "Engine/Widgets/PointerHandlers.h"

#include <unordered_map>
#include <vector>

class Canvas;
struct PointerEvent;

class EventSystem : public FrameSystem {
public:
    static EventSystem& Current() { return Runtime::Service<EventSystem>(); }

    /// The control that was pressed last, or that code selected; empty for none.
    Ref<Object> SelectedControl() const { return selected_; }
    /// Tells the controls that lose and gain the selection.
    void SetSelected(Ref<Object> control);
    /// The raycast target under the mouse, or under the finger that moved last while it is down; empty for none.
    Ref<Object> FocusObject() const { return focus_; }
    bool IsPointerOverWidget() const { return static_cast<bool>(focus_); }

    /// The frontmost raycast target at a point of the screen, from the bottom left in pixels.
    Ref<Object> Raycast(Vector2 screenPoint) const;

    /// Handles one event as the pointers phase does, for tests that place fingers directly.
    void Handle(const PointerEvent& event);

    /// The canvases that are live, lowest sort order first, then in the order they went live.
    std::vector<Canvas*> Canvases() const;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void OnPhase(FramePhase phase) override;

    /// Moves of less than this many pixels from the press are not yet a drag.
    static constexpr float kDragThreshold = 8;

private:
    struct FingerState {
        bool down = false;
        bool dragging = false;
        Vector2 position;
        Vector2 pressPosition;
        Ref<Object> pressTarget;  // took the down, and gets the up
        Ref<Object> clickTarget;
        Ref<Object> dragTarget;
        Ref<Object> pressedOver;
        std::vector<Ref<Object>> entered;  // deepest first
    };

    void Hover(FingerState& finger, const PointerData& data, Ref<Object> over);
    void Press(FingerState& finger, PointerData& data);
    void Lift(FingerState& finger, PointerData& data, bool cancelled);
    void LayOut();

    std::unordered_map<int, FingerState> fingers_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<Object> selected_;
    Ref<Object> focus_;
};
