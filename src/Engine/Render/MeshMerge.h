#pragma once

// Small meshes that share a material, merged into one mesh in world space and drawn in one call: a fighter's limbs,
// the bars over its head, crates and fences of many kinds. What a merge is made of is remembered, so that a merge of
// things that haven't moved (the same meshes at the same poses) is drawn again without being built again: a frame's
// several passes, and still scenery from frame to frame, cost one build.
//
// Costs: a build transforms every vertex of its parts on the CPU and uploads them, 48 bytes a vertex; a merge found
// again costs a hash over its parts' poses. Keeps the merges used last, up to kCachedVertices vertices in all
// (about 1.5 MB with their GPU copies). Internal to the renderer.

#include "Engine/Core/Math.h"
#include "Engine/Render/Mesh.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MeshMerge {
public:
    /// A mesh of more vertices than this draws alone: ground and large buildings gain nothing from a merge.
    static constexpr size_t kMostVertices = 1200;
    static constexpr size_t kCachedVertices = 16'000;
    /// Meshes of forgotten merges kept for the next ones, so that merges rebuilt every frame reuse their storage.
    static constexpr size_t kSpareMeshes = 2;

    /// The runtime's one merge.
    static MeshMerge& Get();

    static bool Fits(const Mesh& mesh);
    /// Adds a part, which must stay alive and unchanged until the next Flush.
    void Add(const Mesh& mesh, const Matrix4& model);
    bool Empty() const { return parts_.empty(); }
    /// Draws the parts and forgets them: a lone part as it is, with `pose` given its model matrix, several as one
    /// mesh, with `pose` given the identity. Needs a bound material.
    void Flush(const std::function<void(const Matrix4&)>& pose);

private:
    struct Part {
        const Mesh* mesh;
        Matrix4 model;
    };
    struct Merged {
        uint64_t key = 0;
        uint64_t lastUse = 0;
        std::unique_ptr<Mesh> mesh;
    };

    uint64_t Key() const;
    const Mesh& Build(uint64_t key);

    std::vector<Part> parts_;
    std::vector<Merged> merged_;
    std::vector<std::unique_ptr<Mesh>> spare_;
    std::vector<Mesh::Vertex> vertices_;  // what a build is put together in
    std::vector<uint32_t> indices_;
    uint64_t uses_ = 0;
    size_t cachedVertices_ = 0;
};
