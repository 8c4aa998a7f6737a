#pragma once

#include "Engine/Physics/Collider.h"

/// A box along its object's axes.
class BoxCollider : public Collider {
public:
    /// Content: "center", "size".
    static void Describe(Schema<BoxCollider>& schema);

    PhysicsShape WorldShape() const override;

    Vector3 Center() const { return center_; }
    Vector3 Size() const { return size_; }
    void SetCenter(Vector3 center);
    void SetSize(Vector3 size);

private:
    Vector3 center_;
    Vector3 size_{1};
};
