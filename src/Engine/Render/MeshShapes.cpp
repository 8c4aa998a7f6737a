#include "Engine/Render/MeshShapes.h"

#include <array>
#include <vector>

namespace {

constexpr int kSphereRings = 6;

/// Adds triangles of a convex solid, each turned to face away from a point inside it.
class ConvexBuilder {
public:
    ConvexBuilder(Mesh& mesh, Color color) : mesh_(mesh), color_(color) {}

    void SetInside(Vector3 inside) { inside_ = inside; }

    void Triangle(Vector3 a, Vector3 b, Vector3 c) {
        if (IsZero(glm::cross(b - a, c - a))) return;
        const Vector3 outward = (a + b + c) / 3.0f - inside_;
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
        mesh_.AddFlatTriangle(a, b, c, color_);
    }
    void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    /// Bands between rings of points round the y axis, closed at either end by a fan; a ring of radius 0 is a point.
    void Revolve(const std::vector<Vector2>& profile, Vector3 scale) {
        const auto at = [&](size_t ring, int segment) {
            const float angle = 2 * kPi * static_cast<float>(segment) / MeshShapes::kRoundSegments;
            const Vector2& point = profile[ring];
            return Vector3(std::sin(angle) * point.x, point.y, std::cos(angle) * point.x) * scale;
        };
        for (int s = 0; s < MeshShapes::kRoundSegments; ++s) {
            for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
                Quad(at(ring, s), at(ring, s + 1), at(ring + 1, s + 1), at(ring + 1, s));
            }
            const Vector3 bottom(0, profile.front().y * scale.y, 0);
            const Vector3 top(0, profile.back().y * scale.y, 0);
            Triangle(bottom, at(0, s), at(0, s + 1));
            Triangle(top, at(profile.size() - 1, s), at(profile.size() - 1, s + 1));
        }
    }

private:
    Mesh& mesh_;
    Color color_;
    Vector3 inside_{0};
};

/// A unit circle's half from the bottom pole to the top one, its halves pulled apart by `middle` (of a unit radius).
std::vector<Vector2> RoundProfile(float middle) {
    std::vector<Vector2> profile{{0, -1 - middle}};
    for (int ring = 1; ring < kSphereRings; ++ring) {
        const float angle = kPi * static_cast<float>(ring) / kSphereRings - kPi / 2;
        if (ring * 2 == kSphereRings) {
            profile.push_back({1, -middle});
            if (middle > 0) profile.push_back({1, middle});
            continue;
        }
        const float shift = ring * 2 < kSphereRings ? -middle : middle;
        profile.push_back({std::cos(angle), std::sin(angle) + shift});
    }
    profile.push_back({0, 1 + middle});
    return profile;
}

void Box(ConvexBuilder& build, Vector3 half) {
    std::array<Vector3, 8> c;
    for (int i = 0; i < 8; ++i) {
        c[i] = half * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    }
    build.Quad(c[0], c[1], c[3], c[2]);  // back and front
    build.Quad(c[4], c[5], c[7], c[6]);
    build.Quad(c[0], c[1], c[5], c[4]);  // bottom and top
    build.Quad(c[2], c[3], c[7], c[6]);
    build.Quad(c[0], c[2], c[6], c[4]);  // left and right
    build.Quad(c[1], c[3], c[7], c[5]);
}

void Wedge(ConvexBuilder& build, Vector3 half) {
    const Vector3 bfl(-half.x, -half.y, -half.z), bfr(half.x, -half.y, -half.z);
    const Vector3 bbl(-half.x, -half.y, half.z), bbr(half.x, -half.y, half.z);
    const Vector3 tbl(-half.x, half.y, half.z), tbr(half.x, half.y, half.z);
    // The origin lies on the slope; the middle of the cross-section's triangle lies inside.
    build.SetInside({0, -half.y / 3, half.z / 3});
    build.Quad(bfl, bfr, bbr, bbl);
    build.Quad(bbl, bbr, tbr, tbl);
    build.Quad(bfl, bfr, tbr, tbl);
    build.Triangle(bfl, bbl, tbl);
    build.Triangle(bfr, bbr, tbr);
}

}  // namespace

namespace MeshShapes {

Mesh Make(ShapeKind kind, Vector3 size, Color color) {
    Mesh mesh;
    const Vector3 half = size * 0.5f;
    ConvexBuilder build(mesh, color);
    switch (kind) {
        case ShapeKind::box:
            Box(build, half);
            break;
        case ShapeKind::wedge:
            Wedge(build, half);
            break;
        case ShapeKind::cylinder:
            build.Revolve({{1, -1}, {1, 1}}, half);
            break;
        case ShapeKind::cone:
            build.Revolve({{1, -1}, {0, 1}}, half);
            break;
        case ShapeKind::sphere:
            build.Revolve(RoundProfile(0), half);
            break;
        case ShapeKind::capsule: {
            // Ends as round as the width allows; one lower than it is wide is a flattened ball.
            const float radius = std::min(std::max(half.x, half.z), half.y);
            const float middle = (half.y - radius) / std::max(radius, 1e-6f);
            build.Revolve(RoundProfile(middle), Vector3(half.x, radius, half.z));
            break;
        }
        case ShapeKind::quad:
            mesh.Set({{{-half.x, -half.y, 0}, {0, 0, -1}, color, {0, 0}},
                      {{-half.x, half.y, 0}, {0, 0, -1}, color, {0, 1}},
                      {{half.x, half.y, 0}, {0, 0, -1}, color, {1, 1}},
                      {{half.x, -half.y, 0}, {0, 0, -1}, color, {1, 0}}},
                     {0, 1, 2, 0, 2, 3});
            break;
        case ShapeKind::plane:
            mesh.Set({{{-half.x, 0, -half.z}, kUp, color, {0, 0}},
                      {{-half.x, 0, half.z}, kUp, color, {0, 1}},
                      {{half.x, 0, half.z}, kUp, color, {1, 1}},
                      {{half.x, 0, -half.z}, kUp, color, {1, 0}}},
                     {0, 1, 2, 0, 2, 3});
            break;
    }
    return mesh;
}

}  // namespace MeshShapes
