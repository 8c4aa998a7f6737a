#pragma once

#include "Engine/Core/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Texture;

struct WidgetVertex {
    /// Screen pixels from the bottom left.
    Vector2 position;
    /// From the texture's top left.
    Vector2 uv;
    uint32_t colour = 0xFFFFFFFF;  // bytes r, g, b, a in memory order
    /// 0 keeps the colours, 1 turns them grey.
    float grey = 0;
};

/// The triangles of one canvas in drawing order, cut into runs of one texture and one clip. No GL here, so what a
/// widget draws can be checked without a window.
class WidgetMesh {
public:
    struct Run {
        std::shared_ptr<Texture> texture;  // null: plain white
        std::optional<Rect> clip;          // screen pixels
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };

    struct Look {
        std::shared_ptr<Texture> texture;
        Color colour;
        float grey = 0;
    };

    void Clear();
    /// Corners and their texture coordinates counter-clockwise from the lower left.
    void AddQuad(const Look& look, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs);
    /// A fan around the first point.
    void AddFan(const Look& look, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs);

    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    std::optional<Rect> Clip() const { return clip_; }

    const std::vector<WidgetVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<Run>& Runs() const { return runs_; }

private:
    uint32_t AddVertex(const Look& look, Vector2 position, Vector2 uv);
    void StartRun(const Look& look);

    std::vector<WidgetVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
    std::optional<Rect> clip_;
};

uint32_t PackColour(Color colour);
