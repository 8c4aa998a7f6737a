/*
 * Turns clip content into keyframe tracks and samples them at a given time. Load and FromContent
 * settle the clip's name and pass the node to Parse, which builds the limbs through ReadLimb and
 * ReadTrack and refuses fields it doesn't know. ReadTrack makes sure that a track has at least one
 * key and that its times never fall, and Track::Sample relies on both. A clip has no methods that
 * change it, so sampling leaves no state behind.
 */
#include "Engine/Animation/AnimationClip.h"

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Schema.h"

#include <algorithm>

namespace {

// Maps the linear fraction between two keys to the one used for mixing. Step gives 0, which holds
// the earlier key's value until the next key's time; smooth turns 0.25 into 0.0625 * 2.5 =
// 0.15625.
float Eased(float t, KeyInterpolation interpolation) {
    if (interpolation == KeyInterpolation::step) return 0;
    if (interpolation == KeyInterpolation::smooth) return t * t * (3 - 2 * t);
    return t;
}

// The three overloads let Track::Sample call one name whatever its value type.
float Mix(float from, float to, float t) {
    return Lerp(from, to, t);
}

Vector3 Mix(Vector3 from, Vector3 to, float t) {
    return Lerp(from, to, t);
}

Quaternion Mix(Quaternion from, Quaternion to, float t) {
    return Lerp(from, to, t);
}

std::string LastPart(std::string_view address) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole address is
    // kept: both "walk" and "hero/walk" give "walk".
    return std::string(address.substr(address.find_last_of('/') + 1));
}

template <class Value>
Track<Value> ReadTrack(const FieldSource& source, Value (*read)(const FieldSource&)) {
    Track<Value> track;
    for (const ContentNode& key : source.node.Items()) {
        if (key.Size() != 2) key.Fail("a key is [time, value]");
        const float time = key.Item(0).AsFloat();
        // Equal times are allowed: two keys at 0.4 make the value jump there, as Sample then
        // starts from the later of the two.
        if (!track.times.empty() && time < track.times.back()) key.Fail("keys come in order of time");
        track.times.push_back(time);
        track.values.push_back(read(source.With(key.Item(1))));
    }
    // An empty track would leave Sample without a front or back value to return, and LastKey
    // without a last time.
    if (track.empty()) source.node.Fail("a track needs a key");
    return track;
}

Vector3 ReadVector(const FieldSource& source) {
    return source.As<Vector3>();
}

Quaternion ReadRotation(const FieldSource& source) {
    return source.As<Quaternion>();
}

float ReadNumber(const FieldSource& source) {
    return source.node.AsFloat();
}

LimbTracks ReadLimb(std::string_view path, const FieldSource& source) {
    // The object itself is written as "." in content but kept as an empty path.
    LimbTracks limb{path == "." ? std::string() : std::string(path)};
    for (const auto& [name, node] : source.node.Members()) {
        if (name == "position") {
            limb.position = ReadTrack(source.With(node), ReadVector);
        } else if (name == "rotation") {
            limb.rotation = ReadTrack(source.With(node), ReadRotation);
        } else if (name == "scale") {
            limb.scale = ReadTrack(source.With(node), ReadVector);
        } else if (const AnimatedProperty* property = AnimatedProperties::Find(name)) {
            limb.properties.push_back({property, ReadTrack(source.With(node), ReadNumber)});
        } else {
            node.Fail(
                "a limb has tracks of position, rotation, scale and the numbers that modules register, but no \"" +
                std::string(name) + "\"");
        }
    }
    return limb;
}

float LastKey(const std::vector<LimbTracks>& limbs) {
    float last = 0;
    for (const LimbTracks& limb : limbs) {
        for (const std::vector<float>* times : {&limb.position.times, &limb.rotation.times, &limb.scale.times}) {
            if (!times->empty()) last = std::max(last, times->back());
        }
        // Reads the last time without a check for emptiness, so a property track must have a key,
        // which ReadTrack ensures. The pose tracks above may be empty, as a limb needn't have
        // them.
        for (const PropertyTrack& property : limb.properties) last = std::max(last, property.track.times.back());
    }
    return last;
}

}  // namespace

