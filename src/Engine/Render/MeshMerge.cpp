/*
 * Gathers parts through Add until Flush draws them, either directly or as one merged mesh taken
 * from a cache. Key fingerprints the parts, and Build returns the merge held under that key or
 * makes it, forgetting the least recently used ones to stay within the vertex budget.
 */
#include "Engine/Render/MeshMerge.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/ShadowSupport.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

MeshMerge& MeshMerge::Get() {
    return Runtime::Service<MeshMerge>();
}

bool MeshMerge::Fits(const Mesh& mesh) {
    return mesh.Vertices().size() <= kMostVertices;
}

void MeshMerge::Add(const Mesh& mesh, const Matrix4& model) {
    parts_.push_back({&mesh, model});
}

// The version stands for the geometry, so a mesh changed in place gives a new key without its
// vertices being hashed.
uint64_t MeshMerge::Key() const {
    ShadowSupport::Fingerprint key;
    for (const Part& part : parts_) {
        key.Add(part.mesh);
        key.Add(part.mesh->Version());
        key.Add(part.model);
    }
    return key.Value();
}

// The key must be that of the current parts. The result belongs to the cache and may be dropped by
// a later build.
const Mesh& MeshMerge::Build(uint64_t key) {
    auto found = std::find_if(merged_.begin(), merged_.end(), [key](const Merged& m) { return m.key == key; });
    if (found != merged_.end()) {
        found->lastUse = ++uses_;
        return *found->mesh;
    }
    std::vector<Mesh::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const Part& part : parts_) {
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.model)));
        for (Mesh::Vertex vertex : part.mesh->Vertices()) {
            vertex.position = Vector3(part.model * Vector4(vertex.position, 1));
            vertex.normal = Normalized(normalMatrix * vertex.normal);
            vertices.push_back(vertex);
        }
        for (const uint32_t index : part.mesh->Indices()) indices.push_back(base + index);
    }
    cachedVertices_ += vertices.size();
    // The new merge is already counted: 15,000 cached and 2,000 new make 17,000, so the oldest go
    // until at most 16,000 remain. One larger than the budget empties the cache and is then held
    // alone.
    while (!merged_.empty() && cachedVertices_ > kCachedVertices) {
        const auto oldest = std::min_element(merged_.begin(), merged_.end(),
                                             [](const Merged& a, const Merged& b) { return a.lastUse < b.lastUse; });
        cachedVertices_ -= oldest->mesh->Vertices().size();
        merged_.erase(oldest);
    }
    merged_.push_back({key, ++uses_, std::make_unique<Mesh>(std::move(vertices), std::move(indices))});
    return *merged_.back().mesh;
}

void MeshMerge::Flush(const std::function<void(const Matrix4&)>& pose) {
    if (parts_.empty()) return;
    if (parts_.size() == 1) {
        pose(parts_[0].model);
        parts_[0].mesh->Draw();
    } else {
        // Build has already moved the vertices into world space, so a model matrix would move them
        // twice.
        pose(Matrix4(1));
        Build(Key()).Draw();
    }
    parts_.clear();
}
