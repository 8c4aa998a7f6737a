/*
 * Turns pointer events into handler calls and runs the layout of each canvas. Handle finds the
 * object under the pointer with Raycast, then passes the finger's state through Hover, Press and
 * Lift, which choose targets with FindUp and call them with Send. A press fixes the targets for
 * the up, click and drag, and they last until the lift. Handlers may change widgets or the
 * selection while they run, so targets are held as Refs and tested again before use.
 */
#include "Engine/Widgets/EventSystem.h"

#include "Engine/Core/Faults.h"
#include "Engine/Input/Input.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/Graphic.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/LayoutGroup.h"
#include "Engine/Widgets/Selectable.h"
#include "Engine/Widgets/WidgetTree.h"

#include <algorithm>

namespace {

/// The texts and groups of a canvas, parents first. An inactive subtree is passed over whole: nothing in it is live,
/// and pools of hidden widgets would otherwise cost every frame.
struct LayoutWork {
    // Refs, because ApplyFit and Arrange run while these lists are in use; LayOut tests each entry
    // again at its turn.
    std::vector<Ref<Label>> labels;
    std::vector<Ref<LayoutGroup>> groups;
};

void CollectLayoutWork(const Object& object, LayoutWork& work) {
    if (!object.IsActiveInScene()) return;
    for (const auto& component : object.Components()) {
        if (auto* label = dynamic_cast<Label*>(component.get())) work.labels.emplace_back(label);
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get())) work.groups.emplace_back(group);
    }
    for (const auto& child : object.Children()) CollectLayoutWork(*child, work);
}

/// The live components of an object that are an H, taken before any of them is called.
template <class H>
std::vector<Ref<Component>> HandlersOn(const Object& object) {
    std::vector<Ref<Component>> found;
    for (const auto& component : object.Components()) {
        if (component->IsLive() && dynamic_cast<H*>(component.get())) found.emplace_back(component.get());
    }
    return found;
}

/// The nearest object from `from` up that has a live H.
template <class H>
Ref<Object> FindUp(Ref<Object> from) {
    for (Object* at = from.Get(); at; at = at->Parent().Get()) {
        if (!HandlersOn<H>(*at).empty()) return at;
    }
    return {};
}

// Calls the handlers on this one object and doesn't climb to its parents; callers do that with
// FindUp. The list is taken first, so a handler may add or remove components during the loop, and
// one that has gone by its turn is skipped. Each call has its own Faults::Contain.
template <class H, class Call>
void Send(Ref<Object> target, Call call) {
    if (!target) return;
    for (const Ref<Component>& component : HandlersOn<H>(*target)) {
        if (!component) continue;
        Faults::Contain(component.Get(), [&] { call(*dynamic_cast<H*>(component.Get())); });
    }
}

bool HitBy(const WidgetVisit& visit, Vector2 point) {
    const Graphic* graphic = visit.object.GetComponent<Graphic>().Get();
    if (!graphic || !graphic->raycastTarget || !graphic->IsLive()) return false;
    // The clip is in screen space, so it is tested before the point is mapped into the widget's
    // own space. A transform that gives no local point counts as a miss.
    if (visit.clip && !visit.clip->Contains(point)) return false;
    const std::optional<Vector2> local = visit.toScreen.Unapply(point);
    return local && visit.rect.Contains(*local);
}

}  // namespace

void EventSystem::SetSelected(Ref<Object> control) {
    if (control == selected_) return;
    const Ref<Object> before = selected_;
    // Stored before the calls, so OnDeselect already sees the new selection.
    selected_ = control;
    if (before) Send<Selectable>(before, [](Selectable& s) { s.OnDeselect(); });
    // OnDeselect may itself call SetSelected. The inner call then wins, and this test keeps a
    // control that is no longer selected from getting OnSelect.
    if (control && selected_ == control) Send<Selectable>(control, [](Selectable& s) { s.OnSelect(); });
}

Ref<Object> EventSystem::Raycast(Vector2 screenPoint) const {
    const std::vector<Canvas*> canvases = Canvases();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        Ref<Object> hit;
        WidgetTree::Walk(**canvas, [&](const WidgetVisit& visit) {
            // The walk goes back to front, so a later hit replaces an earlier one and the last is
            // the frontmost. The walk can't stop at the first hit.
            if (HitBy(visit, screenPoint)) hit = &visit.object;
        });
        if (hit) return hit;
    }
    return {};
}

std::vector<Canvas*> EventSystem::Canvases() const {
    std::vector<Canvas*> live;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (canvas) live.push_back(canvas.Get());
    }
    // Canvases added with sort orders 1, 0, 1 come out as second, first, third.
    std::stable_sort(live.begin(), live.end(), [](Canvas* a, Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return live;
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // Entries whose canvas is gone are dropped here too, so the list doesn't collect empty Refs.
    std::erase_if(canvases_, [](const Ref<Canvas>& known) { return !known; });
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end()) {
        canvases_.emplace_back(canvas);
    }
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& known) { return !known || known.Get() == &canvas; });
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::pointers) {
        for (const PointerEvent& event : Input::PointerEvents()) Handle(event);
    } else if (phase == FramePhase::layout) {
        LayOut();
    }
}

