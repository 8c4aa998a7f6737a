/*
 * Runs an AnimatorController's layers as state machines, with one ClipBlend for each layer.
 * Parameters live in values_ as floats, in the controller's order, so the indices stored in
 * conditions and blends address them directly. Each frame Animate refreshes blend values, advances
 * the clocks, lets FireTransition start fades and then mixes the layers into one pose. Without a
 * controller there are no layers, and the loops and range checks on LayerCount keep the null
 * controller from being read.
 */
#include "Engine/Animation/Animator.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"

#include <algorithm>
#include <cmath>

namespace {

// CurrentState returns a reference, so its empty answer has to outlive the call.
const std::string kNoState;

}  // namespace

void Animator::Describe(Schema<Animator>& schema) {
    schema.Custom("controller", [](Animator& animator, const FieldSource& source) {
        animator.SetController(source.As<std::shared_ptr<const AnimatorController>>());
    });
    schema.Field("speed", &Animator::speed_);
}

Animator::Animator() = default;

Animator::~Animator() = default;

// Rebuilds values_ and layers_ from nothing, so they match the new controller in size and order.
// The values are filled before the layers, because EntryFor reads them for states that blend. A
// null controller leaves both empty.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& parameter : controller_->Parameters()) values_.push_back(parameter.value);
    for (size_t i = 0; i < controller_->Layers().size(); ++i) {
        const AnimatorLayer& layer = controller_->Layers()[i];
        LayerRun& run = layers_.emplace_back();
        // The first layer weighs 1 whatever its content says, in line with SetLayerWeight, which
        // leaves layer 0 alone.
        run.weight = i == 0 ? 1 : layer.weight;
        run.blend.Play(EntryFor(static_cast<int>(i), layer.start));
    }
}

// Parameters

int Animator::Parameter(std::string_view name) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    // Remembers the name so that a call made every frame logs once. The list isn't emptied when
    // the controller changes.
    if (index < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("The animator of {} has no parameter {}", Owner().Path(), name);
    }
    return index;
}

void Animator::SetValue(std::string_view name, float value) {
    const int index = Parameter(name);
    // Only the stored number changes here; transitions look at it in the next Animate.
    if (index >= 0) values_[index] = value;
}

float Animator::Value(std::string_view name) const {
    const int index = Parameter(name);
    return index >= 0 ? values_[index] : 0;
}

void Animator::SetTrigger(std::string_view name) {
    SetValue(name, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    SetValue(name, 0);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetValue(name, value ? 1 : 0);
}

void Animator::SetFloat(std::string_view name, float value) {
    SetValue(name, value);
}

void Animator::SetInteger(std::string_view name, int value) {
    SetValue(name, static_cast<float>(value));
}

bool Animator::GetBool(std::string_view name) const {
    return Value(name) != 0;
}

float Animator::GetFloat(std::string_view name) const {
    return Value(name);
}

int Animator::GetInteger(std::string_view name) const {
    // Rounds rather than cuts off, so 2.6 set as a float reads back as 3.
    return static_cast<int>(std::lround(Value(name)));
}

// States

int Animator::LayerWithState(std::string_view state, int layer) const {
    // With layer -1 the first layer that has the state wins; otherwise only the given one is
    // tried. A layer out of range matches nothing and ends in the warning.
    for (int i = 0; i < LayerCount(); ++i) {
        if ((layer < 0 || layer == i) && controller_->Layers()[i].FindState(state) >= 0) return i;
    }
    Log::Warning("The animator of {} has no state {}", Owner().Path(), state);
    return -1;
}

// Both indices must be valid. A state with a blend passes a pointer into the controller's own
// points, so the entry depends on controller_ keeping that controller alive.
ClipBlend::Entry Animator::EntryFor(int layer, int state) const {
    const AnimatorState& info = controller_->Layers()[layer].states[state];
    ClipBlend::Entry entry{info.clip, info.blend.empty() ? nullptr : &info.blend};
    entry.speed = info.speed;
    entry.loop = info.loop;
    // Keeps the state's index with the entry, from which CurrentState, Animate and CanFire later
    // find the state again.
    entry.state = state;
    if (info.blendParameter >= 0) entry.blendValue = values_[info.blendParameter];
    return entry;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const int found = LayerWithState(state, layer);
    if (found < 0) return;
    ClipBlend& blend = layers_[found].blend;
    blend.Play(EntryFor(found, controller_->Layers()[found].FindState(state)));
    // Set after Play, since it belongs to the entry that Play has just made current.
    blend.Current()->progress = std::max(normalizedTime, 0.0f);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    const int found = LayerWithState(state, layer);
    if (found < 0) return;
    layers_[found].blend.FadeTo(EntryFor(found, controller_->Layers()[found].FindState(state)), seconds);
}

const std::string& Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount() || !layers_[layer].blend.Current()) return kNoState;
    return controller_->Layers()[layer].states[layers_[layer].blend.Current()->state].name;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].blend.IsFading();
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount() || !layers_[layer].blend.Current()) return 0;
    return layers_[layer].blend.Current()->NormalizedTime();
}

