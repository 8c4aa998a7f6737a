#pragma once

// Queries on the open scene's baked navigation mesh. The mesh is read from derived/navmesh/<scene>.bin the first time
// it is needed after a scene opens, which takes a few milliseconds for a large field; a scene that was not baked has
// no mesh, and every query on it finds nothing. Points on the mesh lie on the ground as the game sees it (flat ground
// at 0 gives 0), not a cell above it as Detour stores them.
//
// A sample looks at every polygon in the box around its sphere, so a wide radius on a fine mesh costs in the square.

#include "Engine/Core/Math.h"

#include <optional>
#include <string_view>
#include <vector>

/// One bit for each area of the mesh; bit 0 is the plain ground.
using NavAreaMask = unsigned;
inline constexpr NavAreaMask kAllNavAreas = ~0u;

/// A point on the mesh.
struct NavHit {
    Vector3 position;
    /// From the point that was sampled.
    float distance = 0;
    /// The bit of the area that the point lies in.
    NavAreaMask mask = 0;
};

namespace NavMesh {

/// Whether the open scene has a mesh.
bool IsLoaded();

/// The nearest point of the mesh within `radius` of `point` in three dimensions, on one of the areas of `areaMask`.
/// Of equally near points, the first that Detour finds.
std::optional<NavHit> Sample(Vector3 point, float radius, NavAreaMask areaMask = kAllNavAreas);

/// The bit of the area that the bake gave this name ("Walkable" for the plain ground); 0 for a name it doesn't know.
NavAreaMask AreaMask(std::string_view name);

/// The corners of the shortest way over the areas of `areaMask`, from the start to the end, both on the mesh. When `to`
/// can't be reached, the way ends at the reachable point nearest to it. Empty when either end lies further than
/// kPathEndReach from the mesh.
inline constexpr float kPathEndReach = 2;
std::vector<Vector3> FindPath(Vector3 from, Vector3 to, NavAreaMask areaMask = kAllNavAreas);

}  // namespace NavMesh
