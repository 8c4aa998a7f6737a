#pragma once

// Keyframes on the limbs of a model: content/clips/<address>.json, or written in place where a field takes a clip.
// Sampling a limb costs a binary search on each of its tracks.
//
//   {
//     "length": 0.8, "loop": true,            // the length is the last key's time unless given
//     "interpolation": "linear",              // or "smooth" (eased in and out) or "step"
//     "limbs": {
//       "Body/ArmL": {"rotation": [[0, [0, 0, 0]], [0.4, [60, 0, 0]], [0.8, [0, 0, 0]]]},
//       ".": {"position": [[0, [0, 0, 0]], [0.4, [0, 0.2, 0]]], "scale": [[0, 1]]}
//     }
//   }
//
// A limb is a path under the animated object, "." being the object itself. Each key is [time, value]: positions and
// scales as vectors (a scale may be one number), rotations as [pitch, yaw, roll] in degrees, and the numbers that
// other modules register (see AnimatedProperty.h) as numbers.

#include "Engine/Core/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ContentNode;
struct FieldSource;

enum class KeyInterpolation { linear, smooth, step };

template <class Value>
struct Track {
    std::vector<float> times;
    std::vector<Value> values;

    bool empty() const { return times.empty(); }
    Value Sample(float time, KeyInterpolation interpolation) const;
};

struct AnimatedProperty;

struct PropertyTrack {
    const AnimatedProperty* property = nullptr;
    Track<float> track;
};

/// The tracks of one limb.
struct LimbTracks {
    std::string path;  // "" for the animated object itself
    Track<Vector3> position;
    Track<Quaternion> rotation;
    Track<Vector3> scale;
    std::vector<PropertyTrack> properties;
};

/// A local pose of a limb, or the part of one that a clip gives.
struct LimbPose {
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
};

class AnimationClip {
public:
    /// Null for a missing file; throws a ContentError for a broken one.
    static std::shared_ptr<AnimationClip> Load(std::string_view address);
    /// A clip written in place, which may give itself a "name".
    static std::shared_ptr<AnimationClip> FromContent(const FieldSource& source);
    static std::shared_ptr<AnimationClip> Parse(const ContentNode& node, std::string name);

    AnimationClip(std::string name, float length, bool loop, KeyInterpolation interpolation,
                  std::vector<LimbTracks> limbs);

    /// The last part of its address.
    const std::string& Name() const { return name_; }
    /// Seconds; never below the last key's time.
    float Length() const { return length_; }
    bool Loop() const { return loop_; }
    const std::vector<LimbTracks>& Limbs() const { return limbs_; }

    /// What the clip gives limb `index` at `time`, which is clamped to the clip.
    LimbPose Sample(size_t index, float time) const;
    /// The value of the limb's property track `property` at `time`.
    float SampleProperty(size_t index, size_t property, float time) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    KeyInterpolation interpolation_;
    std::vector<LimbTracks> limbs_;
};
