#pragma once

// The open scene's navigation mesh, its queries and its crowd of agents: a runtime service that reads the mesh of a
// scene when it is first needed after the scene opened, and steps the crowd in the agents phase. Detour's types stay
// declared only, so that this header costs its includers nothing.

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Navigation/NavMesh.h"

#include <memory>
#include <string>
#include <vector>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class NavAgent;

/// The sizes that the mesh was baked for, which agents take unless they say otherwise.
struct NavAgentSize {
    float radius = 0.5f;
    float height = 2;
};

class NavWorld final : public FrameSystem {
public:
    NavWorld();
    ~NavWorld() override;

    /// The service, with the open scene's mesh read if it wasn't yet.
    static NavWorld& Current();
    /// Null when there is no runtime or the service isn't in use, as while a runtime is torn down.
    static NavWorld* Find();

    bool HasMesh() const { return mesh_ != nullptr; }
    NavAgentSize BakedAgent() const { return baked_; }

    /// As NavMesh::Sample, also giving the polygon, 0 for none.
    std::optional<NavHit> Sample(Vector3 point, float radius, NavAreaMask areaMask, unsigned* polygon = nullptr) const;
    NavAreaMask AreaMask(std::string_view name) const;
    std::vector<Vector3> FindPath(Vector3 from, Vector3 to, NavAreaMask areaMask) const;

    // The crowd, for NavAgent

    /// Null without a mesh.
    dtCrowd* Crowd() const { return crowd_.get(); }
    dtNavMeshQuery* Query() const { return query_.get(); }
    /// Changes whenever the crowd is made anew, which drops every agent from it.
    int CrowdGeneration() const { return crowdGeneration_; }
    /// The crowd's filter for a mask; all areas when the crowd has no room for another.
    int FilterFor(NavAreaMask areaMask);
    /// Makes a crowd with room for twice as many agents; the agents join it again at the next step.
    void GrowCrowd();
    void Enlist(NavAgent& agent);
    void Dismiss(NavAgent& agent);

    void OnPhase(FramePhase phase) override;

private:
    void Refresh();
    void Load(const std::string& scene);
    void MakeCrowd();
    void StepAgents(float seconds);

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
        void operator()(dtCrowd* crowd) const;
    };

    bool loaded_ = false;
    std::string loadedScene_;
    NavAgentSize baked_;
    std::vector<std::string> areas_;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, MeshDeleter> query_;
    std::unique_ptr<dtCrowd, MeshDeleter> crowd_;
    int crowdCapacity_;
    int crowdGeneration_ = 0;
    std::vector<NavAreaMask> filterMasks_;
    std::vector<Ref<NavAgent>> agents_;
};
