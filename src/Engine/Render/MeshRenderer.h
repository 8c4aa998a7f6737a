#pragma once

// Draws one mesh with one material at its object's pose. Content gives the mesh as a shape: "mesh": "box", or
// {"shape": "cylinder", "size": [1, 2, 1], "color": "#808080"}; code sets any mesh.

#include "Engine/Render/Renderer.h"

#include <memory>

class Mesh;

class MeshRenderer : public Renderer {
public:
    /// The renderer's fields and "mesh", "blocksSight".
    static void Describe(Schema<MeshRenderer>& schema);
    ~MeshRenderer() override;

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    /// Whether its outline seen from above casts the line-of-sight shadows of point and spot lights.
    bool BlocksSight() const { return blocksSight_; }
    void SetBlocksSight(bool blocks) { blocksSight_ = blocks; }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list, const ViewInfo& view) override;
    const Mesh* SightOccluder() const override;

private:
    static void ReadMesh(MeshRenderer& renderer, const FieldSource& source);

    std::shared_ptr<const Mesh> mesh_;
    bool blocksSight_ = false;
};
