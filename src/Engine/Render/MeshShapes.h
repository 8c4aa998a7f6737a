#pragma once

// The low-poly shapes that models are made of, centred on the origin and `size` across on each axis, flat-shaded in
// one colour. Round shapes have kRoundSegments sides.

#include "Engine/Render/Mesh.h"

#include <optional>
#include <string_view>

enum class ShapeKind { box, cylinder, sphere, cone, wedge, capsule, quad, plane };

namespace MeshShapes {

inline constexpr int kRoundSegments = 12;

/// A wedge rises from its front (-z) edge at the bottom to its back (+z) edge at the top. A quad lies in the x-y plane
/// facing -z, as a sprite does; a plane in the x-z plane facing up. A capsule's round ends are as wide as it is.
Mesh Make(ShapeKind kind, Vector3 size, Color color);

}  // namespace MeshShapes
