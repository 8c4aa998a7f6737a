#pragma once

#include "Engine/Core/Math.h"

template <class T>
class Schema;

/// How a navigation mesh is baked.
struct NavBakeOptions {
    static void Describe(Schema<NavBakeOptions>& schema);

    /// The agents the mesh is made for: it keeps this far from walls.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// The highest step an agent walks up.
    float agentClimb = 0.4f;
    /// Steeper ground is not walkable, in degrees.
    float maxSlope = 45;
    /// The grid the ground is sampled on. Finer costs time and memory in the square.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    /// Cells along a tile's side.
    int tileSize = 64;
    /// Colliders on these layers are ground that may be walked on where it is flat enough.
    LayerMask groundLayers = LayerBit(0);
    /// Colliders on these layers block the ground under and around them.
    LayerMask obstacleLayers = 0;
};
