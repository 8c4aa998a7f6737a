#pragma once

// Whether the pointer is over its object. Costs nothing per frame.

#include "Engine/Core/Component.h"
#include "Engine/Widgets/PointerHandlers.h"

class UI_PointerIn : public Component, public PointerEnterHandler, public PointerExitHandler {
public:
    void OnPointerEnter(const PointerData& pointer) override;
    void OnPointerExit(const PointerData& pointer) override;

    bool PointerIn = false;
};
