#pragma once

// Dims the sky light a little for the render of its object's camera, and brightens it again after, so that a second
// view of the scene (a portrait, a minimap) reads apart from the main one.
//
// Costs two writes a render of its camera. Where it bites: the sky light ends every render of its camera at 1.45,
// whatever it was before.

#include "Engine/Core/Component.h"

class Camera;
class Light;

class G_SecCamCtrl : public Component {
public:
    /// `SkyLight`.
    static void Describe(Schema<G_SecCamCtrl>& schema);

    Ref<Light> SkyLight;

private:
    void OnCreate() override;
};
