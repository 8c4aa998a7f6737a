#pragma once

// Copies of one mesh with one material drawn in one call: the poses of the copies go into a GPU buffer, and a shader
// that declares the instance attributes (Gl::kInstanceModel, Gl::kInstanceNormal) and the uniform `u_instanced`
// takes each copy's pose from there. An island's trees, rocks and crates share a few meshes, so a view's hundreds of
// them become a few dozen draw calls.
//
// Costs: one buffer upload a batch, 100 bytes a copy; the buffer grows and is kept for the runtime. Internal to the
// renderer.

#include "Engine/Core/Math.h"

#include <vector>

class InstanceBatch {
public:
    /// One copy's pose, as the shaders read it.
    struct Entry {
        Matrix4 model;
        Vector3 normal[3];  // the columns of the normal matrix
    };

    /// The runtime's one batch.
    static InstanceBatch& Get();
    InstanceBatch() = default;
    ~InstanceBatch();
    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;

    /// Starts a batch.
    void Clear() { entries_.clear(); }
    void Add(const Matrix4& model);
    int Count() const { return static_cast<int>(entries_.size()); }
    /// Puts the batch into the GPU buffer and gives the buffer. Needs a current context.
    unsigned Upload();

    /// With the buffer bound as GL_ARRAY_BUFFER and a vertex array bound: points the instance attributes at it.
    static void BindAttributes();
    static void UnbindAttributes();

private:
    std::vector<Entry> entries_;
    mutable unsigned buffer_ = 0;
    mutable uint32_t generation_ = 0;
    size_t capacity_ = 0;
};
