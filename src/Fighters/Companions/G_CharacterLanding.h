#pragma once

// The parachute descent: from the jump it lowers the fighter to the ground over LandingCT seconds of the level clock
// and grows its model from the jump scale to normal; for the local player it also zooms the camera, narrows the view
// light, fixes the landing point (one or two navigation samples, once) and fades the area-light mask. On landing it
// hands the fighter to state battle and removes itself. It also shows the local player a hint after 5 s without a
// jump. Bosses and fighters outside a battle scene lose it at their first frame. Main thread only.

#include "Engine/Core/Component.h"

class G_CharacterState;
class G_LevelMgr;
class Light;
class LineRenderer;

template <class T>
class Schema;

class G_CharacterLanding : public Component {
public:
    /// The quick fall's speed-up rate.
    static constexpr float kQuickFallRate = 10;

    static void Describe(Schema<G_CharacterLanding>& schema);

    /// The fighter entering state plane.
    void Init();
    /// Starts the descent; `time` is the level clock in seconds at the jump. Ignored while one is under way.
    void SetJump(float time);

    /// 0 normally; kQuickFallRate after the quick-fall request.
    float LandingSP = 0;

private:
    static constexpr float kFinalApproach = 0.8f;
    static constexpr float kFinalRateExtra = 3;
    static constexpr float kViewRadiusInAir = 3.5f;
    static constexpr float kHintSeconds = 5;
    static constexpr float kNearLandingRadius = 1.5f;
    static constexpr float kFarLandingRadius = 28.5f;
    static constexpr float kRandomLandingReach = 5;
    static constexpr float kMarkerHeight = 0.75f;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    bool IsOwner() const;
    /// The map areas' extra reach while the local player is in the air.
    static void SetAreaReachInAir(bool inAir);
    Ref<G_LevelMgr> LevelMgr();
    Ref<Light> ViewLight();
    /// The render control's RenderPlayerOnMapView, which map areas read.
    void SetSeenFromAir(bool inAir);

    // Descent
    float Progress();
    void FadeAreaLight(float t);
    void Land();
    void Descend(float t);
    void Owner_Descend(float t);
    void Owner_FinalApproach();
    Vector3 FindLandingPos(Vector3 pos) const;
    // Hint and guide line
    void Hint_Step();
    void GuideLine_Step();
    void ShowGuide(bool show);

    Ref<G_CharacterState> mState;
    // Scene data
    /// Seconds of a full descent at normal rate.
    float LandingCT = 0;
    /// The scene camera's orthographic size in the air (x) and on the ground (y).
    Vector2 CameraSize;
    Vector3 JumpScale{1};
    Ref<LineRenderer> RelateLine;  // may be absent
    Ref<Object> RelateLandingPos;  // may be absent

    float St_High = 0;
    Vector3 tmpPos;
    Ref<G_LevelMgr> pLvMgr;
    float ViewRadius = 0;
    float JumpTime = 0;
    bool IsAI = false;
    bool bStart = false;
    bool bLockInput = false;
    float SpeedUpT = 0;
    float ST_Time = 0;
};
