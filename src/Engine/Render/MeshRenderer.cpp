/*
 * Reads a renderer's mesh from content as a shape and hands it to the draw list at its owner's
 * pose. A renderer without a mesh is valid: it submits nothing and occludes nothing.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Render/DrawList.h"
#include "Engine/Render/MeshShapes.h"

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Include<Renderer>();
    schema.Custom("mesh", &MeshRenderer::ReadMesh);
    schema.Field("blocksSight", &MeshRenderer::blocksSight_);
}

MeshRenderer::~MeshRenderer() = default;

// Null removes the mesh, a string names a shape of size 1, and otherwise the members override the
// defaults one by one. So "box" spans -0.5 to 0.5 on each axis.
void MeshRenderer::ReadMesh(MeshRenderer& renderer, const FieldSource& source) {
    if (source.node.IsNull()) {
        renderer.mesh_.reset();
        return;
    }
    ShapeKind kind = ShapeKind::box;
    Vector3 size(1);
    Color color;
    if (source.node.IsString()) {
        kind = source.As<ShapeKind>();
    } else {
        for (const auto& [key, value] : source.node.Members()) {
            const FieldSource field = source.With(value);
            if (key == "shape") {
                kind = field.As<ShapeKind>();
            } else if (key == "size") {
                size = field.As<Vector3>();
            } else if (key == "color") {
                color = field.As<Color>();
            } else {
                value.Fail("a mesh has no " + std::string(key));
            }
        }
    }
    renderer.mesh_ = std::make_shared<const Mesh>(MeshShapes::Make(kind, size, color));
}

Bounds MeshRenderer::WorldBounds() const {
    // Without a mesh the bounds shrink to a point at the owner's position.
    if (!mesh_) return {Owner().Position(), Owner().Position()};
    return mesh_->LocalBounds().Transformed(Owner().LocalToWorld());
}

void MeshRenderer::Submit(DrawList& list, const ViewInfo&) {
    if (mesh_) list.Add(*mesh_, Owner().LocalToWorld(), DrawMaterial(), *this);
}

// Null without a mesh too; the renderer keeps ownership.
const Mesh* MeshRenderer::SightOccluder() const {
    return blocksSight_ ? mesh_.get() : nullptr;
}
