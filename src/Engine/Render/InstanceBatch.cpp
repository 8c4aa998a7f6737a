/*
 * Gathers the poses of mesh copies on the CPU, copies them into one GPU buffer and describes that
 * buffer to the vertex array as per-instance attributes. A batch goes through Clear, Add for each
 * copy, Upload, BindAttributes, the instanced draw and then UnbindAttributes. Upload leaves its
 * buffer bound to GL_ARRAY_BUFFER, which BindAttributes relies on.
 */
#include "Engine/Render/InstanceBatch.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/Gl.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <cstddef>

namespace {

constexpr int kModelColumns = 4;
constexpr int kNormalColumns = 3;

const void* At(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

}  // namespace

InstanceBatch& InstanceBatch::Get() {
    return Runtime::Service<InstanceBatch>();
}

InstanceBatch::~InstanceBatch() {
    if (buffer_ && Gl::Alive(generation_)) glDeleteBuffers(1, &buffer_);
}

void InstanceBatch::Add(const Matrix4& model) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model scaled by (2, 1, 1) scales its normals by (0.5, 1, 1).
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    entries_.push_back({model, {normal[0], normal[1], normal[2]}});
}

unsigned InstanceBatch::Upload() {
    // A name from a dead generation is forgotten rather than deleted, as the same number may mean
    // another buffer in the present context.
    if (buffer_ && !Gl::Alive(generation_)) buffer_ = 0;
    if (!buffer_) {
        glGenBuffers(1, &buffer_);
        generation_ = Gl::Generation();
        capacity_ = 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const size_t bytes = entries_.size() * sizeof(Entry);
    if (bytes > capacity_) {
        // Doubling leaves room to grow: 10 copies need 1000 bytes and reserve 2000, so the next
        // reallocation comes at 21 copies.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), entries_.data());
    return buffer_;
}

void InstanceBatch::BindAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(Entry));
    for (int i = 0; i < kModelColumns; ++i) {
        const GLuint location = Gl::kInstanceModel + static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              At(offsetof(Entry, model) + static_cast<size_t>(i) * sizeof(Vector4)));
        // Advances once per copy instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    for (int i = 0; i < kNormalColumns; ++i) {
        const GLuint location = Gl::kInstanceNormal + static_cast<GLuint>(i);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 3, GL_FLOAT, GL_FALSE, stride,
                              At(offsetof(Entry, normal) + static_cast<size_t>(i) * sizeof(Vector3)));
        glVertexAttribDivisor(location, 1);
    }
}

void InstanceBatch::UnbindAttributes() {
    for (int i = 0; i < kModelColumns; ++i) {
        const GLuint location = Gl::kInstanceModel + static_cast<GLuint>(i);
        // Back to 0, or a later per-vertex use of this location in the same vertex array would
        // still step per copy.
        glVertexAttribDivisor(location, 0);
        glDisableVertexAttribArray(location);
    }
    for (int i = 0; i < kNormalColumns; ++i) {
        const GLuint location = Gl::kInstanceNormal + static_cast<GLuint>(i);
        glVertexAttribDivisor(location, 0);
        glDisableVertexAttribArray(location);
    }
}
