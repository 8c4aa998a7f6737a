/*
 * Finds where rays and moving spheres first touch a box or a capsule; a capsule whose ends
 * coincide acts as a sphere. CastRay and CastSphere settle what happens at the start, then hand
 * over to Reach, which gets a distance from Enter and derives the contact point and normal through
 * ClosestPoint. A moving sphere is treated as a ray against the shape grown by its radius.
 * Distances are true lengths only for unit directions, which callers must supply; CastSphere also
 * takes a zero direction, as an overlap test.
 */
#include "Engine/Physics/PhysicsShape.h"

#include <glm/ext/quaternion_common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace {

/// Below this, a direction counts as parallel to a plane or an axis.
constexpr float kParallel = 1e-12f;

/// Where a ray from outside first enters a sphere.
std::optional<float> EnterSphere(Vector3 origin, Vector3 direction, Vector3 centre, float radius) {
    // Solves t² + 2·along·t + excess = 0, which holds for a unit direction only. From x = -5 along
    // +x at a unit sphere about the origin: along -5, excess 24, discriminant 1, entry 4.
    const Vector3 offset = origin - centre;
    const float along = glm::dot(offset, direction);
    const float excess = glm::dot(offset, offset) - radius * radius;
    // Outside and heading away: both roots would lie behind the start.
    if (excess > 0 && along > 0) return std::nullopt;
    const float discriminant = along * along - excess;
    if (discriminant < 0) return std::nullopt;
    // A start inside has a negative first root, which becomes 0.
    return std::max(0.0f, -along - std::sqrt(discriminant));
}

/// Where a ray from outside first enters the round side of a capsule, between its ends.
std::optional<float> EnterCylinder(Vector3 origin, Vector3 direction, Vector3 start, Vector3 end, float radius) {
    Vector3 axis = end - start;
    const float length = Length(axis);
    // With no length there is no axis to divide out, and the end spheres cover the whole shape.
    if (length * length < kParallel) return std::nullopt;
    axis /= length;
    const Vector3 offset = origin - start;
    // Dropping the parts along the axis leaves a ray against a circle. `across` is usually shorter
    // than unit length, so the quadratic keeps its factor a.
    const Vector3 across = direction - axis * glm::dot(direction, axis);
    const Vector3 offsetAcross = offset - axis * glm::dot(offset, axis);
    const float a = glm::dot(across, across);
    const float b = glm::dot(offsetAcross, across);
    const float c = glm::dot(offsetAcross, offsetAcross) - radius * radius;
    // A ray that starts within the side's reach can only come in through an end.
    if (a < kParallel || c <= 0) return std::nullopt;
    const float discriminant = b * b - a * c;
    if (discriminant < 0) return std::nullopt;
    const float distance = (-b - std::sqrt(discriminant)) / a;
    const float height = glm::dot(offset + direction * distance, axis);
    // A hit past either end belongs to the infinite cylinder, not to the capsule; the end spheres
    // answer there.
    if (distance < 0 || height < 0 || height > length) return std::nullopt;
    return distance;
}

std::optional<float> Earlier(std::optional<float> a, std::optional<float> b) {
    if (!a) return b;
    if (!b) return a;
    return std::min(*a, *b);
}

/// The first entry into a union of parts is the earliest entry into any of them.
std::optional<float> EnterCapsule(Vector3 origin, Vector3 direction, Vector3 start, Vector3 end, float radius) {
    std::optional<float> first = EnterCylinder(origin, direction, start, end, radius);
    first = Earlier(first, EnterSphere(origin, direction, start, radius));
    return Earlier(first, EnterSphere(origin, direction, end, radius));
}

