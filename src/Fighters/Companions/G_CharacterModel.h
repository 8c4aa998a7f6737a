#pragma once

// The fighter's visible model: the template of the current character or boss, loaded by address as a child of the
// fighter (a model arrives in a later frame; the old one stays until then), its scale, its anchors, its aim yaw and
// the animation requests that reach its animator. Main thread only.

#include "Engine/Core/Component.h"

class G_CharacterState;
class G_CharRenderer;

class G_CharacterModel : public Component {
public:
    enum class AniType { toIdle, fire, jump, roll, aim, drink, fireEnd, no };

    /// A record's modelSize times this gives the model's full scale.
    static constexpr float kModelSizeScale = 0.7f;
    /// A fire request waits this long before the next one triggers the animation again.
    static constexpr float kFireRetriggerSeconds = 0.667f;

    /// Loads the model of a character (below 1000) or boss. `size` false starts it at scale zero, for the respawn's
    /// drop-in.
    void SetModelCharId(int charId, bool size);
    /// Ignored without a renderer on the model, while the model is inactive, or for the last request's type.
    void SetAnimator(AniType type);
    /// The animator's float "Move".
    void SetAniMove(float move);
    /// The animator's bool "FireEnd".
    void SetFireEnd(bool end);
    /// Turns the model to `angle` degrees of yaw.
    void SetModelAim(float angle);
    /// The model's yaw in degrees; 0 without a model.
    float GetModelAim() const;
    /// The model's renderer component, looked up on first use; none without a model.
    Ref<G_CharRenderer> Model_Renderer();
    /// The hand anchor; the fighter itself without a renderer.
    Ref<Object> GetWeaponParent();
    /// The balloon anchor; the fighter itself without one.
    Ref<Object> GetBallonParent();
    /// Draws a model's renderers, or hides them and stops posing it.
    static void ShowRenderers(G_CharRenderer& renderer, bool show);

    // Read by the fighter, its inventory and its items

    /// The loaded model; none until the first arrives.
    Ref<Object> tf_model;
    /// The current model has arrived.
    bool modelIsInit = false;
    /// The model's full scale.
    float modelSize = 1;
    AniType aniType = AniType::no;

private:
    void OnCreate() override;

    void OnModelArrived(Ref<Object> model, bool size, int request);
    Routine FireRetrigger();

    Ref<G_CharacterState> mState;
    Ref<G_CharRenderer> model_renderer;
    /// Counts requests, so that only the latest model is kept.
    int modelRequest = 0;
};
