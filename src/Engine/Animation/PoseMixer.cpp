/*
 * Mixes weighted clips, layer by layer, into one pose and writes it to the objects under a root. A
 * layer is BeginLayer, an Add for each of its clips, and EndLayer, which lays it over the layers
 * before; Apply comes after the last layer and writes the result. Clips that name the same path
 * share one limb by its index, so their weights add up there. The rest pose fills in what the
 * weights leave open.
 */
#include "Engine/Animation/PoseMixer.h"

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

#include <algorithm>

namespace {

/// A sum of weighted values of one part of a pose.
template <class Value>
struct Blend {
    // A weighted sum for numbers and vectors, but a running mean for rotations, so Result divides
    // only the former.
    Value value{};
    float weight = 0;

    void Add(Value sample, float w) {
        if constexpr (std::is_same_v<Value, Quaternion>) {
            // The first rotation is taken whole. After one of weight 0.75, another of 0.25 draws
            // the mean a quarter of the way to itself.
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
            // 10 and 4 at a weight of 1 each give 14 / 2 = 7; 10 at 0.25 over a rest of 2 gives
            // 2.5 + 1.5 = 4.
            return weight >= 1 ? value / weight : value + rest * (1 - weight);
        }
    }
};

template <class Value>
void Merge(Blend<Value>& layer, std::optional<Value>& out, Value rest, float weight) {
    // What the layer's clips leave comes from the layers below, or on the first layer from the rest pose.
    const Value below = out.value_or(rest);
    // Without weight `out` stays as it was, even empty, and Apply passes over an empty one. A 4
    // laid over a 2 at half weight gives 3.
    if (layer.weight > 0 && weight > 0) out = Lerp(below, layer.Result(below), weight);
    // Cleared in either case, so nothing carries over into the next layer.
    layer = {};
}

}  // namespace

/// A registered number of one limb.
struct PropertyChannel {
    const AnimatedProperty* property;
    // The object's value when the channel was made, so the mixer's own output doesn't become the
    // rest.
    float rest = 0;
    Blend<float> layer;
    std::optional<float> out;
};

// One object under the root with three sets of values: the rest pose, read when the object is
// found; the sums of the current layer; and the result of the layers so far, which lasts until
// Apply.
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
    std::vector<PropertyChannel> properties;
    std::vector<const AnimatedProperty*> lacking;  // that the limb has nothing of

    /// Null when the limb lacks it.
    PropertyChannel* Channel(const AnimatedProperty* property) {
        for (PropertyChannel& channel : properties) {
            if (channel.property == property) return &channel;
        }
        if (std::find(lacking.begin(), lacking.end(), property) != lacking.end()) return nullptr;
        const std::optional<float> rest = property->get(*object);
        if (!rest) {
            // Remembered until the limb's object is looked up anew, so that the getter isn't asked
            // again in every Add.
            lacking.push_back(property);
            return nullptr;
        }
        // The pointer holds only until another channel is added, which may move the list.
        return &properties.emplace_back(PropertyChannel{property, *rest});
    }
    bool IsDriven() const {
        return outPosition || outRotation || outScale ||
               std::any_of(properties.begin(), properties.end(), [](const auto& channel) { return channel.out; });
    }
};

PoseMixer::PoseMixer() = default;

// Defined here, where Limb is a complete type.
PoseMixer::~PoseMixer() = default;

bool IsUnderLimb(std::string_view path, std::string_view mask) {
    if (mask.empty()) return true;
    // With the mask "Body/Chest", "Body/Chest/Arm" is under it but "Body/Chest2" is not, thanks to
    // the test for '/'.
    return path.starts_with(mask) && (path.size() == mask.size() || path[mask.size()] == '/');
}

void PoseMixer::BeginLayer() {
    inLayer_.clear();
}

