/*
 * Turns triangles and area volumes into packed Detour tiles. The options are checked first, then a
 * grid is laid over the ground, and one TileBaker takes each tile through the Recast stages:
 * voxelise, filter, compact, erode, mark areas, then build regions, contours and polygons. The
 * tiles share one origin and one height range, so their cells line up across borders. A tile that
 * ends up without polygons is left out, while a stage that fails throws through Fail and ends the
 * whole bake.
 */
#include "Engine/Navigation/NavMeshBaker.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <fmt/core.h>

#include <memory>
#include <stdexcept>

namespace {

// Recast's recommended shape of regions and polygons, in cells and world units.
constexpr int kBorderPadCells = 3;
// In world units; the constructor turns it into cells, so cells of 0.5 give 24.
constexpr float kMaxEdgeLength = 12;
constexpr float kMaxSimplificationError = 1.3f;
// Squared to an area in cells: Recast drops isolated regions under 8 * 8 = 64 cells.
constexpr int kMinRegionSide = 8;
// Regions under 20 * 20 = 400 cells are merged into a neighbour where Recast can.
constexpr int kMergeRegionSide = 20;
// Detour's polygons hold at most 6 vertices, so a higher number could not be packed.
constexpr int kVertsPerPoly = 6;
// A 32-bit polygon reference keeps 10 bits for its salt; the other 22 are shared by the tile and the polygon.
constexpr int kTileAndPolyBits = 22;
// At least 256 polygons per tile, which leaves 14 of the 22 bits, or 16,384 tiles.
constexpr int kMinPolyBits = 8;
// Heights above the highest shape, in cells, so that agents standing on top still have head room.
constexpr int kHeadRoomCells = 16;

// One overload for each Recast type, so that the buffers of Bake are freed on its early returns
// and when Fail throws.
struct RecastDeleter {
    void operator()(rcHeightfield* hf) const { rcFreeHeightField(hf); }
    void operator()(rcCompactHeightfield* chf) const { rcFreeCompactHeightfield(chf); }
    void operator()(rcContourSet* cset) const { rcFreeContourSet(cset); }
    void operator()(rcPolyMesh* pmesh) const { rcFreePolyMesh(pmesh); }
};
template <class T>
using Owned = std::unique_ptr<T, RecastDeleter>;

[[noreturn]] void Fail(const std::string& why) {
    throw std::runtime_error("navigation bake: " + why);
}

// The smallest power of two that is not below the value: 5 gives 8, 8 stays 8, and 0 gives 1.
int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) power *= 2;
    return power;
}

// Exact for powers of two, which is what NextPowerOfTwo hands it: 64 gives 6.
int Log2(int powerOfTwo) {
    int bits = 0;
    while ((1 << bits) < powerOfTwo) ++bits;
    return bits;
}

/// The field that the tiles cover, and the heights that every tile's heightfield spans.
struct Grid {
    Vector3 min;
    Vector3 max;
    int tilesX = 0;
    int tilesZ = 0;
    float tileWidth = 0;
};

// Only ground shapes widen the field in x and z, so an obstacle far outside adds no tiles.
Grid MakeGrid(const NavBakeInput& input) {
    const NavBakeOptions& options = input.options;
    Grid grid;
    bool anyGround = false;
    float minY = 0;
    float maxY = 0;
    for (const NavBakeShape& shape : input.shapes) {
        if (!anyGround || shape.bounds.min.y < minY) minY = shape.bounds.min.y;
        if (!anyGround || shape.bounds.max.y > maxY) maxY = shape.bounds.max.y;
        if (!shape.ground) continue;
        grid.min = anyGround ? glm::min(grid.min, shape.bounds.min) : shape.bounds.min;
        grid.max = anyGround ? glm::max(grid.max, shape.bounds.max) : shape.bounds.max;
        anyGround = true;
    }
    if (!anyGround) Fail("no collider lies on the ground layers");
    // Heights that are multiples of the cell height fall in the middle of a cell, where rounding can't tip them.
    const float ch = options.cellHeight;
    // Flat ground at 0 with cells of 0.2 gives (0 - 1) * 0.2 - 0.1 = -0.3. The ground then lies
    // 1.5 cells above the bottom, in the middle of the second cell.
    grid.min.y = (std::floor(minY / ch) - 1) * ch - 0.5f * ch;
    grid.max.y = maxY + (options.agentHeight + kHeadRoomCells * ch);
    grid.tileWidth = options.tileSize * options.cellSize;
    // A field 50 wide with tiles of 64 * 0.3 = 19.2 needs 2.6, so 3 tiles, the last reaching past
    // the edge. Ground with no width still gets one tile.
    grid.tilesX = std::max(1, static_cast<int>(std::ceil((grid.max.x - grid.min.x) / grid.tileWidth)));
    grid.tilesZ = std::max(1, static_cast<int>(std::ceil((grid.max.z - grid.min.z) / grid.tileWidth)));
    return grid;
}

