#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AnimationClip;
class Object;

/// Blends clips, layer over layer, into the local poses of the limbs under one object. Within a layer the weights of
/// the clips add up to one at most, and what they leave is made up from the layers below, or on the first layer from
/// the limb's rest pose, which is its pose when a clip first drove it. A layer then lays its result over those below
/// by its own weight. Only the parts of a pose that some clip drives are written; the rest of a limb stays as it is.
///
/// Keeps every clip that it has bound, and resolves a limb's path once, or again after its object has died.
class PoseMixer {
public:
    PoseMixer();
    ~PoseMixer();
    PoseMixer(const PoseMixer&) = delete;
    PoseMixer& operator=(const PoseMixer&) = delete;

    void BeginLayer();
    /// Adds `clip` at `time` with `weight`, for the limbs of `root` at or below the path `mask`; an empty mask takes
    /// every limb.
    void Add(Object& root, const std::shared_ptr<const AnimationClip>& clip, float time, float weight,
             std::string_view mask);
    void EndLayer(float weight);
    /// Writes the blend onto the limbs and starts afresh.
    void Apply();

private:
    struct Limb;
    struct Binding {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> limbs;  // for each of the clip's limbs
    };

    int LimbIndex(Object& root, const std::string& path);
    /// Null when the limb is missing.
    Limb* Resolve(Object& root, int index);
    const Binding& Bind(Object& root, const std::shared_ptr<const AnimationClip>& clip);

    std::vector<Limb> limbs_;
    std::unordered_map<std::string, int> byPath_;
    std::unordered_map<const AnimationClip*, Binding> bindings_;
    std::vector<int> inLayer_;  // the limbs that the current layer drives
    std::vector<int> driven_;   // the limbs that some layer drives
};

/// Whether `path` is `mask` or lies below it; everything is under an empty mask.
bool IsUnderLimb(std::string_view path, std::string_view mask);
