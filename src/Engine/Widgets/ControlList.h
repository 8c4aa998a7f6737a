#pragma once

// What a player could see and touch on the screen, as plain records: for playtest's `ui` command and for tests that
// tap a control by its path. It walks every canvas once.

#include "Engine/Core/Math.h"

#include <string>
#include <vector>

struct ControlInfo {
    std::string path;
    /// Window pixels from the top left: x, y, width, height.
    Rect rect;
    /// A label's text without tags; a control's own text or its caption's; a text field's content.
    std::string text;
    /// The class that takes its pointer events ("InputField" for a text field); empty for a plain label.
    std::string component;
    /// The name of the handler that it calls; empty for none.
    std::string call;
    bool interactable = false;
};

namespace ControlList {

/// Every visible label and control, back to front.
std::vector<ControlInfo> List();
/// Screen pixels from the bottom left to window pixels from the top left.
Rect ToWindow(const Rect& screenRect);

}  // namespace ControlList
