#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Physics/PhysicsShape.h"

#include <vector>

class PhysicsBody;
class PhysicsWorld;

/// A shape that physics queries can hit, on its object's layer. The base of the box, sphere and capsule
/// colliders. The navigation bake reads the same shapes, so that what blocks a ray also shapes the walkable ground.
///
/// Queries see a collider while it is live (enabled, on an active object). It follows its object's world pose: a
/// move costs a note, and the next query brings the colliders that moved up to date. The object's scale scales the
/// shape; a round shape takes the largest scale across it, and a box under an uneven scale and a rotation of an
/// ancestor keeps its right angles.
class Collider : public Component {
public:
    ~Collider() override;

    /// The box around the shape in the world.
    virtual Bounds WorldBounds() const;
    /// The shape's surface as triangles in the world, three points each, wound clockwise seen from outside. A round
    /// shape gives a hull of 12 segments round, whose faces touch the surface from outside.
    virtual void AppendWorldTriangles(std::vector<Vector3>& triangles) const;
    /// The shape in the world as queries test it.
    virtual PhysicsShape WorldShape() const = 0;

protected:
    Collider() = default;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    /// For the setters of a shape's fields: the next query sees the change.
    void ShapeChanged();

private:
    void OnPoseChanged() override;

    PhysicsWorld* world_ = nullptr;  // while registered; the world outlives every object
    PhysicsBody* body_ = nullptr;
};
