/*
 * Keeps a mesh's triangles on the CPU and mirrors them into GL buffers when they are drawn. Every
 * change of the geometry refits the bounds, clears the uploaded flag and raises the version,
 * without touching GL. Both draw methods go through Prepare, which creates the vertex array if
 * there is none and sends the data if the flag is clear. The GL names, capacities and flag are
 * mutable because drawing a const mesh fills them in.
 */
#include "Engine/Render/Mesh.h"

#include "Engine/Render/DrawStats.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/InstanceBatch.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <cstddef>

// Goes through Set, so such a mesh starts at version 1, a default one at 0.
Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    Set(std::move(vertices), std::move(indices));
}

Mesh::~Mesh() {
    FreeBuffers();
}

void Mesh::Set(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    UpdateBounds();
    uploaded_ = false;
    ++version_;
}

// Copy assignment reuses the vectors' capacity, where Set swaps in the caller's storage.
void Mesh::Assign(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices) {
    vertices_ = vertices;
    indices_ = indices;
    UpdateBounds();
    uploaded_ = false;
    ++version_;
}

void Mesh::Append(const Mesh& other, const Matrix4& transform) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    // With x doubled, the normal direction (1, 1, 0) becomes (0.5, 1, 0), still at right angles to
    // the edge (1, -1, 0), which becomes (2, -1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Taken before any vertex is added: with 4 vertices already here, the other mesh's index 2
    // becomes 6.
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (Vertex vertex : other.vertices_) {
        vertex.position = Vector3(transform * Vector4(vertex.position, 1));
        vertex.normal = Normalized(normalMatrix * vertex.normal);
        vertices_.push_back(vertex);
    }
    for (const uint32_t index : other.indices_) indices_.push_back(base + index);
    UpdateBounds();
    uploaded_ = false;
    ++version_;
}

// The corners' order decides the normal: (0, 0, 0), (0, 1, 0), (1, 0, 0) gives (0, 0, -1). Nothing
// is shared with neighbouring triangles, so each keeps its hard edge.
void Mesh::AddFlatTriangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    // Clockwise seen from the front, as a left-handed world has it.
    const Vector3 normal = Normalized(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (const Vector3& corner : {a, b, c}) vertices_.push_back({corner, normal, color, {}});
    for (uint32_t i = 0; i < 3; ++i) indices_.push_back(base + i);
    UpdateBounds();
    uploaded_ = false;
    ++version_;
}

void Mesh::UpdateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, since a zero box would pull the origin into the bounds of a mesh
    // that lies away from it.
    bounds_ = {vertices_[0].position, vertices_[0].position};
    for (const Vertex& vertex : vertices_) {
        bounds_.min = glm::min(bounds_.min, vertex.position);
        bounds_.max = glm::max(bounds_.max, vertex.position);
    }
}

void Mesh::FreeBuffers() const {
    // Names from a generation that is no longer alive are forgotten without a delete call, as they
    // mean nothing in the present context.
    if (vertexArray_ && Gl::Alive(generation_)) {
        glDeleteVertexArrays(1, &vertexArray_);
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
    }
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    // Zero capacities and a clear flag make the next Prepare allocate and send everything again.
    vertexCapacity_ = indexCapacity_ = 0;
    uploaded_ = false;
}

void Mesh::Prepare() const {
    // Buffers of a dead generation are dropped first, so that the branch below makes new ones.
    if (vertexArray_ && !Gl::Alive(generation_)) FreeBuffers();
    if (!vertexArray_) {
        generation_ = Gl::Generation();
        glGenVertexArrays(1, &vertexArray_);
        glGenBuffers(1, &vertexBuffer_);
        glGenBuffers(1, &indexBuffer_);
        glBindVertexArray(vertexArray_);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        // The vertex array remembers this binding, and each attribute pointer remembers the vertex
        // buffer bound when it is set, so later draws need only bind the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        glEnableVertexAttribArray(Gl::kPosition);
        glVertexAttribPointer(Gl::kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
        glEnableVertexAttribArray(Gl::kNormal);
        glVertexAttribPointer(Gl::kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(Gl::kColor);
        glVertexAttribPointer(Gl::kColor, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, color)));
        glEnableVertexAttribArray(Gl::kUv);
        glVertexAttribPointer(Gl::kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
    } else {
        glBindVertexArray(vertexArray_);
    }
    if (!uploaded_) {
        // Only the vertex buffer needs binding again, as the array buffer binding isn't part of
        // the vertex array; the index buffer came with it.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        const size_t vertexBytes = vertices_.size() * sizeof(Vertex);
        const size_t indexBytes = indices_.size() * sizeof(uint32_t);
        // A mesh's first upload takes just its size: most never change. Buffers that grow later are given room, so
        // that a mesh rebuilt every frame seldom reallocates.
        if (vertexBytes > vertexCapacity_) {
            // At 48 bytes a vertex, a buffer of 100 vertices (4800 bytes) that must hold 101
            // (4848) grows to 7272 bytes, room for 151.
            vertexCapacity_ = vertexCapacity_ == 0 ? vertexBytes : vertexBytes * 3 / 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices_.data());
        if (indexBytes > indexCapacity_) {
            indexCapacity_ = indexCapacity_ == 0 ? indexBytes : indexBytes * 3 / 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices_.data());
        uploaded_ = true;
    }
}

void Mesh::Draw() const {
    if (indices_.empty()) return;
    Prepare();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    DrawStats::Count(static_cast<int64_t>(indices_.size() / 3));
    // Left bound, the vertex array would take on the next index buffer that other code binds.
    glBindVertexArray(0);
}

void Mesh::DrawInstanced(unsigned instances, int count) const {
    if (indices_.empty() || count <= 0) return;
    Prepare();
    // The instance attributes are switched on for this draw only: every other draw of the mesh reads their
    // constant values, which no shader that isn't drawn instanced looks at.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    InstanceBatch::BindAttributes();
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr, count);
    InstanceBatch::UnbindAttributes();
    DrawStats::Count(static_cast<int64_t>(indices_.size() / 3), count);
    glBindVertexArray(0);
}
