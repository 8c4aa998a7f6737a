/*
 * Holds the open scene's Detour mesh, query and crowd, answers queries and steps the agents.
 * Refresh compares scene names and on a change drops all three and calls Load, which builds the
 * mesh and query from the baked file and then the crowd. Current and OnPhase refresh first, so
 * both work on the open scene. Without a baked file the three stay null: queries find nothing and
 * no agents are stepped.
 */
#include "Engine/Navigation/NavWorld.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMeshFile.h"
#include "Engine/Navigation/NavMeshSettings.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cstring>

// Sample hands a polygon reference out through an unsigned, and the bake shares out the bits of a
// 32-bit one.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned));

namespace {

// Nodes for one path search; a search that runs out of them gives a partial path.
constexpr int kQueryNodes = 4096;
// GrowCrowd doubles it: 64, 128, 256.
constexpr int kFirstCrowdCapacity = 64;
// A way through more polygons is cut here, and FindPath then ends it in the last one kept.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 256;
// The box around a path's end in which the mesh is searched, as high as it is wide.
constexpr float kPathEndHeight = 4;

dtQueryFilter MakeFilter(NavAreaMask areaMask) {
    dtQueryFilter filter;
    // Polygon flags have 16 bits, one for each area, so kAllNavAreas becomes 0xffff. A mask of 0
    // lets no polygon through.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

/// Keeps the polygon whose nearest point lies nearest to the centre.
class NearestPolygon : public dtPolyQuery {
public:
    NearestPolygon(const dtNavMeshQuery& query, const float* centre) : query_(query), centre_(centre) {}

    // Detour may call this several times in one query, so the best polygon so far is kept in the
    // members.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], centre_, closest, nullptr))) continue;
            const float distance = dtVdistSqr(closest, centre_);
            // The first polygon is taken whatever its distance. On a tie the earlier one stays.
            if (polygon && distance >= distanceSquared) continue;
            polygon = refs[i];
            distanceSquared = distance;
            dtVcopy(point, closest);
        }
    }

    // 0 means that none was found, and then the other two mean nothing.
    dtPolyRef polygon = 0;
    float distanceSquared = 0;
    float point[3] = {};

private:
    const dtNavMeshQuery& query_;
    const float* centre_;
};

// Detour pads each section of a tile to 4 bytes: 5 becomes 8, and 8 stays 8.
int Align4(size_t size) {
    return static_cast<int>((size + 3) & ~size_t(3));
}

/// Whether the block is as long as its header says, which Detour takes on trust.
bool IsWholeTile(const std::string& tile) {
    dtMeshHeader header;
    if (tile.size() < sizeof header) return false;
    // The string's bytes needn't be aligned for a header, hence the copy.
    std::memcpy(&header, tile.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return false;
    for (const int count :
         {header.vertCount, header.polyCount, header.maxLinkCount, header.detailMeshCount, header.detailVertCount,
          header.detailTriCount, header.bvNodeCount, header.offMeshConCount}) {
        // Every counted item takes more than a byte, so a count above the block's size is
        // impossible, and a negative one would turn into a huge size below.
        if (count < 0 || count > static_cast<int>(tile.size())) return false;
    }
    const size_t expected = Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * header.vertCount) +
                            Align4(sizeof(dtPoly) * header.polyCount) + Align4(sizeof(dtLink) * header.maxLinkCount) +
                            Align4(sizeof(dtPolyDetail) * header.detailMeshCount) +
                            Align4(sizeof(float) * 3 * header.detailVertCount) + Align4(4 * header.detailTriCount) +
                            Align4(sizeof(dtBVNode) * header.bvNodeCount) +
                            Align4(sizeof(dtOffMeshConnection) * header.offMeshConCount);
    // The sections must add up exactly, so a block with extra bytes is refused like a short one.
    return expected == tile.size();
}

}  // namespace

// Detour allocated these objects, so its own functions must free them.
void NavWorld::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavWorld::MeshDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}
void NavWorld::MeshDeleter::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

NavWorld::NavWorld() : crowdCapacity_(kFirstCrowdCapacity) {
    // Agents of the new scene join it while it is built, before it is announced: they find the mesh by its name.
    Scene::Changed().Add(Callback<>::Unowned([this] { Refresh(); }));
}

NavWorld::~NavWorld() = default;

NavWorld& NavWorld::Current() {
    NavWorld& world = Runtime::Service<NavWorld>();
    world.Refresh();
    return world;
}

// Doesn't refresh, so it loads no mesh; null when there is no Runtime.
NavWorld* NavWorld::Find() {
    return Runtime::Exists() ? Runtime::FindService<NavWorld>() : nullptr;
}

