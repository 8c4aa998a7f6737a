#include "Engine/Physics/PhysicsShape.h"

#include <array>

namespace {

// A round shape becomes a hull of latitude bands: enough for walkable ground, few enough for thousands of shapes.
constexpr int kSegments = 12;
constexpr int kBands = 6;  // even, so that a ring lies on the equator

/// A corner of the unit hull: a direction, and whether it belongs to the capsule's end rather than its start.
struct HullCorner {
    Vector3 direction;
    bool atEnd = false;
};

/// The unit sphere's hull as triangles, with the capsule's side between two copies of the equator, and the factor
/// that pushes every face out to touch the sphere at least.
struct UnitHull {
    std::vector<HullCorner> corners;
    float reach = 1;
};

HullCorner Corner(int ring, int segment) {
    // The rings run from the start's pole to the equator, then again from the equator to the end's pole.
    const bool atEnd = ring > kBands / 2;
    const int latitude = atEnd ? ring - 1 : ring;
    const float pitch = (float(latitude) / kBands - 0.5f) * kPi;
    const float turn = float(segment % kSegments) / kSegments * 2 * kPi;
    return {{std::cos(pitch) * std::cos(turn), std::sin(pitch), std::cos(pitch) * std::sin(turn)}, atEnd};
}

void AddTriangle(UnitHull& hull, HullCorner a, HullCorner b, HullCorner c) {
    hull.corners.insert(hull.corners.end(), {a, b, c});
    // The side band lies flat on the sphere's equator here; it is the nearest to the centre only on a capsule.
    if (a.atEnd != b.atEnd || b.atEnd != c.atEnd) return;
    const Vector3 normal = Normalized(glm::cross(b.direction - a.direction, c.direction - a.direction));
    hull.reach = std::min(hull.reach, std::abs(glm::dot(normal, a.direction)));
}

UnitHull MakeUnitHull() {
    UnitHull hull;
    constexpr int kRings = kBands + 2;
    for (int ring = 0; ring + 1 < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const HullCorner low = Corner(ring, segment), lowNext = Corner(ring, segment + 1);
            const HullCorner high = Corner(ring + 1, segment), highNext = Corner(ring + 1, segment + 1);
            if (ring > 0) AddTriangle(hull, low, lowNext, highNext);
            if (ring + 2 < kRings) AddTriangle(hull, low, highNext, high);
        }
    }
    hull.reach = 1 / hull.reach;
    return hull;
}

/// Keeps a triangle of a convex hull as the caller expects: clockwise seen from outside, which in this left-handed
/// space means that the cross product of its first two edges points away from the centre.
void AppendOutward(std::vector<Vector3>& triangles, Vector3 centre, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, (a + b + c) / 3.0f - centre) < 0) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
}

/// The shortest turn of +y onto a unit direction.
Quaternion TurnUpTo(Vector3 direction) {
    const Vector3 axis = glm::cross(kUp, direction);
    if (IsZero(axis)) return direction.y > 0 ? Quaternion() : AngleAxis(180, kRight);
    return AngleAxis(std::acos(Clamp(glm::dot(kUp, direction), -1, 1)) * kRadToDeg, Normalized(axis));
}

}  // namespace

void PhysicsShape::AppendTriangles(std::vector<Vector3>& triangles) const {
    if (isBox_) {
        AppendBoxTriangles(triangles);
    } else {
        AppendRoundTriangles(triangles);
    }
}

void PhysicsShape::AppendBoxTriangles(std::vector<Vector3>& triangles) const {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corners[i] = FromBox(sign * halfSize_);
    }
    // Each face by its four corners in order round it.
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : kFaces) {
        AppendOutward(triangles, centre_, corners[face[0]], corners[face[1]], corners[face[2]]);
        AppendOutward(triangles, centre_, corners[face[0]], corners[face[2]], corners[face[3]]);
    }
}

void PhysicsShape::AppendRoundTriangles(std::vector<Vector3>& triangles) const {
    static const UnitHull hull = MakeUnitHull();
    const bool isSphere = LengthSquared(end_ - start_) == 0;
    const Quaternion turn = isSphere ? Quaternion() : TurnUpTo(Normalized(end_ - start_));
    const float reach = radius_ * hull.reach;
    for (size_t i = 0; i < hull.corners.size(); i += 3) {
        const HullCorner* corner = &hull.corners[i];
        const bool onSide = corner[0].atEnd != corner[1].atEnd || corner[1].atEnd != corner[2].atEnd;
        if (onSide && isSphere) continue;
        Vector3 points[3];
        for (int k = 0; k < 3; ++k) points[k] = (corner[k].atEnd ? end_ : start_) + turn * corner[k].direction * reach;
        AppendOutward(triangles, centre_, points[0], points[1], points[2]);
    }
}
