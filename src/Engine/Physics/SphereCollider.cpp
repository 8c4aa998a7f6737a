/*
 * Turns a local centre and radius into the world-space sphere that queries test, and reports each
 * edit through ShapeChanged.
 */
#include "Engine/Physics/SphereCollider.h"

#include "Engine/Core/Schema.h"

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
    schema.Field("center", &SphereCollider::center_);
    schema.Field("radius", &SphereCollider::radius_);
}

PhysicsShape SphereCollider::WorldShape() const {
    const Object& owner = Owner();
    // A mirrored axis has a negative scale: (-3, 1, 2) with radius 0.5 must give 1.5, not 1.
    const Vector3 scale = glm::abs(owner.Scale());
    return PhysicsShape::Sphere(owner.ToWorld(center_), radius_ * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
