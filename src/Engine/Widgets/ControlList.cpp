/*
 * Turns the widget trees into a flat list of records for one moment. List walks the canvases in
 * the event system's order, keeps an object when it takes pointer events or shows text, drops what
 * is clipped away or off the screen, and moves the rest into window pixels. The helpers before it
 * choose the component that stands for an object and read its name, state and text.
 */
#include "Engine/Widgets/ControlList.h"

#include "Engine/Core/Object.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/Selectable.h"
#include "Engine/Widgets/WidgetTree.h"

namespace {

/// The first live component of the object that takes pointer events.
Component* PointerTaker(const Object& object) {
    // Component order decides: with two handlers on one object, the first live one names the
    // record.
    for (const auto& component : object.Components()) {
        Component* c = component.get();
        if (!c->IsLive()) continue;
        if (dynamic_cast<PointerDownHandler*>(c) || dynamic_cast<PointerUpHandler*>(c) ||
            dynamic_cast<PointerClickHandler*>(c) || dynamic_cast<DragHandler*>(c) ||
            dynamic_cast<PointerEnterHandler*>(c) || dynamic_cast<PointerExitHandler*>(c)) {
            return c;
        }
    }
    return nullptr;
}

/// The text of the first live label on the object or under it.
std::string Caption(const Object& object) {
    for (const Ref<Label>& label : object.GetComponentsInTree<Label>()) {
        if (label->IsLive()) return label->PlainText();
    }
    return {};
}

bool Visible(const Rect& bounds, const std::optional<Rect>& clip) {
    const Rect screen{{0, 0}, Vector2(Screen::Size())};
    // Bounds that are empty in one direction only go on to the intersection tests.
    if (bounds.size.x <= 0 && bounds.size.y <= 0) return false;
    const std::optional<Rect> shown = WidgetTree::Intersect(clip, bounds);
    return shown && WidgetTree::Intersect(screen, *shown).has_value();
}

void Describe(ControlInfo& info, Component& taker, const Object& object) {
    info.component = std::string(taker.TypeName());
    // Selectable is asked before ListedControl, so a component that is both reports through
    // Selectable. The InputField test below is separate and only chooses the text.
    if (const auto* selectable = dynamic_cast<Selectable*>(&taker)) {
        info.call = selectable->CallName();
        info.interactable = selectable->IsInteractable();
    } else if (const auto* listed = dynamic_cast<ListedControl*>(&taker)) {
        info.call = listed->ControlCallName();
        info.interactable = listed->ControlInteractable();
    } else {
        info.interactable = true;
    }
    if (const auto* field = dynamic_cast<InputField*>(&taker)) {
        info.text = field->GetText();
    } else {
        info.text = Caption(object);
    }
}

}  // namespace

namespace ControlList {

Rect ToWindow(const Rect& screenRect) {
    const Vector2 drawing(Screen::Size());
    const Rect area = Screen::PictureArea();
    const Vector2 scale = area.size / drawing;
    // The top edge is the larger y here, so its distance from the screen's top is the height minus
    // Max().y. With a 1000 x 500 screen shown at (0, 50) in 2000 x 1000, a rect at (100, 100) of
    // 200 x 50 lands at (200, 750) with size 400 x 100.
    const Vector2 topLeft(screenRect.min.x, drawing.y - screenRect.Max().y);
    return {area.min + topLeft * scale, screenRect.size * scale};
}

std::vector<ControlInfo> List() {
    std::vector<ControlInfo> controls;
    for (Canvas* canvas : EventSystem::Current().Canvases()) {
        WidgetTree::Walk(*canvas, [&](const WidgetVisit& visit) {
            Component* taker = PointerTaker(visit.object);
            const Label* label = visit.object.GetComponent<Label>().Get();
            const bool showsText = label && label->IsLive() && label->color.a > 0 && !label->PlainText().empty();
            // A button with its label on a child object can give two records: the button,
            // captioned through Caption, and the child's label by itself.
            if (!taker && !showsText) return;
            const Rect bounds = visit.toScreen.Bounds(visit.rect);
            if (!Visible(bounds, visit.clip)) return;
            ControlInfo info;
            info.path = visit.object.Path();
            info.rect = ToWindow(bounds);
            if (taker) {
                Describe(info, *taker, visit.object);
            } else {
                info.text = label->PlainText();
            }
            controls.push_back(std::move(info));
        });
    }
    return controls;
}

}  // namespace ControlList
