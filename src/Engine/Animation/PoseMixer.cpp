#include "Engine/Animation/PoseMixer.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

#include <algorithm>

namespace {

/// A sum of weighted values of one part of a pose.
template <class Value>
struct Blend {
    Value value{};
    float weight = 0;

    void Add(Value sample, float w) {
        if constexpr (std::is_same_v<Value, Quaternion>) {
            value = weight > 0 ? Lerp(value, sample, w / (weight + w)) : sample;
        } else {
            value += sample * w;
        }
        weight += w;
    }
    /// The blend, with what its weights leave made up from `rest`.
    Value Result(Value rest) const {
        if constexpr (std::is_same_v<Value, Quaternion>) {
            return weight >= 1 ? value : Lerp(rest, value, weight);
        } else {
            return weight >= 1 ? value / weight : value + rest * (1 - weight);
        }
    }
};

template <class Value>
void Merge(Blend<Value>& layer, std::optional<Value>& out, Value rest, float weight) {
    // What the layer's clips leave comes from the layers below, or on the first layer from the rest pose.
    const Value below = out.value_or(rest);
    if (layer.weight > 0 && weight > 0) out = Lerp(below, layer.Result(below), weight);
    layer = {};
}

}  // namespace

struct PoseMixer::Limb {
    std::string path;
    Ref<Object> object;
    bool warned = false;
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restScale{1};
    Blend<Vector3> position;
    Blend<Quaternion> rotation;
    Blend<Vector3> scale;
    bool inLayer = false;
    std::optional<Vector3> outPosition;
    std::optional<Quaternion> outRotation;
    std::optional<Vector3> outScale;
};

PoseMixer::PoseMixer() = default;

PoseMixer::~PoseMixer() = default;

bool IsUnderLimb(std::string_view path, std::string_view mask) {
    if (mask.empty()) return true;
    return path.starts_with(mask) && (path.size() == mask.size() || path[mask.size()] == '/');
}

void PoseMixer::BeginLayer() {
    inLayer_.clear();
}

void PoseMixer::Add(Object& root, const std::shared_ptr<const AnimationClip>& clip, float time, float weight,
                    std::string_view mask) {
    if (!clip || weight <= 0) return;
    const Binding& binding = Bind(root, clip);
    for (size_t i = 0; i < binding.limbs.size(); ++i) {
        if (!IsUnderLimb(clip->Limbs()[i].path, mask)) continue;
        Limb* limb = Resolve(root, binding.limbs[i]);
        if (!limb) continue;
        const LimbPose pose = clip->Sample(i, time);
        if (pose.position) limb->position.Add(*pose.position, weight);
        if (pose.rotation) limb->rotation.Add(*pose.rotation, weight);
        if (pose.scale) limb->scale.Add(*pose.scale, weight);
        if (!std::exchange(limb->inLayer, true)) inLayer_.push_back(binding.limbs[i]);
    }
}

void PoseMixer::EndLayer(float weight) {
    for (int index : inLayer_) {
        Limb& limb = limbs_[index];
        limb.inLayer = false;
        const bool wasDriven = limb.outPosition || limb.outRotation || limb.outScale;
        Merge(limb.position, limb.outPosition, limb.restPosition, weight);
        Merge(limb.rotation, limb.outRotation, limb.restRotation, weight);
        Merge(limb.scale, limb.outScale, limb.restScale, weight);
        const bool isDriven = limb.outPosition || limb.outRotation || limb.outScale;
        if (isDriven && !wasDriven) driven_.push_back(index);
    }
    inLayer_.clear();
}

void PoseMixer::Apply() {
    for (int index : driven_) {
        Limb& limb = limbs_[index];
        if (Object* object = limb.object.Get()) {
            if (limb.outPosition) object->SetLocalPosition(*limb.outPosition);
            if (limb.outRotation) object->SetLocalRotation(*limb.outRotation);
            if (limb.outScale) object->SetLocalScale(*limb.outScale);
        }
        limb.outPosition.reset();
        limb.outRotation.reset();
        limb.outScale.reset();
    }
    driven_.clear();
}

int PoseMixer::LimbIndex(Object& root, const std::string& path) {
    const auto [found, added] = byPath_.try_emplace(path, static_cast<int>(limbs_.size()));
    if (added) {
        limbs_.push_back(Limb{path});
        Resolve(root, found->second);
    }
    return found->second;
}

PoseMixer::Limb* PoseMixer::Resolve(Object& root, int index) {
    Limb& limb = limbs_[index];
    if (limb.object) return &limb;
    limb.object = limb.path.empty() ? Ref<Object>(root) : root.Find(limb.path);
    if (!limb.object) {
        if (!std::exchange(limb.warned, true)) Log::Warning("{} has no limb {} to animate", root.Path(), limb.path);
        return nullptr;
    }
    limb.restPosition = limb.object->LocalPosition();
    limb.restRotation = limb.object->LocalRotation();
    limb.restScale = limb.object->LocalScale();
    return &limb;
}

const PoseMixer::Binding& PoseMixer::Bind(Object& root, const std::shared_ptr<const AnimationClip>& clip) {
    const auto [found, added] = bindings_.try_emplace(clip.get());
    if (added) {
        found->second.clip = clip;
        for (const LimbTracks& limb : clip->Limbs()) found->second.limbs.push_back(LimbIndex(root, limb.path));
    }
    return found->second;
}
