// The overlay list as it is without a renderer, for the widget tests while the engine is built without its render
// module, which owns the list and draws it. It goes once that module is in, since it would stand in for the real one.

#include "Engine/Render/ScreenOverlay.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ScreenOverlay*> overlays;

}  // namespace

namespace ScreenOverlays {

void Add(ScreenOverlay* overlay) {
    if (std::find(overlays.begin(), overlays.end(), overlay) == overlays.end()) overlays.push_back(overlay);
}

void Remove(ScreenOverlay* overlay) {
    std::erase(overlays, overlay);
}

}  // namespace ScreenOverlays
