#pragma once

// Lets its object's camera see the view light's lighting alone: for its render the view light is on, the other
// lights (LightGroup) are hidden and only the lit layers are drawn, with the fighters while the local player is in
// the air.
//
// Costs a few writes a render of its camera. Where it bites: the view light is off after each of its renders, as the
// render control keeps it between its own passes.

#include "Engine/Core/Component.h"

class Camera;
class G_LevelMgr;
class Light;

class G_ThirdCamCtrl : public Component {
public:
    /// `ViewLight`, `LightGroup`.
    static void Describe(Schema<G_ThirdCamCtrl>& schema);

    Ref<Light> ViewLight;
    Ref<Object> LightGroup;
    Ref<Camera> CurrentCam;
    Ref<G_LevelMgr> pLvMgr;

private:
    void OnFirstFrame() override;
    void BeforeRender();
    void AfterRender();
};