void NavWorld::Refresh() {
    // The flag tells a world that has loaded nothing yet from one whose scene has an empty name.
    if (loaded_ && loadedScene_ == Scene::Name()) return;
    // Set before loading, so that a broken file throws once for a scene and later calls find no
    // mesh, instead of reading it again on each query.
    loaded_ = true;
    loadedScene_ = Scene::Name();
    // The crowd and the query point into the mesh, so they go before it.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    areas_.clear();
    filterMasks_.clear();
    ++crowdGeneration_;
    if (!loadedScene_.empty()) Load(loadedScene_);
    // The agents that were kept from the last scene join this one's crowd at once.
    std::erase_if(agents_, [](const Ref<NavAgent>& agent) { return !agent; });
    if (crowd_) {
        // Walks a copy, which keeps the loop valid if a Join changes agents_.
        for (const Ref<NavAgent>& agent : std::vector(agents_)) agent->Join(*this);
    }
}

void NavWorld::Load(const std::string& scene) {
    const std::string path = "navmesh/" + scene + ".bin";
    const std::optional<std::string> bytes = ContentFiles::ReadBytes(path);
    if (!bytes) {
        // Silent for a scene that never asked for a mesh, and while derived content is still
        // pending.
        if (Scene::FindComponent<NavMeshSettings>() && !ContentFiles::DerivedPending()) {
            Log::Warning("The scene {} has no baked navigation mesh {}: build derived_content", scene, path);
        }
        return;
    }
    const NavMeshFile file = NavMeshFile::Read(*bytes, path);
    dtNavMeshParams params{};
    dtVcopy(params.orig, file.origin);
    // Detour's tile height is the side along z; the bake's tiles are square.
    params.tileWidth = params.tileHeight = file.tileWidth;
    params.maxTiles = file.maxTiles;
    params.maxPolys = file.maxPolysPerTile;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params)))
        throw ContentError(path + ": the navigation mesh's grid is broken");
    for (const std::string& tile : file.tiles) {
        // Has to come before addTile, which follows the header's counts without comparing them
        // with the size.
        if (!IsWholeTile(tile)) throw ContentError(path + ": a tile of the navigation mesh is cut short or foreign");
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        std::copy_n(tile.data(), tile.size(), data);
        // With DT_TILE_FREE_DATA the mesh owns the block once addTile succeeds. On failure it is
        // still ours, so it is freed here.
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            throw ContentError(path + ": a tile of the navigation mesh is broken");
        }
    }
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) throw std::bad_alloc();
    // The members are set only after every tile has been added, so a ContentError above leaves no
    // mesh rather than half of one.
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    areas_ = file.areas;
    baked_ = {file.agentRadius, file.agentHeight};
    MakeCrowd();
}

// The new crowd starts without agents, so those in the old one have to join again.
void NavWorld::MakeCrowd() {
    crowd_.reset(dtAllocCrowd());
    // The largest radius only sets how far the crowd looks for the mesh when an agent joins it.
    const float maxRadius = std::max(2 * baked_.radius, 1.0f);
    if (!crowd_ || !crowd_->init(crowdCapacity_, maxRadius, mesh_.get())) throw std::bad_alloc();
    // Entry i is the mask of the crowd's filter i. Filter 0 takes all areas, which is what
    // FilterFor falls back on.
    filterMasks_ = {kAllNavAreas};
    *crowd_->getEditableFilter(0) = MakeFilter(kAllNavAreas);
    // Tells this crowd from the ones before it, as agent indices don't carry over.
    ++crowdGeneration_;
}

void NavWorld::GrowCrowd() {
    if (!mesh_) return;
    // A crowd's capacity is fixed when it is made, so growing means replacing it. The larger
    // number is kept for later scenes.
    crowdCapacity_ *= 2;
    MakeCrowd();
}

// Gives the crowd's filter for a mask, adding one at first use. Agents with equal masks share a
// filter, since the crowd has only a few.
int NavWorld::FilterFor(NavAreaMask areaMask) {
    const auto known = std::find(filterMasks_.begin(), filterMasks_.end(), areaMask);
    if (known != filterMasks_.end()) return static_cast<int>(known - filterMasks_.begin());
    if (!crowd_) return 0;
    if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Warning("The crowd has room for {} area masks; an agent walks all areas", DT_CROWD_MAX_QUERY_FILTER_TYPE);
        return 0;
    }
    filterMasks_.push_back(areaMask);
    *crowd_->getEditableFilter(static_cast<int>(filterMasks_.size()) - 1) = MakeFilter(areaMask);
    return static_cast<int>(filterMasks_.size()) - 1;
}

