/*
 * Turns a box's local centre and size into a world shape on demand, and passes each edit to
 * ShapeChanged so that a registered body learns of it.
 */
#include "Engine/Physics/BoxCollider.h"

#include "Engine/Core/Schema.h"

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Field("center", &BoxCollider::center_);
    schema.Field("size", &BoxCollider::size_);
}

PhysicsShape BoxCollider::WorldShape() const {
    const Object& owner = Owner();
    // Halved because the shape takes half sizes; size 2 under scale -3 gives 3, as the absolute
    // value drops the mirroring.
    return PhysicsShape::Box(owner.ToWorld(center_), owner.Rotation(), glm::abs(size_ * owner.Scale()) * 0.5f);
}

void BoxCollider::SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}