// Finds the first key later than the time and mixes from the key before it; outside the keys the
// nearest end value holds. With keys at 0, 0.4 and 0.8, time 0.5 lies between the last two and
// gives t = 0.1 / 0.4 = 0.25. The track must not be empty.
template <class Value>
Value Track<Value>::Sample(float time, KeyInterpolation interpolation) const {
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    if (next == times.begin()) return values.front();
    if (next == times.end()) return values.back();
    const auto index = static_cast<size_t>(next - times.begin());
    const float span = times[index] - times[index - 1];
    const float t = span > 0 ? (time - times[index - 1]) / span : 1;
    return Mix(values[index - 1], values[index], Eased(t, interpolation));
}

// Sample is defined in this source file and not in the header, so each value type used elsewhere
// has to be instantiated here.
template struct Track<float>;
template struct Track<Vector3>;
template struct Track<Quaternion>;

// A given length can extend the clip but not cut off keys: 0.5 with a last key at 0.8 becomes 0.8.
// LastKey reads the limbs before they are moved, because length_ is declared ahead of limbs_ in
// the class.
AnimationClip::AnimationClip(std::string name, float length, bool loop, KeyInterpolation interpolation,
                             std::vector<LimbTracks> limbs)
    : name_(std::move(name)),
      length_(std::max(length, LastKey(limbs))),
      loop_(loop),
      interpolation_(interpolation),
      limbs_(std::move(limbs)) {}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view address) {
    const std::optional<ContentNode> node = ContentFiles::ReadJson("clips/" + std::string(address) + ".json");
    return node ? Parse(*node, LastPart(address)) : nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::FromContent(const FieldSource& source) {
    const auto name = source.node.Find("name");
    return Parse(source.node, name ? name->AsString() : std::string());
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const ContentNode& node, std::string name) {
    const FieldSource source{node};
    float length = 0;
    bool loop = false;
    KeyInterpolation interpolation = KeyInterpolation::linear;
    std::vector<LimbTracks> limbs;
    for (const auto& [key, member] : node.Members()) {
        if (key == "length") {
            length = member.AsFloat();
        } else if (key == "loop") {
            loop = member.AsBool();
        } else if (key == "interpolation") {
            interpolation = source.With(member).As<KeyInterpolation>();
        } else if (key == "limbs") {
            for (const auto& [path, limb] : member.Members()) limbs.push_back(ReadLimb(path, source.With(limb)));
        } else if (key != "name") {
            // A name is let through but not read here, as the caller has already chosen it; for a
            // loaded file that is the last part of the address.
            member.Fail("a clip has a name, length, loop, interpolation and limbs");
        }
    }
    return std::make_shared<AnimationClip>(std::move(name), length, loop, interpolation, std::move(limbs));
}

LimbPose AnimationClip::Sample(size_t index, float time) const {
    const LimbTracks& limb = limbs_[index];
    time = Clamp(time, 0, length_);
    LimbPose pose;
    // A part without a track stays unset in the pose, which tells it apart from a part that the
    // clip sets to zero.
    if (!limb.position.empty()) pose.position = limb.position.Sample(time, interpolation_);
    if (!limb.rotation.empty()) pose.rotation = limb.rotation.Sample(time, interpolation_);
    if (!limb.scale.empty()) pose.scale = limb.scale.Sample(time, interpolation_);
    return pose;
}

float AnimationClip::SampleProperty(size_t index, size_t property, float time) const {
    // Both indices must be valid, the second one within this limb's own properties; neither is
    // checked.
    return limbs_[index].properties[property].track.Sample(Clamp(time, 0, length_), interpolation_);
}
