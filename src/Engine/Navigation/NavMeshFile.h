#pragma once

// The baked navigation mesh as the build writes it to derived/navmesh/<scene>.bin: a small header, the names of the
// areas, and one block of Detour tile data per tile that has ground. Reading checks every length, so a short or
// foreign file is a ContentError rather than a crash; the tile blocks themselves are checked by Detour as they are
// added.

#include <string>
#include <string_view>
#include <vector>

/// What the run time needs of a bake. Area i is bit i of an area mask; area 0 is the plain ground.
struct NavMeshFile {
    static constexpr int kMaxAreas = 16;

    float agentRadius = 0;
    float agentHeight = 0;
    float agentClimb = 0;
    float origin[3] = {};
    float tileWidth = 0;
    int maxTiles = 0;
    int maxPolysPerTile = 0;
    std::vector<std::string> areas;
    std::vector<std::string> tiles;

    std::string Write() const;
    /// `file` is only what errors call the bytes.
    static NavMeshFile Read(std::string_view bytes, const std::string& file);
};
