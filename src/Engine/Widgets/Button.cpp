/*
 * Answers a click by calling the handler named in content, if there is one, then the code
 * listeners.
 */
#include "Engine/Widgets/Button.h"

#include "Engine/Core/Schema.h"

void Button::Describe(Schema<Button>& schema) {
    schema.Include<Selectable>();
    schema.Field("onClick", &Button::onClick_);
}

void Button::OnPointerClick(const PointerData&) {
    if (!IsInteractable()) return;
    if (!onClick_.Name().empty()) onClick_();
    clicked_.Raise();
}
