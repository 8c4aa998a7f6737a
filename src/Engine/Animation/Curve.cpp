/*
 * Evaluates curves, edits their keys and reads them from content. Evaluate first brings the time
 * between the first and last key, if the curve loops or goes back and forth, then finds the keys
 * on either side and joins them with a cubic. That search needs the keys in order of time, which
 * the constructor and AddKey see to; MoveKey goes through AddKey for it. ReadField builds the
 * whole curve before it smooths, as a smooth slope needs the neighbours on both sides.
 */
#include "Engine/Animation/Curve.h"

#include "Engine/Core/Schema.h"

#include <algorithm>
#include <cmath>

namespace {

bool EarlierThan(const Keyframe& key, float time) {
    return key.time < time;
}

/// The slope between the neighbours of key `index`, or towards the one neighbour of an end key.
float SmoothSlope(const std::vector<Keyframe>& keys, size_t index) {
    // At an end the key stands in for the missing neighbour, so a lone key has no span and gets a
    // slope of 0. Keys (0, 0), (1, 3) and (2, 2) get 3, 1 and -1.
    const Keyframe& before = keys[index > 0 ? index - 1 : index];
    const Keyframe& after = keys[index + 1 < keys.size() ? index + 1 : index];
    const float span = after.time - before.time;
    return span > 0 ? (after.value - before.value) / span : 0;
}

float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    const float span = to.time - from.time;
    if (span <= 0) return to.value;
    const float s = (time - from.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // The slopes are per second while `s` runs from 0 to 1, so they are multiplied by `span`.
    // Halfway from 0 to 1 with flat tangents this gives 0.5.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * span * from.outTangent +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys, Wrap wrap) : keys_(std::move(keys)), wrap_(wrap) {
    // Stable, so keys at the same time stay in the order given; two of them make a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    time = WrapTime(time);
    // With both ends answered here, the search below finds a key past the first, and `next - 1` is
    // a key too.
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // At the very time of a jump this is the first of its keys, so the value before the jump still
    // holds.
    const auto next = std::lower_bound(keys_.begin(), keys_.end(), time, EarlierThan);
    return Hermite(*(next - 1), *next, time);
}

float Curve::WrapTime(float time) const {
    const float duration = Duration();
    // Without a span the remainder below would be a division by 0.
    if (wrap_ == Wrap::clamp || duration <= 0) return time;
    const float start = keys_.front().time;
    if (wrap_ == Wrap::loop) {
        // fmod keeps the sign of the time: for keys from 1 to 3, a time of 0.5 gives -0.5, then
        // 1.5, and so 2.5. The time of the last key wraps to the first.
        const float offset = std::fmod(time - start, duration);
        return start + (offset < 0 ? offset + duration : offset);
    }
    // Times before the first key are mirrored: half a second before it reads as half a second
    // after it.
    return start + PingPong(std::abs(time - start), duration);
}

int Curve::AddKey(Keyframe key) {
    // The new key goes after those of the same time.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float time, const Keyframe& other) { return time < other.time; });
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

int Curve::MoveKey(int index, Keyframe key) {
    if (index < 0 || index >= KeyCount()) return -1;
    // The index is counted without the old key: of keys at 0, 1 and 2, moving the first to 1.5
    // gives 1.
    RemoveKey(index);
    return AddKey(key);
}

void Curve::RemoveKey(int index) {
    if (index >= 0 && index < KeyCount()) keys_.erase(keys_.begin() + index);
}

void Curve::SmoothTangents(int index) {
    if (index < 0 || index >= KeyCount()) return;
    // Only times and values go into a slope, so keys can be smoothed in whatever order.
    const float slope = SmoothSlope(keys_, static_cast<size_t>(index));
    keys_[index].inTangent = slope;
    keys_[index].outTangent = slope;
}

float Curve::Duration() const {
    return keys_.size() < 2 ? 0 : keys_.back().time - keys_.front().time;
}

namespace {

constexpr size_t kShortKey = 2;
constexpr size_t kKeyWithTangents = 4;

/// A key, and whether it gave its tangents.
std::pair<Keyframe, bool> ReadKey(const ContentNode& node) {
    if (node.IsObject()) {
        Keyframe key{node.Member("time").AsFloat(), node.Member("value").AsFloat()};
        const auto in = node.Find("in");
        const auto out = node.Find("out");
        for (const auto& [name, member] : node.Members()) {
            if (name != "time" && name != "value" && name != "in" && name != "out") {
                member.Fail("a key has time, value, in and out");
            }
        }
        if (in.has_value() != out.has_value()) node.Fail("a key gives both tangents or neither");
        if (in) {
            key.inTangent = in->AsFloat();
            key.outTangent = out->AsFloat();
        }
        // The flag tells tangents written as 0, which stay flat, from those left out, which
        // ReadField smooths.
        return {key, in.has_value()};
    }
    if (node.Size() != kShortKey && node.Size() != kKeyWithTangents) {
        node.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
    }
    Keyframe key{node.Item(0).AsFloat(), node.Item(1).AsFloat()};
    if (node.Size() == kShortKey) return {key, false};
    key.inTangent = node.Item(2).AsFloat();
    key.outTangent = node.Item(3).AsFloat();
    return {key, true};
}

}  // namespace

void ReadField(const FieldSource& source, Curve& value) {
    ContentNode keyList = source.node;
    Curve::Wrap wrap = Curve::Wrap::clamp;
    if (source.node.IsObject()) {
        for (const auto& [name, member] : source.node.Members()) {
            if (name != "keys" && name != "wrap") member.Fail("a curve has keys and a wrap");
        }
        keyList = source.node.Member("keys");
        if (const auto wrapNode = source.node.Find("wrap")) wrap = source.With(*wrapNode).As<Curve::Wrap>();
    }
    std::vector<Keyframe> keys;
    std::vector<bool> given;
    for (const ContentNode& item : keyList.Items()) {
        const auto [key, hasTangents] = ReadKey(item);
        // Equal times pass, for a jump. `given` is matched to the curve's keys by index, which
        // holds only if the constructor's sort moves nothing.
        if (!keys.empty() && key.time < keys.back().time) item.Fail("keys come in order of time");
        keys.push_back(key);
        given.push_back(hasTangents);
    }
    value = Curve(keys, wrap);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!given[i]) value.SmoothTangents(static_cast<int>(i));
    }
}
