/*
 * Gathers a view's meshes with their depth and puts them in drawing order. Add records an item
 * against the viewer set earlier, and Sort arranges them so that CameraPass::Draw finds batches as
 * neighbours.
 */
#include "Engine/Render/DrawList.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>

// Keeps the addresses of the mesh and material, so both must outlive the list's draw.
void DrawList::Add(const Mesh& mesh, const Matrix4& model, const Material& material, const Renderer& from) {
    if (mesh.IsEmpty()) return;
    const Vector3 centre = Vector3(model * Vector4(mesh.LocalBounds().Centre(), 1));
    // Depth along the view, not straight distance: from the origin facing +z, a centre at (3, 0,
    // 10) gives 10.
    const float distance = glm::dot(centre - view_.position, view_.forward);
    items_.push_back(
        {&mesh, model, &material, from.ReceiveShadows(), from.SortingOrder(), from.Owner().Layer(), distance});
}

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        const int queueA = a.material->RenderQueue();
        const int queueB = b.material->RenderQueue();
        if (queueA != queueB) return queueA < queueB;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Blending needs far items first, so distance outranks grouping here.
        if (a.material->IsTransparent()) return a.distance > b.distance;
        if (a.material->GetShader() != b.material->GetShader()) {
            // Address order means nothing in itself; it just brings equal shaders together.
            return a.material->GetShader().get() < b.material->GetShader().get();
        }
        if (a.material != b.material) return a.material < b.material;
        // What one set-up of the material and lights can draw together stands together.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance < b.distance;
    });
}