void EventSystem::Handle(const PointerEvent& event) {
    FingerState& finger = fingers_[event.finger];
    PointerData data;
    data.finger = event.finger;
    data.isMouse = event.isMouse;
    data.position = event.position;
    // A finger that isn't down has no earlier position to measure from: a new touch at (300, 200)
    // would otherwise report a move of (300, 200). The mouse also moves while up, so it keeps its
    // delta.
    data.delta = finger.down || event.isMouse ? event.position - finger.position : Vector2(0);
    data.pressPosition = finger.pressPosition;
    data.over = Raycast(event.position);
    data.pressed = finger.pressedOver;
    switch (event.kind) {
        case PointerEvent::Kind::down:
            // A down without an up before it ends the old press as cancelled: its target gets the
            // up but no click. This must come before Press overwrites the targets.
            if (finger.down) Lift(finger, data, true);
            Hover(finger, data, data.over);
            Press(finger, data);
            break;
        case PointerEvent::Kind::move:
            Hover(finger, data, data.over);
            // After a press at (100, 100), a move to (105, 105) is 7.1 pixels and no drag; (106,
            // 106) is 8.5 and starts one. Once started, the drag goes on even when the finger
            // comes back within the threshold.
            if (finger.down && finger.dragTarget &&
                (finger.dragging || Distance(event.position, finger.pressPosition) >= kDragThreshold)) {
                finger.dragging = true;
                Send<DragHandler>(finger.dragTarget, [&](DragHandler& h) { h.OnDrag(data); });
            }
            break;
        case PointerEvent::Kind::up:
        case PointerEvent::Kind::cancel:
            Lift(finger, data, event.kind == PointerEvent::Kind::cancel);
            // A lifted touch is over nothing, so what it had entered gets its exit. The mouse
            // stays where it is and keeps its hover.
            if (!event.isMouse) Hover(finger, data, {});
            break;
    }
    // Stored only now, since the delta above needs the previous position.
    finger.position = event.position;
    const bool present = event.isMouse || finger.down;
    focus_ = present ? data.over : Ref<Object>();
    // Erased last, because `finger` refers into the map.
    if (!present) fingers_.erase(event.finger);
}

// Compares the old and new chains from the hit object up to its root. Going from A/B/C to A/B/D, C
// gets an exit and D an enter, while A and B hear nothing. Exits run from the deepest up, enters
// from the outermost down.
void EventSystem::Hover(FingerState& finger, const PointerData& data, Ref<Object> over) {
    std::vector<Ref<Object>> chain;
    for (Object* at = over.Get(); at; at = at->Parent().Get()) chain.emplace_back(at);
    const auto contains = [](const std::vector<Ref<Object>>& list, const Ref<Object>& object) {
        return std::find(list.begin(), list.end(), object) != list.end();
    };
    const std::vector<Ref<Object>> before = std::move(finger.entered);
    finger.entered = chain;
    for (const Ref<Object>& left : before) {
        if (left && !contains(chain, left)) Send<PointerExitHandler>(left, [&](auto& h) { h.OnPointerExit(data); });
    }
    for (auto entered = chain.rbegin(); entered != chain.rend(); ++entered) {
        if (!contains(before, *entered)) Send<PointerEnterHandler>(*entered, [&](auto& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::Press(FingerState& finger, PointerData& data) {
    finger.down = true;
    finger.dragging = false;
    // `data` was filled from the finger's previous press, so it is brought up to date along with
    // the finger before any handler sees it.
    finger.pressPosition = data.pressPosition = data.position;
    finger.pressedOver = data.pressed = data.over;
    // Each target is searched by its own handler type, so the up, the click, the drag and the down
    // may go to different objects.
    finger.pressTarget = FindUp<PointerUpHandler>(data.over);
    finger.clickTarget = FindUp<PointerClickHandler>(data.over);
    finger.dragTarget = FindUp<DragHandler>(data.over);
    // A press with no Selectable at or above it clears the selection; a press on one leaves the
    // selection alone here.
    if (!FindUp<Selectable>(data.over)) SetSelected({});
    Send<PointerDownHandler>(FindUp<PointerDownHandler>(data.over), [&](auto& h) { h.OnPointerDown(data); });
}

void EventSystem::Lift(FingerState& finger, PointerData& data, bool cancelled) {
    if (!finger.down) return;
    Send<PointerUpHandler>(finger.pressTarget, [&](auto& h) { h.OnPointerUp(data); });
    // Compares click handlers, not the objects hit: pressing a button's icon and releasing over
    // its caption still clicks. A drag doesn't rule out a click if it ends over the same handler.
    if (!cancelled && finger.clickTarget && FindUp<PointerClickHandler>(data.over) == finger.clickTarget) {
        Send<PointerClickHandler>(finger.clickTarget, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (finger.dragging) Send<DragHandler>(finger.dragTarget, [&](DragHandler& h) { h.OnEndDrag(data); });
    finger.down = false;
    finger.dragging = false;
    // With pressedOver cleared, later hover events report nothing as pressed.
    finger.pressTarget = finger.clickTarget = finger.dragTarget = finger.pressedOver = {};
}

void EventSystem::LayOut() {
    for (Canvas* canvas : Canvases()) {
        LayoutWork work;
        CollectLayoutWork(canvas->Owner(), work);
        // Texts first, the deepest first, so that the groups see the sizes that texts take.
        for (auto label = work.labels.rbegin(); label != work.labels.rend(); ++label) {
            if (*label && (*label)->IsLive() && (*label)->fit != Label::Fit::none) {
                Faults::Contain(label->Get(), [&] { (*label)->ApplyFit(); });
            }
        }
        // The lists are parents first, so a nested group arranges its children after the outer
        // group has placed it.
        for (const Ref<LayoutGroup>& group : work.groups) {
            if (group && group->IsLive()) Faults::Contain(group.Get(), [&] { group->Arrange(); });
        }
    }
}