/// Where a ray from outside enters a box about the origin, by the slabs between its faces.
std::optional<float> EnterSlabs(Vector3 origin, Vector3 direction, Vector3 halfSize) {
    float entry = std::numeric_limits<float>::lowest();
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // Avoids dividing by almost zero: such a ray stays between these two faces or never gets
        // there.
        if (std::abs(direction[axis]) < kParallel) {
            if (std::abs(origin[axis]) > halfSize[axis]) return std::nullopt;
            continue;
        }
        const float low = (-halfSize[axis] - origin[axis]) / direction[axis];
        const float high = (halfSize[axis] - origin[axis]) / direction[axis];
        // The ray is inside once it has entered all three slabs, hence the latest entry and the
        // earliest exit. With half size 1, from x = -3 along +x, the entry is 2 and the exit 4.
        entry = std::max(entry, std::min(low, high));
        exit = std::min(exit, std::max(low, high));
    }
    if (entry > exit || exit < 0) return std::nullopt;
    return std::max(entry, 0.0f);
}

}  // namespace

PhysicsShape PhysicsShape::Box(Vector3 centre, Quaternion rotation, Vector3 halfSize) {
    PhysicsShape shape;
    shape.isBox_ = true;
    shape.centre_ = centre;
    shape.rotation_ = rotation;
    shape.halfSize_ = glm::abs(halfSize);
    return shape;
}

PhysicsShape PhysicsShape::Capsule(Vector3 start, Vector3 end, float radius) {
    PhysicsShape shape;
    shape.centre_ = (start + end) * 0.5f;
    shape.start_ = start;
    shape.end_ = end;
    shape.radius_ = std::abs(radius);
    return shape;
}

Bounds PhysicsShape::WorldBounds() const {
    if (!isBox_) return {glm::min(start_, end_) - radius_, glm::max(start_, end_) + radius_};
    const glm::mat3 turn = glm::mat3_cast(rotation_);
    Vector3 reach;
    // The matrix columns are the box's axes in the world. A half size of 1 turned 45 degrees about
    // y reaches 0.707 + 0.707 = 1.414 along x.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(turn[axis]) * halfSize_[axis];
    return {centre_ - reach, centre_ + reach};
}

Vector3 PhysicsShape::ToBox(Vector3 point) const {
    // The conjugate undoes the rotation only while the quaternion has unit length.
    return glm::conjugate(rotation_) * (point - centre_);
}

Vector3 PhysicsShape::FromBox(Vector3 point) const {
    return centre_ + rotation_ * point;
}

Vector3 PhysicsShape::NearestOnSegment(Vector3 point) const {
    const Vector3 axis = end_ - start_;
    const float lengthSquared = glm::dot(axis, axis);
    if (lengthSquared < kParallel) return start_;
    return start_ + axis * Clamp01(glm::dot(point - start_, axis) / lengthSquared);
}

bool PhysicsShape::Contains(Vector3 point) const {
    if (isBox_) return glm::all(glm::lessThanEqual(glm::abs(ToBox(point)), halfSize_));
    return LengthSquared(point - NearestOnSegment(point)) <= radius_ * radius_;
}

Vector3 PhysicsShape::ClosestPoint(Vector3 point) const {
    if (isBox_) return FromBox(glm::clamp(ToBox(point), -halfSize_, halfSize_));
    const Vector3 core = NearestOnSegment(point);
    const Vector3 away = point - core;
    const float distance = Length(away);
    // A point inside comes back unchanged, which callers use to recognise it; this also keeps a
    // zero distance out of the division.
    return distance <= radius_ ? point : core + away * (radius_ / distance);
}

