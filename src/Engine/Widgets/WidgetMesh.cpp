/*
 * Gathers triangles as indexed vertices and groups them into runs that can each be drawn at once.
 * Both Add methods let StartRun continue or open a run for the look's texture and the current
 * clip, then append vertices and indices and raise that run's count. A clip therefore has to be
 * set before the shapes it cuts.
 */
#include "Engine/Widgets/WidgetMesh.h"

#include <cmath>

namespace {

constexpr float kByteMax = 255;

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->min == b->min && a->size == b->size);
}

}  // namespace

uint32_t PackColour(Color colour) {
    // Clamping keeps a channel within its eight bits, so it can't spill into its neighbour: 0.5
    // becomes 128 and 1.7 becomes 255.
    const auto byte = [](float channel) { return static_cast<uint32_t>(std::lround(Clamp01(channel) * kByteMax)); };
    return byte(colour.r) | byte(colour.g) << 8 | byte(colour.b) << 16 | byte(colour.a) << 24;
}

void WidgetMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
    clip_.reset();
}

void WidgetMesh::StartRun(const Look& look) {
    // Colour and grey are not compared, since each vertex carries its own; only a new texture or
    // clip breaks a run.
    if (!runs_.empty() && runs_.back().texture == look.texture && SameClip(runs_.back().clip, clip_)) return;
    if (!runs_.empty() && runs_.back().indexCount == 0) runs_.pop_back();
    runs_.push_back({look.texture, clip_, indices_.size(), 0});
}

uint32_t WidgetMesh::AddVertex(const Look& look, Vector2 position, Vector2 uv) {
    vertices_.push_back({position, uv, PackColour(look.colour), look.grey});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void WidgetMesh::AddQuad(const Look& look, const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs) {
    StartRun(look);
    uint32_t first = 0;
    for (int i = 0; i < 4; ++i) {
        const uint32_t index = AddVertex(look, corners[i], uvs[i]);
        if (i == 0) first = index;
    }
    // Two triangles share the diagonal from corner 0 to corner 2: with first at 8 the indices are
    // 8, 9, 10 and 8, 10, 11.
    for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + corner);
    runs_.back().indexCount += 6;
}

void WidgetMesh::AddFan(const Look& look, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs) {
    // Fewer than three points enclose nothing, and returning before StartRun avoids an empty run.
    // uvs must be at least as long as points.
    if (points.size() < 3) return;
    StartRun(look);
    const uint32_t first = AddVertex(look, points[0], uvs[0]);
    for (size_t i = 1; i < points.size(); ++i) AddVertex(look, points[i], uvs[i]);
    // Five points give three triangles, hence nine indices.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
        runs_.back().indexCount += 3;
    }
}
