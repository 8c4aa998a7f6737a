#pragma once

#include "Engine/Core/Component.h"

template <class T>
class Schema;

/// Cuts what lies under its object to the object's rect, on screen and for the pointers. The cut is the rect's box
/// along the screen's axes, so a turned mask cuts to the box around it.
class Mask : public Component {
public:
    /// showMaskGraphic: whether the graphic of the mask's own object is drawn.
    static void Describe(Schema<Mask>& schema);

    bool showMaskGraphic = true;
};
