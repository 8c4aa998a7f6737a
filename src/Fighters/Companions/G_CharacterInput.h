#pragma once

// The controls of the local player's fighter: every frame the enabled input schemes (keyboard and mouse, the HUD's
// touch sticks; the gamepad scheme has no behaviour) become a move direction, an aim direction and a fire state.
// It moves the fighter over the navigation mesh (one nearest-point sample a frame on the ground), steers it in the
// air and hands the fire state to the fighter's firing calls. For every other fighter it only stops the movement
// outputs while the fighter is in a state without movement. Main thread only.

#include "Engine/Core/Component.h"

class G_CharacterState;
class UI_InputModule;
class UI_Input_DirFree;
class UI_Level;

template <class T>
class Schema;

class G_CharacterInput : public Component {
public:
    /// This frame's fire input.
    enum class FireState {
        wait,      // nothing
        stay,      // aiming, no continuous fire
        staySide,  // aiming, continuous weapons fire
        stayNo,    // aim cancelled
        up,        // released: fire once
        Auto,      // a tap or a release without aim: automatic fire
    };

    static void Describe(Schema<G_CharacterInput>& schema);

    // Read by the fighter and written by the parachute descent

    /// This frame's move direction; x is world x, y is world z.
    Vector2 dirMove;
    /// This frame's aim direction, same axes.
    Vector2 dirAim;
    FireState fire = FireState::wait;
    /// Descent progress; 1 on the ground, and before the descent has reported any.
    float LandingR = 1;
    /// Where the fighter is pulled during the last fifth of the descent.
    Vector3 LandingPos;

private:
    static constexpr float kAimTurnRate = 5;
    static constexpr float kLandingPull = 0.8f;
    static constexpr float kNavSampleRadius = 1.5f;
    static constexpr float kMouseAimScale = 0.03f;

    void OnFirstFrame() override;
    void OnFrame() override;

    void Control_KeyMouse_Init();
    void Reset_Input();
    void Control_KeyMouse();
    void Control_KeyMouse_Pointer();
    void Control_KeyMouse_Keys();
    /// The gamepad scheme: it has no behaviour.
    void Control_Handle();
    void Control_Touch();
    void Control_TouchAim(UI_Level& hud, UI_Input_DirFree& aim);

    // What the inputs do
    void Move_Step();
    void Move_OnGround(Vector3 target);
    void Aim_Step();
    void Fire_Dispatch();

    Ref<G_CharacterState> mState;
    Ref<UI_InputModule> uiInputModule;
    /// Pixels; set when the keyboard-and-mouse scheme is enabled.
    Vector2 sceenMid;
    bool mouseStayNo = false;
    bool mouseIsIn = false;
    // Scene data
    float moveActive = 0.2f;
    float aimActive = 0.2f;
    float aimSide = 0.8f;
};
