#pragma once

#include "Engine/Core/Math.h"

#include <array>
#include <optional>

/// A 2D placement: where a rect's own axes and origin land in the space of its canvas or of the screen.
struct Affine2 {
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
    Vector2 origin;

    Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    Vector2 ApplyToVector(Vector2 v) const { return xAxis * v.x + yAxis * v.y; }
    /// `inner` first, then this.
    Affine2 Then(const Affine2& inner) const {
        return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
    }
    /// None when an axis is scaled to nothing.
    std::optional<Vector2> Unapply(Vector2 p) const {
        const float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
        if (std::abs(det) < 1e-12f) return std::nullopt;
        const Vector2 d = p - origin;
        return Vector2((d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det);
    }
    /// The corners of `rect`, counter-clockwise from its lower left.
    std::array<Vector2, 4> Corners(const Rect& rect) const {
        const Vector2 max = rect.Max();
        return {Apply(rect.min), Apply({max.x, rect.min.y}), Apply(max), Apply({rect.min.x, max.y})};
    }
    /// The smallest rect along the axes that holds `rect` once placed.
    Rect Bounds(const Rect& rect) const {
        const auto corners = Corners(rect);
        Vector2 low = corners[0], high = corners[0];
        for (const Vector2& c : corners) {
            low = glm::min(low, c);
            high = glm::max(high, c);
        }
        return {low, high - low};
    }
};
