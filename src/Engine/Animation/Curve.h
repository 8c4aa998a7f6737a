#pragma once

// A value over time, as content gives it for a bounce, a height or a scale. Evaluating one costs a binary search
// among its keys.

#include <vector>

struct FieldSource;

/// `inTangent` and `outTangent` are the slopes, in value per second, on either side of the key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    bool operator==(const Keyframe&) const = default;
};

/// Keys in order of time, joined by cubic Hermite segments. Before the first key and after the last the curve holds
/// their values, repeats itself or goes back and forth, as its wrap says. An empty curve is 0 everywhere.
///
/// In content a curve is an array of keys, each [time, value] or [time, value, inTangent, outTangent], or an object
/// {"keys": [...], "wrap": "clamp" | "loop" | "pingPong"}. Keys without tangents get smooth ones, which follow the
/// line through their neighbours: [[0, 0], [1, 1]] is a straight line.
class Curve {
public:
    enum class Wrap { clamp, loop, pingPong };

    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys, Wrap wrap = Wrap::clamp);
    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value) { return Curve({Keyframe{0, value}}); }

    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int KeyCount() const { return static_cast<int>(keys_.size()); }
    /// Keeps the keys in order of time; gives the key's new index.
    int AddKey(Keyframe key);
    /// Replaces key `index`, tangents and all, and gives its index once the keys are in order again. An index out of
    /// range changes nothing and gives -1.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);
    /// Gives key `index` the slope of the line through its neighbours.
    void SmoothTangents(int index);
    Wrap WrapMode() const { return wrap_; }
    void SetWrapMode(Wrap wrap) { wrap_ = wrap; }
    /// From the first key to the last; 0 for fewer than two.
    float Duration() const;

private:
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
    Wrap wrap_ = Wrap::clamp;
};

void ReadField(const FieldSource& source, Curve& value);
