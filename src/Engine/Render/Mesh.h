#pragma once

// Triangles in the GPU's memory. The vertex and index buffers are uploaded on the first draw after a change, so a mesh
// that changes every frame (lines, particles, text) costs one upload a frame; keep such meshes small.

#include "Engine/Core/LiveCount.h"
#include "Engine/Core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh {
public:
    struct Vertex {
        Vector3 position;
        Vector3 normal{0, 1, 0};
        Color color;
        Vector2 uv;
    };

    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh& other) : vertices_(other.vertices_), indices_(other.indices_), bounds_(other.bounds_) {}
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    /// Three to a triangle.
    const std::vector<uint32_t>& Indices() const { return indices_; }
    void Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    /// Copies the geometry in, keeping the mesh's storage where it is large enough: for a mesh rebuilt often.
    void Assign(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices);
    void Clear() { Set({}, {}); }
    /// Adds `other` moved by `transform`, its normals turned along.
    void Append(const Mesh& other, const Matrix4& transform);
    /// Adds a triangle of three new vertices that share the triangle's own normal: flat shading.
    void AddFlatTriangle(Vector3 a, Vector3 b, Vector3 c, Color color);
    bool IsEmpty() const { return indices_.empty(); }
    /// How many meshes the process holds.
    static int Alive() { return LiveCount<Mesh>::Alive(); }

    /// Around every vertex; a zero box for an empty mesh.
    const Bounds& LocalBounds() const { return bounds_; }
    /// Counts up at every change of the geometry, so that what was made from the mesh can tell that it is stale.
    uint32_t Version() const { return version_; }

    /// Binds the buffers, uploading them if they changed, and draws. Needs a current context.
    void Draw() const;
    /// Draws `count` copies in one call, each posed by its entry of `instances`: a GL buffer of InstanceBatch's
    /// entries. The shader must take the instance attributes.
    void DrawInstanced(unsigned instances, int count) const;

private:
    void UpdateBounds();
    void FreeBuffers() const;
    /// Binds the vertex array, making and uploading the buffers first where needed.
    void Prepare() const;

    [[no_unique_address]] LiveCount<Mesh> counted_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint32_t version_ = 0;
    mutable bool uploaded_ = false;
    mutable uint32_t generation_ = 0;
    mutable unsigned vertexArray_ = 0;
    mutable unsigned vertexBuffer_ = 0;
    mutable unsigned indexBuffer_ = 0;
    mutable size_t vertexCapacity_ = 0;
    mutable size_t indexCapacity_ = 0;
};