std::optional<float> PhysicsShape::EnterBox(Vector3 origin, Vector3 direction, float radius) const {
    const Vector3 from = ToBox(origin);
    const Vector3 along = glm::conjugate(rotation_) * direction;
    const std::optional<float> entry = EnterSlabs(from, along, halfSize_ + radius);
    if (!entry || radius == 0) return entry;
    // The box grown by a sphere has round edges and corners: beyond two faces, the sphere meets an edge first.
    const Vector3 point = from + along * *entry;
    const glm::bvec3 beyond = glm::greaterThan(glm::abs(point), halfSize_);
    const int beyondCount = int(beyond.x) + int(beyond.y) + int(beyond.z);
    // With half size 1 and radius 0.5, an entry at (1.5, 0.2, 0) lies over a face and stands,
    // while (1.5, 1.2, 0) lies over the edge along z.
    if (beyondCount <= 1) return entry;
    const Vector3 corner = glm::sign(point) * halfSize_;
    std::optional<float> first;
    for (int axis = 0; axis < 3; ++axis) {
        // Edge regions test the one edge that runs along the axis within the box; corners test their three edges.
        if (beyondCount == 2 && beyond[axis]) continue;
        Vector3 other = corner;
        // For an edge, both ends are set on the free axis, as its sign may be 0 there. For a
        // corner, flipping one coordinate gives the far end of that edge.
        other[axis] = beyondCount == 2 ? halfSize_[axis] : -corner[axis];
        Vector3 edgeStart = corner;
        if (beyondCount == 2) edgeStart[axis] = -halfSize_[axis];
        first = Earlier(first, EnterCapsule(from, along, edgeStart, other, radius));
    }
    // None when the sphere slips past the rounding: the grown box's square edge is 0.707 from the
    // real one at radius 0.5.
    return first;
}

std::optional<float> PhysicsShape::Enter(Vector3 origin, Vector3 direction, float radius) const {
    if (isBox_) return EnterBox(origin, direction, radius);
    // A capsule grown by a sphere is just a thicker capsule, so no special cases arise.
    return EnterCapsule(origin, direction, start_, end_, radius_ + radius);
}

namespace {

/// The outward normal at a point on the surface of a box about the origin: that of the face it lies nearest.
Vector3 BoxFaceNormal(Vector3 point, Vector3 halfSize) {
    // The largest value marks the nearest face: half size (1, 2, 3) and point (1, 0.5, 0) give (0,
    // -1.5, -3), so +x. Ties go to x, then y.
    const Vector3 depth = glm::abs(point) - halfSize;
    int axis = depth.x >= depth.y && depth.x >= depth.z ? 0 : depth.y >= depth.z ? 1 : 2;
    Vector3 normal;
    normal[axis] = point[axis] < 0 ? -1.0f : 1.0f;
    return normal;
}

}  // namespace

std::optional<ShapeContact> PhysicsShape::CastRay(Vector3 origin, Vector3 direction, float maxDistance) const {
    // Inside, the closest point is the origin itself, so this one test covers starts in, on and
    // just off the surface.
    if (LengthSquared(origin - ClosestPoint(origin)) <= kSkin * kSkin) return std::nullopt;
    return Reach(origin, direction, 0, maxDistance);
}

std::optional<ShapeContact> PhysicsShape::CastSphere(Vector3 origin, Vector3 direction, float radius,
                                                     float maxDistance) const {
    const Vector3 nearest = ClosestPoint(origin);
    const Vector3 back = origin - nearest;
    // A sphere of no radius has to pass Contains as well before it counts as touching.
    if (LengthSquared(back) <= radius * radius && (radius > 0 || Contains(origin))) {
        // From inside there is no way back to the start to measure, so the normal opposes the
        // movement.
        return ShapeContact{0, nearest, IsZero(back) ? -direction : Normalized(back)};
    }
    if (IsZero(direction)) return std::nullopt;
    return Reach(origin, direction, radius, maxDistance);
}

std::optional<ShapeContact> PhysicsShape::Reach(Vector3 origin, Vector3 direction, float radius,
                                                float maxDistance) const {
    const std::optional<float> distance = Enter(origin, direction, radius);
    if (!distance || *distance > maxDistance) return std::nullopt;
    const Vector3 centre = origin + direction * *distance;
    const Vector3 point = ClosestPoint(centre);
    Vector3 normal = Normalized(centre - point);
    // A ray ends on the surface itself, so centre and point coincide and the normal must come from
    // the shape. A sphere of radius 0.5 stops 0.5 away, which gives the normal directly.
    if (IsZero(normal)) {
        normal =
            isBox_ ? rotation_ * BoxFaceNormal(ToBox(point), halfSize_) : Normalized(point - NearestOnSegment(point));
    }
    return ShapeContact{*distance, point, normal};
}
