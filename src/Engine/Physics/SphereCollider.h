#pragma once

#include "Engine/Physics/Collider.h"

/// A ball; an uneven scale keeps it round, at the largest scale.
class SphereCollider : public Collider {
public:
    /// Content: "center", "radius".
    static void Describe(Schema<SphereCollider>& schema);

    PhysicsShape WorldShape() const override;

    Vector3 Center() const { return center_; }
    float Radius() const { return radius_; }
    void SetCenter(Vector3 center);
    void SetRadius(float radius);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};