// Has to run before MakeGrid, which divides by the cell height and the tile width. The form !(x >
// 0) also refuses NaN.
void CheckOptions(const NavBakeInput& input) {
    const NavBakeOptions& o = input.options;
    if (!(o.cellSize > 0) || !(o.cellHeight > 0)) Fail("the cell size and height must be above 0");
    if (!(o.agentHeight > 0) || o.agentRadius < 0 || o.agentClimb < 0) Fail("the agent's size is out of range");
    if (o.tileSize < 8 || o.tileSize > 1024) Fail("the tile size must be from 8 to 1024 cells");
    // The list includes the plain ground at index 0, so 16 entries leave a scene 15 of its own,
    // the number that the message gives.
    if (input.areas.empty() || input.areas.size() > NavMeshFile::kMaxAreas) {
        Fail(fmt::format("a scene may have at most {} areas", NavMeshFile::kMaxAreas - 1));
    }
}

/// Bakes one tile at a time, reusing its buffers.
class TileBaker {
public:
    // Fills in what is the same for every tile; SetTileBounds adds the bounds that differ.
    TileBaker(const NavBakeInput& input, const Grid& grid, int maxPolys)
        : input_(input), grid_(grid), maxPolys_(maxPolys), context_(false) {
        const NavBakeOptions& o = input.options;
        config_.cs = o.cellSize;
        config_.ch = o.cellHeight;
        config_.walkableSlopeAngle = o.maxSlope;
        // Height and radius round up and the climb rounds down, so cells never flatter the agent.
        // With the default cells a radius of 0.5 becomes 2 cells, or 0.6, and a climb of 0.5 would
        // become 2 cells, or 0.4.
        config_.walkableHeight = static_cast<int>(std::ceil(o.agentHeight / o.cellHeight));
        config_.walkableClimb = static_cast<int>(std::floor(o.agentClimb / o.cellHeight));
        config_.walkableRadius = static_cast<int>(std::ceil(o.agentRadius / o.cellSize));
        config_.maxEdgeLen = static_cast<int>(kMaxEdgeLength / o.cellSize);
        config_.maxSimplificationError = kMaxSimplificationError;
        config_.minRegionArea = kMinRegionSide * kMinRegionSide;
        config_.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
        config_.maxVertsPerPoly = kVertsPerPoly;
        config_.tileSize = o.tileSize;
        // The border lets erosion and regions see the ground beyond the tile's edge, so that
        // neighbours agree there. By default it is 2 + 3 = 5 cells, which makes the heightfield 64
        // + 10 = 74 cells wide.
        config_.borderSize = config_.walkableRadius + kBorderPadCells;
        config_.width = config_.tileSize + 2 * config_.borderSize;
        config_.height = config_.width;
        walkableCos_ = std::cos(o.maxSlope * kDegToRad);
    }

