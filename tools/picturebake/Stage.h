#pragma once

// What the pictures are made of: copies of content trees that keep only what draws, so that no behaviour of the game
// runs while they are photographed, and the lights that they are shown in.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <optional>
#include <string_view>

struct Blueprint;
class Object;

namespace Stage {

/// A copy of `blueprint` whose objects keep only their renderers and shapes.
std::shared_ptr<Blueprint> DrawingOnly(const Blueprint& blueprint);
/// Builds `blueprint` at the scene's root, at its own pose or at one in the world; its components see that pose in
/// OnCreate.
Ref<Object> Build(const std::shared_ptr<Blueprint>& blueprint);
Ref<Object> Build(const std::shared_ptr<Blueprint>& blueprint, Vector3 position, Quaternion rotation);
/// Objects described in place, as a template file would describe them; throws a ContentError naming `what`.
Ref<Object> Place(std::string_view json, std::string_view what);
/// The box around every renderer in and under `root`; none when nothing there draws.
std::optional<Bounds> DrawnBounds(const Object& root);
/// The first object in and under `root`, depth first, that bears `name`.
Ref<Object> FindNamed(Object& root, std::string_view name);

}  // namespace Stage
