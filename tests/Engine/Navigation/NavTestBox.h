#pragma once

#include "Engine/Core/Schema.h"
#include "Engine/Physics/Collider.h"

/// A box collider for the navigation tests alone, so that they need nothing of the physics module.
class NavTestBox : public Collider {
public:
    static void Describe(Schema<NavTestBox>& schema) {
        schema.Field("centre", &NavTestBox::centre);
        schema.Field("size", &NavTestBox::size);
    }

    Bounds WorldBounds() const override {
        return Bounds{centre - size * 0.5f, centre + size * 0.5f}.Transformed(Owner().LocalToWorld());
    }

    void AppendWorldTriangles(std::vector<Vector3>& triangles) const override {
        const Vector3 half = size * 0.5f;
        for (int axis = 0; axis < 3; ++axis) {
            for (const float side : {-1.0f, 1.0f}) AppendFace(axis, side, half, triangles);
        }
    }

    Vector3 centre;
    Vector3 size{1};

private:
    /// Two triangles of the face whose normal is `side` along `axis`, wound so that their normal points out.
    void AppendFace(int axis, float side, Vector3 half, std::vector<Vector3>& triangles) const {
        Vector3 normal(0);
        normal[axis] = side;
        Vector3 u(0);
        Vector3 v(0);
        u[(axis + 1) % 3] = half[(axis + 1) % 3];
        v[(axis + 2) % 3] = half[(axis + 2) % 3];
        const Vector3 middle = centre + normal * half;
        Vector3 quad[4] = {middle - u - v, middle + u - v, middle + u + v, middle - u + v};
        if (glm::dot(glm::cross(quad[1] - quad[0], quad[2] - quad[0]), normal) < 0) std::swap(quad[1], quad[3]);
        for (const int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(Owner().ToWorld(quad[i]));
    }
};