    /// Empty when the tile holds no walkable ground.
    std::string Bake(int tileX, int tileZ) {
        // Comes first, since the heightfield and Overlaps both read these bounds.
        SetTileBounds(tileX, tileZ);
        Owned<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&context_, *solid, config_.width, config_.height, config_.bmin, config_.bmax,
                                           config_.cs, config_.ch)) {
            Fail("out of memory for a heightfield");
        }
        if (!Rasterise(*solid)) return {};
        // The order matters. The first filter makes low obstacles walkable where an agent can step
        // up from walkable ground; the other two then take away ledges and places without head
        // room. Run last, the first could bring back spans that they had rejected.
        rcFilterLowHangingWalkableObstacles(&context_, config_.walkableClimb, *solid);
        rcFilterLedgeSpans(&context_, config_.walkableHeight, config_.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context_, config_.walkableHeight, *solid);

        Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        if (!compact ||
            !rcBuildCompactHeightfield(&context_, config_.walkableHeight, config_.walkableClimb, *solid, *compact)) {
            Fail("out of memory for a compact heightfield");
        }
        // The compact field has its own copy of the spans, so the larger buffer can go before the
        // later stages allocate theirs.
        solid.reset();
        // Pulls the ground in from walls and edges by the agent's radius, so a path can treat the
        // agent as a point. MarkAreas can't undo this, because Recast leaves unwalkable spans
        // alone when it marks.
        if (!rcErodeWalkableArea(&context_, config_.walkableRadius, *compact)) Fail("the erosion failed");
        MarkAreas(*compact);
        // The regions grow from the distance field, so it is built first. The areas must be marked
        // by now, as a region doesn't cross from one area into another.
        if (!rcBuildDistanceField(&context_, *compact) ||
            !rcBuildRegions(&context_, *compact, config_.borderSize, config_.minRegionArea, config_.mergeRegionArea)) {
            Fail(fmt::format("the regions of tile {}, {} failed", tileX, tileZ));
        }
        Owned<rcContourSet> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&context_, *compact, config_.maxSimplificationError, config_.maxEdgeLen,
                                          *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
            Fail(fmt::format("the contours of tile {}, {} failed", tileX, tileZ));
        }
        // Not an error: filters and erosion can remove all the ground of a tile, such as a strip
        // narrower than the agent.
        if (contours->nconts == 0) return {};
        Owned<rcPolyMesh> polys(rcAllocPolyMesh());
        if (!polys || !rcBuildPolyMesh(&context_, *contours, config_.maxVertsPerPoly, *polys)) {
            Fail(fmt::format("the polygons of tile {}, {} failed", tileX, tileZ));
        }
        return polys->npolys == 0 ? std::string() : Pack(*polys, tileX, tileZ);
    }

private:
    // The tile's own square plus the border on all four sides. From a field at x = 0 with tiles of
    // 19.2 and a border of 1.5, tile 1 spans 17.7 to 39.9, which is 74 cells of 0.3.
    void SetTileBounds(int tileX, int tileZ) {
        const float pad = config_.borderSize * config_.cs;
        config_.bmin[0] = grid_.min.x + tileX * grid_.tileWidth - pad;
        config_.bmin[1] = grid_.min.y;
        config_.bmin[2] = grid_.min.z + tileZ * grid_.tileWidth - pad;
        config_.bmax[0] = grid_.min.x + (tileX + 1) * grid_.tileWidth + pad;
        config_.bmax[1] = grid_.max.y;
        config_.bmax[2] = grid_.min.z + (tileZ + 1) * grid_.tileWidth + pad;
    }

    // Tests x and z against the padded bounds, so a wall just outside the tile still erodes the
    // ground inside it.
    bool Overlaps(const Bounds& bounds) const {
        return bounds.max.x >= config_.bmin[0] && bounds.min.x <= config_.bmax[0] && bounds.max.z >= config_.bmin[2] &&
               bounds.min.z <= config_.bmax[2];
    }

    /// False when no walkable triangle touches the tile.
    bool Rasterise(rcHeightfield& solid) {
        bool anyWalkable = false;
        for (const NavBakeShape& shape : input_.shapes) {
            // Also guards the access to the first triangle below.
            if (shape.triangles.size() < 3 || !Overlaps(shape.bounds)) continue;
            const int count = static_cast<int>(shape.triangles.size() / 3);
            // Obstacle triangles keep RC_NULL_AREA but are rasterised all the same, which is how
            // they block the ground.
            areas_.assign(count, RC_NULL_AREA);
            for (int i = 0; shape.ground && i < count; ++i) {
                const Vector3* t = &shape.triangles[3 * i];
                const Vector3 normal = glm::cross(t[1] - t[0], t[2] - t[0]);
                // Compares against the cosine without normalising. Flat ground has normal.y equal
                // to the length, and 1 is above 0.707 for 45 degrees. A triangle without area
                // gives 0 > 0 and stays unwalkable.
                if (normal.y > walkableCos_ * Length(normal)) {
                    areas_[i] = RC_WALKABLE_AREA;
                    anyWalkable = true;
                }
            }
            // Recast reads the points as one run of floats, so Vector3 must be three floats
            // without padding.
            const float* points = &shape.triangles[0].x;
            if (!rcRasterizeTriangles(&context_, points, areas_.data(), count, solid, config_.walkableClimb)) {
                Fail("the rasterisation failed");
            }
        }
        return anyWalkable;
    }

    void MarkAreas(rcCompactHeightfield& compact) {
        // Where volumes overlap, the later one in the list wins, as each marking overwrites the
        // area before it.
        for (const NavBakeVolume& volume : input_.volumes) {
            float corners[4 * 3];
            for (int i = 0; i < 4; ++i) {
                corners[3 * i] = volume.corners[i].x;
                corners[3 * i + 1] = volume.corners[i].y;
                corners[3 * i + 2] = volume.corners[i].z;
            }
            rcMarkConvexPolyArea(&context_, corners, 4, volume.minY, volume.maxY,
                                 static_cast<unsigned char>(volume.area), compact);
        }
    }

    std::string Pack(rcPolyMesh& polys, int tileX, int tileZ) {
        // A polygon's index must fit the bits that BakeNavMesh left for it in a reference.
        if (polys.npolys > maxPolys_) {
            Fail(fmt::format("tile {}, {} has {} polygons, more than {}: make the tiles smaller", tileX, tileZ,
                             polys.npolys, maxPolys_));
        }
        for (int i = 0; i < polys.npolys; ++i) {
            // Recast keeps 0 for unwalkable cells, so plain ground carries RC_WALKABLE_AREA until
            // here and only now becomes area 0. The flag is the area's bit, which the run time's
            // filters test: area 0 gives 1, area 3 gives 8.
            if (polys.areas[i] == RC_WALKABLE_AREA) polys.areas[i] = 0;
            polys.flags[i] = static_cast<unsigned short>(1u << polys.areas[i]);
        }
        // The detail mesh and off-mesh links stay null and zero, so Detour makes plain triangles
        // from the polygons.
        dtNavMeshCreateParams params{};
        params.verts = polys.verts;
        params.vertCount = polys.nverts;
        params.polys = polys.polys;
        params.polyAreas = polys.areas;
        params.polyFlags = polys.flags;
        params.polyCount = polys.npolys;
        params.nvp = polys.nvp;
        // World units here, unlike the cells in config_.
        params.walkableHeight = input_.options.agentHeight;
        params.walkableRadius = input_.options.agentRadius;
        params.walkableClimb = input_.options.agentClimb;
        params.tileX = tileX;
        // Detour's tile y runs along the world's z.
        params.tileY = tileZ;
        // Recast has already taken the border off these bounds, so they are not the padded ones of
        // config_.
        rcVcopy(params.bmin, polys.bmin);
        rcVcopy(params.bmax, polys.bmax);
        // Recast puts the surface at the top of the cell it lies in, half a cell above the ground (see MakeGrid).
        params.bmin[1] -= 0.5f * config_.ch;
        params.cs = config_.cs;
        params.ch = config_.ch;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&params, &data, &size)) Fail(fmt::format("tile {}, {} can't be packed", tileX, tileZ));
        // Detour allocated the block, so it is copied out and given back through dtFree.
        std::string bytes(reinterpret_cast<const char*>(data), size);
        dtFree(data);
        return bytes;
    }

    // The input and grid are only referenced and must outlive the baker.
    const NavBakeInput& input_;
    const Grid& grid_;
    int maxPolys_;
    rcContext context_;
    rcConfig config_{};
    float walkableCos_ = 0;
    // One area for each triangle of the shape being rasterised.
    std::vector<unsigned char> areas_;
};

}  // namespace

