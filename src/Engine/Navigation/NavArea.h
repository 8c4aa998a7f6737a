#pragma once

#include "Engine/Core/Component.h"

#include <string>

template <class T>
class Schema;

/// A box that gives the ground inside it a named area, such as an indoor floor. The bake marks the ground under the box
/// as seen from above, rotated with the object about y only; where boxes overlap, the later one in the scene wins.
/// Area names become bits of an area mask (NavMesh.h); a scene may name up to 15 besides the plain ground.
class NavArea : public Component {
public:
    static void Describe(Schema<NavArea>& schema);

    /// The box's four corners on the ground, in the world, in order round the box.
    void FootprintCorners(Vector3 (&corners)[4]) const;
    /// The box's lowest and highest world height.
    Vector2 HeightRange() const;

    std::string area;
    Vector3 centre;
    Vector3 size{1};
};
