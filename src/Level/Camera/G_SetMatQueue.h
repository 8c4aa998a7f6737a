#pragma once

// Draws its object's renderer with the opaque ones (render queue 2000), for a material made for blending that must
// still sort and write depth as a solid surface does.
//
// Costs nothing per frame. Where it bites: it changes the renderer's own copy of its material at the first frame.

#include "Engine/Core/Component.h"

class G_SetMatQueue : public Component {
private:
    void OnFirstFrame() override;
};
