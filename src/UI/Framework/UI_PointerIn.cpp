/*
 * Keeps one flag in step with pointer enter and exit events.
 */
#include "UI/Framework/UI_PointerIn.h"

void UI_PointerIn::OnPointerEnter(const PointerData&) {
    PointerIn = true;
}

void UI_PointerIn::OnPointerExit(const PointerData&) {
    PointerIn = false;
}
