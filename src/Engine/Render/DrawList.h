#pragma once

// The list of what one view draws, which renderers fill and the camera sorts and draws. Its items point into the
// renderers' own meshes and materials, so a list lives only as long as one draw.

#include "Engine/Core/Math.h"

#include <vector>

class Material;
class Mesh;
class Renderer;

/// Where a camera or a light looks from, which renderers that face the viewer need.
struct ViewInfo {
    Vector3 position;
    Vector3 forward = kForward;
    Vector3 up = kUp;
    Vector3 right = kRight;
    Matrix4 viewProjection{1};
    bool orthographic = false;
};

/// What one view draws: meshes with their pose and material, valid for that view's draw only.
class DrawList {
public:
    struct Item {
        const Mesh* mesh;
        Matrix4 model;
        const Material* material;
        bool receiveShadows;
        int sortingOrder;
        int layer;
        float distance;  // from the viewer, along its forward
    };

    /// Takes the layer, the shadow flag and the sorting order from `from`.
    void Add(const Mesh& mesh, const Matrix4& model, const Material& material, const Renderer& from);
    void SetViewer(const ViewInfo& view) { view_ = view; }
    const ViewInfo& Viewer() const { return view_; }
    /// Opaque queues by queue, shader, material and mesh, so that copies of one thing come together, near ones
    /// first; then transparent ones back to front.
    void Sort();
    /// Whether two items can be drawn with one set-up of the material and lights, and so merged or instanced: the
    /// same material, layer, shadow flag and sorting order.
    static bool SameBatch(const Item& a, const Item& b) {
        return a.material == b.material && a.layer == b.layer && a.receiveShadows == b.receiveShadows &&
               a.sortingOrder == b.sortingOrder;
    }
    const std::vector<Item>& Items() const { return items_; }
    void Clear() { items_.clear(); }

private:
    ViewInfo view_;
    std::vector<Item> items_;
};
