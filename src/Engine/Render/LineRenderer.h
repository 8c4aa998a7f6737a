#pragma once

// A strip through points that always faces the camera, its width and colour going from start to end. The strip is
// rebuilt for every view it is drawn in: keep lines short.

#include "Engine/Render/Mesh.h"
#include "Engine/Render/Renderer.h"

#include <vector>

class LineRenderer : public Renderer {
public:
    /// The renderer's fields and "positions", "startWidth", "endWidth", "startColor", "endColor", "useWorldSpace".
    static void Describe(Schema<LineRenderer>& schema);
    LineRenderer() { SetCastShadows(false); }
    ~LineRenderer() override;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    /// New points are at the origin.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    /// Throws std::out_of_range for an index outside the count.
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    void SetWidth(float start, float end);
    void SetColors(Color start, Color end);
    /// Otherwise the points are in the object's space.
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    Bounds WorldBounds() const override;
    void Submit(DrawList& list, const ViewInfo& view) override;

private:
    std::shared_ptr<Material> DefaultMaterial() const override;
    std::vector<Vector3> WorldPoints() const;

    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_;
    Color endColor_;
    bool useWorldSpace_ = true;
    Mesh strip_;
};