std::optional<NavHit> NavWorld::Sample(Vector3 point, float radius, NavAreaMask areaMask, unsigned* polygon) const {
    // Cleared first, so the caller reads 0 on each return that finds nothing.
    if (polygon) *polygon = 0;
    // Written this way round, the test also refuses a NaN radius.
    if (!query_ || !(radius >= 0)) return std::nullopt;
    const dtQueryFilter filter = MakeFilter(areaMask);
    const float centre[3] = {point.x, point.y, point.z};
    const float halfExtents[3] = {radius, radius, radius};
    // Detour's findNearestPoly would not do here: above a polygon it measures height less the
    // climb, not the true distance.
    NearestPolygon nearest(*query_, centre);
    query_->queryPolygons(centre, halfExtents, &filter, &nearest);
    // The search covers a box, whose corners lie 1.73 away for a radius of 1, so points outside
    // the sphere are dropped here.
    if (!nearest.polygon || nearest.distanceSquared > radius * radius) return std::nullopt;
    unsigned char area = 0;
    mesh_->getPolyArea(nearest.polygon, &area);
    if (polygon) *polygon = nearest.polygon;
    return NavHit{
        {nearest.point[0], nearest.point[1], nearest.point[2]}, std::sqrt(nearest.distanceSquared), 1u << area};
}

NavAreaMask NavWorld::AreaMask(std::string_view name) const {
    const auto found = std::find(areas_.begin(), areas_.end(), name);
    // The third name gives 1 << 2 = 4. Without a mesh the list is empty and each name gives 0.
    return found == areas_.end() ? 0 : 1u << (found - areas_.begin());
}

std::vector<Vector3> NavWorld::FindPath(Vector3 from, Vector3 to, NavAreaMask areaMask) const {
    if (!query_) return {};
    const dtQueryFilter filter = MakeFilter(areaMask);
    const float halfExtents[3] = {NavMesh::kPathEndReach, kPathEndHeight, NavMesh::kPathEndReach};
    float start[3] = {from.x, from.y, from.z};
    float end[3] = {to.x, to.y, to.z};
    dtPolyRef startPoly = 0;
    dtPolyRef endPoly = 0;
    // The start is both input and output: it moves onto the mesh, as the end does below.
    query_->findNearestPoly(start, halfExtents, &filter, &startPoly, start);
    query_->findNearestPoly(end, halfExtents, &filter, &endPoly, end);
    if (!startPoly || !endPoly) return {};
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    query_->findPath(startPoly, endPoly, start, end, &filter, polys, &polyCount, kMaxPathPolys);
    if (polyCount == 0) return {};
    // A partial path ends in the polygon nearest the goal, which findStraightPath needs to be given a point inside.
    if (polys[polyCount - 1] != endPoly) query_->closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);
    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    // Works from the moved ends and pulls the way tight through the polygons; at most 256 corners
    // are kept.
    query_->findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxPathCorners);
    std::vector<Vector3> path;
    path.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return path;
}

void NavWorld::Enlist(NavAgent& agent) {
    const Ref<NavAgent> ref(agent);
    // An agent listed twice would be stepped twice in a frame.
    if (std::find(agents_.begin(), agents_.end(), ref) == agents_.end()) agents_.push_back(ref);
}

void NavWorld::Dismiss(NavAgent& agent) {
    std::erase(agents_, Ref<NavAgent>(agent));
}

void NavWorld::OnPhase(FramePhase phase) {
    if (phase != FramePhase::agents) return;
    Refresh();
    // Drops agents that were destroyed without being dismissed.
    std::erase_if(agents_, [](const Ref<NavAgent>& agent) { return !agent; });
    if (crowd_ && !agents_.empty()) StepAgents(Runtime::Current().Delta());
}

// Works in three passes: all agents prepare, the crowd moves them together once, then each takes
// its result. The references are tested again in each pass, since an agent may be gone by then.
void NavWorld::StepAgents(float seconds) {
    // Agents may grow the crowd while they join it, which makes every one of them join again.
    const std::vector<Ref<NavAgent>> agents = agents_;
    for (const Ref<NavAgent>& agent : agents) {
        if (agent) Faults::Contain(agent.Get(), [&] { agent->BeforeCrowdStep(*this); });
    }
    // When no time passes, the crowd stands still but the agents' own steps still run. Reading
    // crowd_ here picks up one that was replaced in the pass above.
    if (seconds > 0) crowd_->update(seconds, nullptr);
    for (const Ref<NavAgent>& agent : agents) {
        if (agent) Faults::Contain(agent.Get(), [&] { agent->AfterCrowdStep(*this, seconds); });
    }
}
