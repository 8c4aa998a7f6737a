#pragma once

#include "Engine/Physics/Collider.h"

/// The object's axis along which a capsule stands.
enum class CapsuleAxis { x, y, z };

/// A cylinder with round ends, standing along one of its object's axes. Its height counts both ends; a height below
/// twice the radius gives a ball. The radius takes the larger scale across the axis.
class CapsuleCollider : public Collider {
public:
    /// Content: "center", "radius", "height", "axis" ("x", "y", "z" or 0 to 2).
    static void Describe(Schema<CapsuleCollider>& schema);

    PhysicsShape WorldShape() const override;

    Vector3 Center() const { return center_; }
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    CapsuleAxis Axis() const { return axis_; }
    void SetCenter(Vector3 center);
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetAxis(CapsuleAxis axis);

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleAxis axis_ = CapsuleAxis::y;
};
