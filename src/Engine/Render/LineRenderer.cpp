/*
 * Turns a list of points into a camera-facing strip of triangles, rebuilt at each Submit from the
 * points, widths and colours held here. WorldPoints brings the points into world space for both
 * the bounds and the strip, so the strip is handed to the draw list with an identity matrix.
 */
#include "Engine/Render/LineRenderer.h"

#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"

#include <stdexcept>

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Include<Renderer>();
    schema.Field("positions", &LineRenderer::positions_);
    schema.Field("startWidth", &LineRenderer::startWidth_);
    schema.Field("endWidth", &LineRenderer::endWidth_);
    schema.Field("startColor", &LineRenderer::startColor_);
    schema.Field("endColor", &LineRenderer::endColor_);
    schema.Field("useWorldSpace", &LineRenderer::useWorldSpace_);
}

LineRenderer::~LineRenderer() = default;

std::shared_ptr<Material> LineRenderer::DefaultMaterial() const {
    return Assets::LoadNow<Material>("Engine/Line");
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; points below the new count keep their positions.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) throw std::out_of_range("no line point " + std::to_string(index));
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) throw std::out_of_range("no line point " + std::to_string(index));
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
}

void LineRenderer::SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> points;
    for (const Vector3& point : positions_) points.push_back(Owner().ToWorld(point));
    return points;
}

Bounds LineRenderer::WorldBounds() const {
    const std::vector<Vector3> points = WorldPoints();
    // Without points the bounds shrink to the owner's position, and points[0] below is not
    // touched.
    if (points.empty()) return {Owner().Position(), Owner().Position()};
    Bounds bounds{points[0], points[0]};
    for (const Vector3& point : points) {
        bounds.min = glm::min(bounds.min, point);
        bounds.max = glm::max(bounds.max, point);
    }
    // The strip reaches half its width to either side, so widths of 0.1 and 0.4 widen the box by
    // 0.2 all round.
    const float reach = std::max(startWidth_, endWidth_) * 0.5f;
    return {bounds.min - reach, bounds.max + reach};
}

void LineRenderer::Submit(DrawList& list, const ViewInfo& view) {
    const std::vector<Vector3> points = WorldPoints();
    if (points.size() < 2) return;
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
    std::vector<Mesh::Vertex> vertices;
    std::vector<uint32_t> indices;
    float travelled = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) travelled += Distance(points[i - 1], points[i]);
        // The share of the line's length covered so far, not of its point count: points at
        // distances 0, 1 and 4 get t = 0, 0.25 and 1. If all points coincide, t stays 0 and
        // nothing is divided by zero.
        const float t = total > 0 ? travelled / total : 0;
        // The direction runs from the previous point to the next, which turns the strip evenly at
        // a bend; the clamped indices make the ends use their single segment.
        const Vector3 along = Normalized(points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0]);
        const Vector3 toViewer = view.orthographic ? -view.forward : Normalized(view.position - points[i]);
        Vector3 side = Normalized(glm::cross(along, toViewer));
        // A line pointing straight at the viewer has no sideways direction of its own, so the
        // camera's right serves.
        if (IsZero(side)) side = view.right;
        const float half = Lerp(startWidth_, endWidth_, t) * 0.5f;
        const Color color = Lerp(startColor_, endColor_, t);
        vertices.push_back({points[i] - side * half, toViewer, color, {t, 0}});
        vertices.push_back({points[i] + side * half, toViewer, color, {t, 1}});
        if (i == 0) continue;
        // The first vertex of the previous point's pair. The third point makes 6 vertices, so base
        // is 2 and the triangles are 2, 3, 5 and 2, 5, 4; neighbouring segments share a pair.
        const auto base = static_cast<uint32_t>(vertices.size() - 4);
        for (const uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) indices.push_back(base + k);
    }
    strip_.Set(std::move(vertices), std::move(indices));
    list.Add(strip_, Matrix4(1), DrawMaterial(), *this);
}
