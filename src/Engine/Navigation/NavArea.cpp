/*
 * Turns a box given in its object's space into the world-space outline and height range that it
 * covers.
 */
#include "Engine/Navigation/NavArea.h"

#include "Engine/Core/Schema.h"

void NavArea::Describe(Schema<NavArea>& schema) {
    schema.Field("area", &NavArea::area);
    schema.Field("centre", &NavArea::centre);
    schema.Field("size", &NavArea::size);
}

void NavArea::FootprintCorners(Vector3 (&corners)[4]) const {
    const Vector3 half = size * 0.5f;
    const Vector2 signs[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        // The signs' y goes to z: for a size of (4, 2, 6) the first corner is the centre plus (-2,
        // 0, -3).
        corners[i] = Owner().ToWorld(centre + Vector3(half.x * signs[i].x, 0, half.z * signs[i].y));
    }
}

Vector2 NavArea::HeightRange() const {
    const Bounds local{centre - size * 0.5f, centre + size * 0.5f};
    const Bounds world = local.Transformed(Owner().LocalToWorld());
    return {world.min.y, world.max.y};
}
