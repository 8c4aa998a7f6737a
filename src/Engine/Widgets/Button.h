#pragma once

#include "Engine/Core/ControlCall.h"
#include "Engine/Core/Event.h"
#include "Engine/Widgets/Selectable.h"

/// Calls its handler when it is tapped: pressed and released over it while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    /// onClick, and those of Selectable.
    static void Describe(Schema<Button>& schema);

    /// For code that listens as well as the handler that content names.
    Event<>& Clicked() { return clicked_; }

    void OnPointerClick(const PointerData& pointer) override;
    std::string CallName() const override { return onClick_.Name(); }

private:
    ControlCall onClick_;
    Event<> clicked_;
};
