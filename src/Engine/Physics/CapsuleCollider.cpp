/*
 * Builds a world capsule from a local centre, radius, height and axis, as two end points and a
 * radius. WorldShape computes it anew at each call, and the setters report their edits through
 * ShapeChanged.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include "Engine/Core/Schema.h"

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
    schema.Field("center", &CapsuleCollider::center_);
    schema.Field("radius", &CapsuleCollider::radius_);
    schema.Field("height", &CapsuleCollider::height_);
    schema.Field("axis", &CapsuleCollider::axis_);
}

PhysicsShape CapsuleCollider::WorldShape() const {
    const Object& owner = Owner();
    // The axis indexes vectors below, so a value outside the enum is pulled into 0 to 2 first.
    const int along = Clamp(static_cast<int>(axis_), 0, 2);
    const Vector3 scale = glm::abs(owner.Scale());
    const float radius = std::abs(radius_) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // Distance from the centre to each end's ball centre: height 2 and radius 0.5 at scale 1 give
    // 0.5. Zero makes both ends coincide.
    const float reach = std::max(0.0f, std::abs(height_) * scale[along] * 0.5f - radius);
    Vector3 axis;
    axis[along] = 1;
    const Vector3 centre = owner.ToWorld(center_);
    const Vector3 offset = owner.Rotation() * axis * reach;
    return PhysicsShape::Capsule(centre - offset, centre + offset, radius);
}

void CapsuleCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    axis_ = axis;
    ShapeChanged();
}
