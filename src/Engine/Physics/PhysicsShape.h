#pragma once

// The exact shape of a collider in the world, and the tests that queries make of it. Closed-form geometry: a test
// costs a few dozen multiplications and allocates nothing, and its points are as exact as floats allow.

#include "Engine/Core/Math.h"

#include <optional>
#include <vector>

/// Where a ray or a moving sphere meets a shape.
struct ShapeContact {
    float distance = 0;
    /// On the shape's surface.
    Vector3 point;
    /// Unit length, away from the shape.
    Vector3 normal;
};

/// A box that may be turned, or a capsule: every point within `radius` of the segment from `start` to `end`. A
/// sphere is a capsule whose ends meet.
class PhysicsShape {
public:
    static constexpr float kSkin = 1e-4f;

    static PhysicsShape Box(Vector3 centre, Quaternion rotation, Vector3 halfSize);
    static PhysicsShape Capsule(Vector3 start, Vector3 end, float radius);
    static PhysicsShape Sphere(Vector3 centre, float radius) { return Capsule(centre, centre, radius); }

    bool IsBox() const { return isBox_; }
    Vector3 Centre() const { return centre_; }
    Bounds WorldBounds() const;
    /// Also true on the surface.
    bool Contains(Vector3 point) const;
    /// The point of the shape nearest to `point`, which is `point` itself inside.
    Vector3 ClosestPoint(Vector3 point) const;

    /// Where a ray first enters the shape within `maxDistance`. None when it starts inside, on the surface or within
    /// kSkin of it, which a point computed on the surface may miss by rounding. `direction` must be of unit length.
    std::optional<ShapeContact> CastRay(Vector3 origin, Vector3 direction, float maxDistance) const;
    /// Where a sphere moving from `origin` first touches the shape within `maxDistance`. A sphere that touches it
    /// at the start meets it at distance 0, at the shape's point nearest to `origin`, with a normal that points back
    /// at `origin` (or against `direction` when `origin` is inside). `direction` is of unit length, or zero.
    std::optional<ShapeContact> CastSphere(Vector3 origin, Vector3 direction, float radius, float maxDistance) const;

    /// A convex hull of the shape, three points a triangle, wound clockwise seen from outside. A box gives its own 12
    /// triangles; round shapes give a hull whose faces lie just outside the surface.
    void AppendTriangles(std::vector<Vector3>& triangles) const;

private:
    PhysicsShape() = default;

    /// In the box's own frame, with the moving sphere's radius added to the box.
    std::optional<float> EnterBox(Vector3 origin, Vector3 direction, float radius) const;
    Vector3 ToBox(Vector3 point) const;
    Vector3 FromBox(Vector3 point) const;
    Vector3 NearestOnSegment(Vector3 point) const;
    /// How far a sphere from outside the shape moves before it touches it.
    std::optional<float> Enter(Vector3 origin, Vector3 direction, float radius) const;
    std::optional<ShapeContact> Reach(Vector3 origin, Vector3 direction, float radius, float maxDistance) const;
    void AppendBoxTriangles(std::vector<Vector3>& triangles) const;
    void AppendRoundTriangles(std::vector<Vector3>& triangles) const;

    bool isBox_ = false;
    Vector3 centre_;
    Quaternion rotation_;
    Vector3 halfSize_;
    Vector3 start_;
    Vector3 end_;
    float radius_ = 0;
};
