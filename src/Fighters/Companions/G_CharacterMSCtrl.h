#pragma once

// A developer's test vehicle: a tank that the fighter spawns as its child on V, whose hull turns to the fighter's
// movement and whose turret turns to its aim, and which fires on a release of the left mouse button. Costs two
// rotations a frame.

#include "Engine/Core/Component.h"

class Animator;
class G_CharacterState;

template <class T>
class Schema;

class G_CharacterMSCtrl : public Component {
public:
    static void Describe(Schema<G_CharacterMSCtrl>& schema);

    /// The fighter that spawned it; set by the fighter right after spawning.
    Ref<G_CharacterState> mState;

private:
    static constexpr float kFireSeconds = 0.25f;
    static constexpr float kTurnTolerance = 0.085f;

    void OnFrame() override;
    void OnLateFrame() override;

    void TurnTowards(Object& part, Vector3 direction, float rate, float dt);

    // Scene data
    Ref<Object> TurretTrans;
    /// Radians per second.
    float MoveTurnSp = 0;
    float TurretTurnSp = 0;
    Ref<Animator> mAnim;

    bool OnFire = false;
    float FireCT = 0;
};