int Animator::LayerIndex(std::string_view name) const {
    for (int i = 0; i < LayerCount(); ++i) {
        if (controller_->Layers()[i].name == name) return i;
    }
    return -1;
}

float Animator::LayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused along with indices out of range, and weights are held to 0 to 1.
    if (layer > 0 && layer < LayerCount()) layers_[layer].weight = Clamp01(weight);
}

// The frame

void Animator::Animate(float seconds) {
    if (layers_.empty()) return;
    // Collects the triggers used on any layer and clears them only after the loop, so one trigger
    // can fire a transition on several layers in the same frame. Clearing it at once would hide it
    // from the later layers.
    std::vector<bool> usedTriggers(values_.size());
    for (int i = 0; i < LayerCount(); ++i) {
        // Covers the entries that are fading out as well, so their blends go on following the
        // parameter.
        for (ClipBlend::Entry& entry : layers_[i].blend.Entries()) {
            const int parameter = controller_->Layers()[i].states[entry.state].blendParameter;
            if (parameter >= 0) entry.blendValue = values_[parameter];
        }
        layers_[i].blend.Advance(seconds * speed_);
        // Comes after Advance, so exit times are judged against the progress the clip has reached
        // in this frame.
        FireTransition(i, usedTriggers);
    }
    for (size_t i = 0; i < values_.size(); ++i) {
        if (usedTriggers[i]) values_[i] = 0;
    }
    // Leaves only once clocks, transitions and triggers are dealt with, so nothing but the pose is
    // skipped.
    if (!posing_) return;
    // Layers go into the mixer in the controller's order, each limited to its limb path and
    // weighted as a whole; the limbs are written once, by Apply.
    for (int i = 0; i < LayerCount(); ++i) {
        mixer_.BeginLayer();
        layers_[i].blend.Mix(mixer_, Owner(), controller_->Layers()[i].limb);
        mixer_.EndLayer(layers_[i].weight);
    }
    mixer_.Apply();
}

void Animator::FireTransition(int layer, std::vector<bool>& usedTriggers) {
    const ClipBlend::Entry* current = layers_[layer].blend.Current();
    if (!current) return;
    const AnimatorLayer& info = controller_->Layers()[layer];
    // Transitions from any state come first, then those of the state itself, each in file order.
    for (bool fromAny : {true, false}) {
        for (int i = 0; i < static_cast<int>(info.transitions.size()); ++i) {
            const AnimatorTransition& transition = info.transitions[i];
            if ((transition.from == AnimatorTransition::kAnyState) != fromAny || !CanFire(layer, *current, i)) continue;
            for (const AnimatorCondition& condition : transition.conditions) {
                if (controller_->Parameters()[condition.parameter].type == AnimatorParameterType::trigger) {
                    // CanFire has found each condition to hold, so every trigger among them was
                    // set and is now spent.
                    usedTriggers[condition.parameter] = true;
                }
            }
            layers_[layer].blend.FadeTo(EntryFor(layer, transition.to), transition.fade);
            // This frame's time has passed already: the new state shows its start now and moves on in the next.
            layers_[layer].blend.Current()->fresh = false;
            // Ends the search at the first match. The entry tested above is the one before the
            // fade, so going on would judge further transitions against a state just left.
            return;
        }
    }
}

bool Animator::CanFire(int layer, const ClipBlend::Entry& current, int index) const {
    const AnimatorTransition& transition = controller_->Layers()[layer].transitions[index];
    if (transition.from == AnimatorTransition::kAnyState) {
        // Without restart, a condition that stays true would start the state again every frame.
        // With a transition from any state to "run" when speed > 1, it fires once and is then
        // skipped while "run" is current.
        if (transition.to == current.state && !transition.restart) return false;
    } else if (transition.from != current.state) {
        return false;
    }
    // An exit time is a lower bound and not an exact moment: with 0.9, a frame that lands on 0.95
    // passes.
    if (transition.exitTime && current.NormalizedTime() < *transition.exitTime) return false;
    // An empty list of conditions holds, so an exit time alone is enough to fire.
    return std::all_of(
        transition.conditions.begin(), transition.conditions.end(),
        [&](const AnimatorCondition& condition) { return condition.Holds(values_[condition.parameter]); });
}