NavMeshFile BakeNavMesh(const NavBakeInput& input) {
    CheckOptions(input);
    const Grid grid = MakeGrid(input);
    // Ten by six tiles make 60, rounded up to 64. That takes 6 bits and leaves 16, so each tile
    // may hold 65,536 polygons.
    const int maxTiles = NextPowerOfTwo(grid.tilesX * grid.tilesZ);
    const int polyBits = kTileAndPolyBits - Log2(maxTiles);
    if (polyBits < kMinPolyBits) Fail(fmt::format("{} tiles are too many: make the tiles larger", maxTiles));

    NavMeshFile mesh;
    mesh.agentRadius = input.options.agentRadius;
    mesh.agentHeight = input.options.agentHeight;
    mesh.agentClimb = input.options.agentClimb;
    mesh.origin[0] = grid.min.x;
    mesh.origin[1] = grid.min.y;
    mesh.origin[2] = grid.min.z;
    mesh.tileWidth = grid.tileWidth;
    mesh.maxTiles = maxTiles;
    mesh.maxPolysPerTile = 1 << polyBits;
    mesh.areas = input.areas;

    TileBaker baker(input, grid, mesh.maxPolysPerTile);
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) {
            // Skipping an empty tile is harmless to the rest, because each packed tile carries its
            // own grid position.
            std::string tile = baker.Bake(x, z);
            if (!tile.empty()) mesh.tiles.push_back(std::move(tile));
        }
    }
    // Reached when ground exists but is all too steep, too narrow or blocked.
    if (mesh.tiles.empty()) Fail("no ground is left to walk on");
    return mesh;
}
