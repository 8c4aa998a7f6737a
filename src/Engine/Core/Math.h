#pragma once

// Space is left-handed with y up. Yaw 0 looks along +z and grows clockwise seen from above; positive pitch looks
// down. Angles are degrees. Vectors start as zero, rotations and matrices as the identity.

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

/// Channels from 0 to 1, not premultiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// Reads "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> FromHex(std::string_view text);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    bool operator==(const Color&) const = default;
};

/// `min` is the lower left corner.
struct Rect {
    Vector2 min;
    Vector2 size;

    Vector2 Max() const { return min + size; }
    Vector2 Centre() const { return min + size * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x < Max().x && p.y < Max().y; }
};

struct Ray {
    Vector3 origin;
    Vector3 direction = kForward;  // unit length

    Vector3 At(float distance) const { return origin + direction * distance; }
};

/// A box along the axes.
struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 Centre() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    bool Contains(Vector3 point) const;
    /// The box around this one after it has been moved by `matrix`.
    Bounds Transformed(const Matrix4& matrix) const;
    /// How far along the ray it enters the box: negative when it starts inside, none when it misses.
    std::optional<float> EntryDistance(const Ray& ray) const;
};

/// One bit for each of the 32 layers.
using LayerMask = unsigned;
inline constexpr LayerMask kAllLayers = ~0u;
constexpr LayerMask LayerBit(int layer) {
    return 1u << layer;
}

/// Unlike std::clamp this takes a crossed range, where `low` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

// Every Lerp clamps `t` to 0..1.
constexpr float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
template <glm::length_t N>
glm::vec<N, float> Lerp(glm::vec<N, float> from, glm::vec<N, float> to, float t) {
    return from + (to - from) * Clamp01(t);
}
Color Lerp(Color from, Color to, float t);
/// Takes the short way round.
Quaternion Lerp(Quaternion from, Quaternion to, float t);

template <glm::length_t N>
float Length(glm::vec<N, float> v) {
    return glm::length(v);
}
template <glm::length_t N>
float LengthSquared(glm::vec<N, float> v) {
    return glm::dot(v, v);
}
template <glm::length_t N>
float Distance(glm::vec<N, float> a, glm::vec<N, float> b) {
    return glm::length(a - b);
}
/// Also true for a vector too short to have a direction.
template <glm::length_t N>
bool IsZero(glm::vec<N, float> v) {
    return LengthSquared(v) < 1e-10f;
}
/// Zero stays zero.
template <glm::length_t N>
glm::vec<N, float> Normalized(glm::vec<N, float> v) {
    return IsZero(v) ? glm::vec<N, float>(0) : v / Length(v);
}
template <glm::length_t N>
glm::vec<N, float> ClampLength(glm::vec<N, float> v, float limit) {
    return LengthSquared(v) > limit * limit ? Normalized(v) * limit : v;
}
/// Never moves past `to`.
template <glm::length_t N>
glm::vec<N, float> MoveTowards(glm::vec<N, float> from, glm::vec<N, float> to, float step) {
    return Distance(from, to) <= step ? to : from + Normalized(to - from) * step;
}
float MoveTowards(float from, float to, float step);

inline Vector3 WithY(Vector3 v, float y) {
    return {v.x, y, v.z};
}
inline Vector3 Flat(Vector3 v) {
    return WithY(v, 0);
}
inline float FlatDistance(Vector3 a, Vector3 b) {
    return Length(Flat(a - b));
}
/// (x, y) on the ground plane as (x, 0, y).
inline Vector3 OnGround(Vector2 v) {
    return {v.x, 0, v.y};
}

/// The triangle wave that rises from 0 to `length` and falls back, with period 2 * `length`.
float PingPong(float t, float length);

/// Rolls about z, then pitches about x, then yaws about y.
Quaternion Euler(float pitch, float yaw, float roll);
inline Quaternion Euler(Vector3 angles) {
    return Euler(angles.x, angles.y, angles.z);
}
Quaternion AngleAxis(float degrees, Vector3 axis);
/// The rotation without roll that turns +z onto `direction`; the identity for zero.
Quaternion LookRotation(Vector3 direction);
/// The heading of a direction, from 0 up to 360.
float Yaw(Vector3 direction);
float Yaw(Quaternion rotation);
/// From 0 to 180; 0 when either vector is zero.
float AngleBetween(Vector3 a, Vector3 b);
float AngleBetween(Quaternion a, Quaternion b);
/// Turns the direction `from` towards `to` by at most `degrees`, keeping its length.
Vector3 RotateTowards(Vector3 from, Vector3 to, float degrees);
/// Scales, then rotates, then moves.
Matrix4 PoseMatrix(Vector3 position, Quaternion rotation, Vector3 scale);
