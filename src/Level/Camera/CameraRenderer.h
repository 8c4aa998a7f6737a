#pragma once

// Fits the render texture of its object's camera to the screen's size when it is created, so that a camera drawing
// into a texture for the screen draws at the screen's resolution.
//
// Costs nothing per frame. Where it bites: it fits once; a later change of the drawing size leaves the texture as it
// was.

#include "Engine/Core/Component.h"

class CameraRenderer : public Component {
private:
    void OnCreate() override;
};
