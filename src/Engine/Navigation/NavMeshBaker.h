#pragma once

// Bakes a tiled navigation mesh from triangles with Recast. A 600 x 600 field with 2,000 boxes takes a few seconds and
// about a megabyte, which is why the build bakes and the game only reads. Each tile is voxelised on its own, so time
// grows with the ground's area over the cell size squared; memory peaks at one tile's heightfield.
//
// No detail mesh is made: the ground that the game walks on is flat, and Recast's detail pass fails on large flat
// meshes. Heights on the mesh are therefore as exact as the cell height: flat ground at a multiple of it is exact.

#include "Engine/Core/Math.h"
#include "Engine/Navigation/NavBakeOptions.h"
#include "Engine/Navigation/NavMeshFile.h"

#include <string>
#include <vector>

/// Triangles of one collider in the world, three points each, wound clockwise seen from outside.
struct NavBakeShape {
    std::vector<Vector3> triangles;
    Bounds bounds;
    /// Ground that may be walked on where it is flat enough; otherwise an obstacle.
    bool ground = true;
};

/// A prism over a quadrilateral footprint that gives the ground in it an area.
struct NavBakeVolume {
    Vector3 corners[4];
    float minY = 0;
    float maxY = 0;
    /// An index into NavBakeInput::areas, from 1.
    int area = 1;
};

struct NavBakeInput {
    NavBakeOptions options;
    std::vector<NavBakeShape> shapes;
    std::vector<NavBakeVolume> volumes;
    /// Area 0 is the plain ground; at most NavMeshFile::kMaxAreas.
    std::vector<std::string> areas{"Walkable"};
};

/// Throws std::runtime_error when there is no ground, the settings are out of range or Recast fails.
NavMeshFile BakeNavMesh(const NavBakeInput& input);
