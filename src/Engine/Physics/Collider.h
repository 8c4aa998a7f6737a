#pragma once

#include "Engine/Core/Component.h"

#include <vector>

/// A shape that physics queries can hit, on its object's layer. The base of the box, sphere, capsule and mesh
/// colliders. The navigation bake reads the same shapes, so that what blocks a ray also shapes the walkable ground.
class Collider : public Component {
public:
    /// The box around the shape in the world.
    virtual Bounds WorldBounds() const = 0;
    /// The shape's surface as triangles in the world, three points each, wound clockwise seen from outside.
    virtual void AppendWorldTriangles(std::vector<Vector3>& triangles) const = 0;
};
