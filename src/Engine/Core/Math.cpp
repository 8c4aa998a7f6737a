/*
 * Does the geometry on colours, boxes, angles and rotations that is too long for the header.
 * Directions become rotations by way of Yaw and Euler, which fix the signs and the order of turns.
 * Where a direction is needed, IsZero catches vectors too short to have one before anything is
 * normalized.
 */
#include "Engine/Core/Math.h"

#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <limits>

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // Reading must reach the end, so a stray character such as in "#12G456" gives none.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // Adds full alpha, so that both forms unpack alike: "#FF8000" becomes 0xFF8000FF, which is
    // 255, 128, 0, 255.
    if (text.size() == 7) value = value << 8 | 0xFF;
    const auto channel = [value](int shift) { return static_cast<int>(value >> shift & 0xFF); };
    return FromBytes(channel(24), channel(16), channel(8), channel(0));
}

bool Bounds::Contains(Vector3 point) const {
    return glm::clamp(point, min, max) == point;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    const Vector3 centre(matrix * Vector4(Centre(), 1));
    const Vector3 half = Size() * 0.5f;
    Vector3 reach;
    // Sums how far each half edge reaches along the world axes, whatever its sign, which spares
    // transforming eight corners. A unit cube turned by 45 degrees about y reaches about 0.71 in x
    // and z instead of 0.5.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vector3(matrix[axis])) * half[axis];
    return {centre - reach, centre + reach};
}

std::optional<float> Bounds::EntryDistance(const Ray& ray) const {
    float entry = std::numeric_limits<float>::lowest();
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two faces never crosses them, and dividing would yield
        // infinities or NaN: it misses unless it starts between them.
        if (ray.direction[axis] == 0) {
            if (ray.origin[axis] < min[axis] || ray.origin[axis] > max[axis]) return std::nullopt;
            continue;
        }
        const float a = (min[axis] - ray.origin[axis]) / ray.direction[axis];
        const float b = (max[axis] - ray.origin[axis]) / ray.direction[axis];
        entry = std::max(entry, std::min(a, b));
        exit = std::min(exit, std::max(a, b));
    }
    // The ray is inside the box where its spans on the axes overlap. No overlap is a miss, and a
    // negative exit means the box lies behind.
    if (entry > exit || exit < 0 || IsZero(ray.direction)) return std::nullopt;
    return entry;
}

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    // A quaternion and its negative are the same rotation; the one nearer to `from` gives the
    // shorter turn.
    if (glm::dot(from, to) < 0) to = -to;
    t = Clamp01(t);
    return glm::normalize(from * (1 - t) + to * t);
}

float MoveTowards(float from, float to, float step) {
    return std::abs(to - from) <= step ? to : from + std::copysign(step, to - from);
}

float PingPong(float t, float length) {
    if (length <= 0) return 0;
    // Floor rather than fmod keeps the phase from going negative: for length 2, t = -1 gives phase
    // 3 and so 1.
    const float phase = t - std::floor(t / (2 * length)) * 2 * length;
    return length - std::abs(phase - length);
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    return IsZero(axis) ? Quaternion() : glm::angleAxis(degrees * kDegToRad, Normalized(axis));
}

Quaternion Euler(float pitch, float yaw, float roll) {
    Quaternion result = glm::angleAxis(yaw * kDegToRad, kUp);
    if (pitch != 0) result *= glm::angleAxis(pitch * kDegToRad, kRight);
    if (roll != 0) result *= glm::angleAxis(roll * kDegToRad, kForward);
    return result;
}

Quaternion LookRotation(Vector3 direction) {
    if (IsZero(direction)) return {};
    return Euler(std::atan2(-direction.y, Length(Flat(direction))) * kRadToDeg, Yaw(direction), 0);
}

float Yaw(Vector3 direction) {
    const float degrees = std::atan2(direction.x, direction.z) * kRadToDeg;
    // A tiny negative angle plus 360 can round to 360 itself, which fmod turns into 0.
    return degrees >= 0 ? degrees : std::fmod(degrees + 360, 360.0f);
}

float Yaw(Quaternion rotation) {
    return Yaw(rotation * kForward);
}

float AngleBetween(Vector3 a, Vector3 b) {
    if (IsZero(a) || IsZero(b)) return 0;
    // Needs no unit vectors, and stays accurate for small angles, where an arc cosine would not.
    return std::atan2(Length(glm::cross(a, b)), glm::dot(a, b)) * kRadToDeg;
}

float AngleBetween(Quaternion a, Quaternion b) {
    const Quaternion turn = glm::conjugate(a) * b;
    // The absolute value picks the shorter turn, so the result stays within 180.
    return 2 * std::atan2(Length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * kRadToDeg;
}

Vector3 RotateTowards(Vector3 from, Vector3 to, float degrees) {
    if (IsZero(to)) return from;
    if (AngleBetween(from, to) <= degrees) return Normalized(to) * Length(from);
    const Vector3 axis = glm::cross(from, to);
    return AngleAxis(degrees, IsZero(axis) ? kUp : axis) * from;
}

Matrix4 PoseMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}
