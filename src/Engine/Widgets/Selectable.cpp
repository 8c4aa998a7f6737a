/*
 * Holds a control's state and tints its graphic by it. The pointer events keep the pressing finger
 * and the count of pointers over the control, and each change of state ends in RefreshTint, which
 * works out the tint afresh.
 */
#include "Engine/Widgets/Selectable.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Graphic.h"

void Selectable::Describe(Schema<Selectable>& schema) {
    schema.Field("interactable", &Selectable::interactable_);
    schema.Field("targetGraphic", &Selectable::targetGraphic_);
    schema.Field("normalColor", &Selectable::normalColor_);
    schema.Field("highlightedColor", &Selectable::highlightedColor_);
    schema.Field("pressedColor", &Selectable::pressedColor_);
    schema.Field("disabledColor", &Selectable::disabledColor_);
}

void Selectable::OnCreate() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnEnable() {
    RefreshTint();
}

// Forgets the finger and the count, so that the control doesn't come back pressed or highlighted.
void Selectable::OnDisable() {
    pressedBy_ = -1;
    hovered_ = 0;
    RefreshTint();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressedBy_ = -1;
    RefreshTint();
}

void Selectable::RefreshTint() {
    if (!targetGraphic_) return;
    // The order is the priority: disabled, pressed, highlighted, normal. A finger that slides off
    // while held shows normal, and pressed again when it returns.
    const Color tint = !IsInteractable() ? disabledColor_
                       : IsPressed()     ? pressedColor_
                       : hovered_ > 0    ? highlightedColor_
                                         : normalColor_;
    targetGraphic_->SetTint(tint);
}

void Selectable::OnPointerDown(const PointerData& pointer) {
    if (!IsInteractable()) return;
    // A second finger takes the press over; the first one's lift is then ignored.
    pressedBy_ = pointer.finger;
    EventSystem::Current().SetSelected(Ref<Object>(Owner()));
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerData& pointer) {
    if (pointer.finger == pressedBy_) pressedBy_ = -1;
    RefreshTint();
}

void Selectable::OnPointerEnter(const PointerData&) {
    ++hovered_;
    RefreshTint();
}

void Selectable::OnPointerExit(const PointerData&) {
    // An exit can follow the reset in OnDisable, so the count is kept from going below zero.
    hovered_ = std::max(0, hovered_ - 1);
    RefreshTint();
}
