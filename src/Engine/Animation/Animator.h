#pragma once

// An animator costs a sample of each clip it plays on each limb the clip drives, every frame, also while it fades:
// about 0.7 microseconds a frame for two layers over five limbs; one whose posing is off pays only for its clocks and
// transitions. Its limbs are found by path once.

#include "Engine/Animation/AnimatedComponent.h"
#include "Engine/Animation/ClipBlend.h"
#include "Engine/Animation/PoseMixer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AnimatorController;

template <class T>
class Schema;

/// Runs the states of an AnimatorController on the limbs under its object: each layer plays one state, fading into
/// the next when a transition fires, and the layers are laid over one another. In the animation phase it first moves
/// the clips on, then fires at most one transition on each layer, and then poses the limbs. A trigger stays set until
/// a transition uses it or it is reset.
///
/// A parameter that the controller doesn't declare is warned about once and otherwise ignored, as is a state that no
/// layer has. Content fields: controller (an address), speed.
class Animator : public AnimatedComponent {
public:
    static void Describe(Schema<Animator>& schema);

    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
    /// Starts every layer afresh in its first state, with the parameters at their starting values.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    /// While off, the clips, fades, parameters and transitions go on as ever, but the limbs are left as they are: for
    /// a model that isn't drawn, which then costs no sampling. The first frame with posing on again shows the pose
    /// that the clips have come to. On by default.
    bool Posing() const { return posing_; }
    void SetPosing(bool posing) { posing_ = posing; }

    // Parameters

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    // States. `layer` -1 means the first layer that has the state.

    /// Jumps to the state, at `normalizedTime` of its clip.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// Fades into the state, from its start, over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1);
    /// The state that the layer plays or fades into; empty without a controller.
    const std::string& CurrentState(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const { return CurrentState(layer) == state; }
    bool IsInTransition(int layer = 0) const;
    /// Of the current state's clip: 1 at the end of its first pass.
    float NormalizedTime(int layer = 0) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    /// -1 when there is none of that name.
    int LayerIndex(std::string_view name) const;
    float LayerWeight(int layer) const;
    /// The first layer always weighs 1.
    void SetLayerWeight(int layer, float weight);

    void Animate(float seconds) override;

private:
    struct LayerRun {
        ClipBlend blend;
        float weight = 1;
    };

    /// -1, with a warning, for a parameter that isn't declared.
    int Parameter(std::string_view name) const;
    void SetValue(std::string_view name, float value);
    float Value(std::string_view name) const;
    /// The layer that has `state`, or `layer` itself; -1, with a warning, when none has it.
    int LayerWithState(std::string_view state, int layer) const;
    ClipBlend::Entry EntryFor(int layer, int state) const;
    void FireTransition(int layer, std::vector<bool>& usedTriggers);
    bool CanFire(int layer, const ClipBlend::Entry& current, int transition) const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1;
    bool posing_ = true;
    std::vector<float> values_;
    std::vector<LayerRun> layers_;
    PoseMixer mixer_;
    mutable std::vector<std::string> warned_;
};
