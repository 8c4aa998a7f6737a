#pragma once

// Keeps the main camera at a fixed offset from the local player, and shakes it sideways for a moment when asked.
//
// Costs one move a frame. Where it bites: it follows in the late calls, after the fighters and their agents have
// moved, so it must not be read for the player's place on screen before then. A shake writes the offset's x, which
// the scene therefore leaves at 0.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class Camera;
class G_LevelMgr;

class G_CameraCtrl : public Component {
public:
    /// `DefaultOffset`.
    static void Describe(Schema<G_CameraCtrl>& schema);

    G_CameraCtrl();
    ~G_CameraCtrl() override;

    /// Shakes the camera once, the harder the larger `vIn`, up to a limit.
    void ShakeCamera(float vIn);

    Vector3 DefaultOffset;  // from the local player, scene data
    Ref<Camera> RelateCam;
    float RotAngle = 0;  // degrees into the shake under way
    float ShakeOffset = 0;
    bool InShake = false;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void Shake_Update();

    Ref<G_LevelMgr> pLvMgr;
};
