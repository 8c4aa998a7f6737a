#pragma once

// The scene's render control: holds the composition material that puts the scene's passes together and the view
// light that lights the local player's surroundings. The level manager sets both up at its creation, so the control
// must stand before the manager in the scene file.
//
// Costs: nothing per frame. Where it bites: the view light comes from scene data, else from the object tagged
// "ViewLight" at creation; without either the level's set-up leaves the light alone.

#include "Engine/Core/Component.h"

#include <memory>

class Light;
class Material;

class G_CameraRenderCtrl : public Component {
public:
    /// `CombineFinal` (a material address), `ViewLight` (a path to a light).
    static void Describe(Schema<G_CameraRenderCtrl>& schema);

    G_CameraRenderCtrl();
    ~G_CameraRenderCtrl() override;

    /// The composition material: texture slots "_MainTex", "_LightingTex", "_BlockTex" and the float
    /// "_AreaLightMark".
    std::shared_ptr<Material> CombineFinal;
    Ref<Light> ViewLight;
    /// On from the local player's boarding of the plane until it lands (written by its parachute descent): the
    /// player is seen from the air, so map areas in reach show everything.
    bool RenderPlayerOnMapView = false;

private:
    void OnCreate() override;
};