void PoseMixer::Add(Object& root, const std::shared_ptr<const AnimationClip>& clip, float time, float weight,
                    std::string_view mask) {
    // A clip without weight isn't even bound, so its limbs aren't looked up until it counts.
    if (!clip || weight <= 0) return;
    const Binding& binding = Bind(root, clip);
    for (size_t i = 0; i < binding.limbs.size(); ++i) {
        // The binding lists its limbs in the clip's own order, so `i` serves for both.
        if (!IsUnderLimb(clip->Limbs()[i].path, mask)) continue;
        Limb* limb = Resolve(root, binding.limbs[i]);
        if (!limb) continue;
        const LimbPose pose = clip->Sample(i, time);
        if (pose.position) limb->position.Add(*pose.position, weight);
        if (pose.rotation) limb->rotation.Add(*pose.rotation, weight);
        if (pose.scale) limb->scale.Add(*pose.scale, weight);
        const std::vector<PropertyTrack>& tracks = clip->Limbs()[i].properties;
        for (size_t p = 0; p < tracks.size(); ++p) {
            if (PropertyChannel* channel = limb->Channel(tracks[p].property)) {
                channel->layer.Add(clip->SampleProperty(i, p, time), weight);
            }
        }
        // Listed once, however many clips of the layer move the limb; a second entry would merge
        // it again.
        if (!std::exchange(limb->inLayer, true)) inLayer_.push_back(binding.limbs[i]);
    }
}

void PoseMixer::EndLayer(float weight) {
    for (int index : inLayer_) {
        Limb& limb = limbs_[index];
        limb.inLayer = false;
        // Compared with the state after merging, so a limb driven by several layers enters
        // `driven_` once.
        const bool wasDriven = limb.IsDriven();
        Merge(limb.position, limb.outPosition, limb.restPosition, weight);
        Merge(limb.rotation, limb.outRotation, limb.restRotation, weight);
        Merge(limb.scale, limb.outScale, limb.restScale, weight);
        for (PropertyChannel& channel : limb.properties) Merge(channel.layer, channel.out, channel.rest, weight);
        if (limb.IsDriven() && !wasDriven) driven_.push_back(index);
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
            for (const PropertyChannel& channel : limb.properties) {
                if (channel.out) channel.property->set(*object, *channel.out);
            }
        }
        // Reset even when the object is gone, so that the next pose starts with nothing driven.
        for (PropertyChannel& channel : limb.properties) channel.out.reset();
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
        // Reads the rest pose at once, before anything is mixed into the new limb.
        Resolve(root, found->second);
    }
    return found->second;
}

PoseMixer::Limb* PoseMixer::Resolve(Object& root, int index) {
    Limb& limb = limbs_[index];
    // A limb keeps the object it has found whatever `root` is passed later, so one mixer goes with
    // one root. An empty reference is looked up again on each call.
    if (limb.object) return &limb;
    limb.object = limb.path.empty() ? Ref<Object>(root) : root.Find(limb.path);
    if (!limb.object) {
        if (!std::exchange(limb.warned, true)) Log::Warning("{} has no limb {} to animate", root.Path(), limb.path);
        return nullptr;
    }
    // The channels hold rest values of the object before, so they are made afresh for this one.
    limb.properties.clear();
    limb.lacking.clear();
    limb.restPosition = limb.object->LocalPosition();
    limb.restRotation = limb.object->LocalRotation();
    limb.restScale = limb.object->LocalScale();
    return &limb;
}

const PoseMixer::Binding& PoseMixer::Bind(Object& root, const std::shared_ptr<const AnimationClip>& clip) {
    const auto [found, added] = bindings_.try_emplace(clip.get());
    if (added) {
        // The map's key is the clip's bare address; holding the clip here keeps that address from
        // passing to another clip.
        found->second.clip = clip;
        for (const LimbTracks& limb : clip->Limbs()) found->second.limbs.push_back(LimbIndex(root, limb.path));
    }
    return found->second;
}
