/*
 * Strips blueprints down to what draws, builds objects from them, and measures or searches the
 * resulting trees. Stripping happens on a deep copy before anything is built, so removed
 * components are never created and the source blueprint stays as it was.
 */
#include "Stage.h"

#include "Engine/Core/Blueprint.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<std::string_view, 3> kDrawing = {"MeshRenderer", "Shape", "SpriteRenderer"};

// Compares the exact type name, so a new kind of renderer must be added to `kDrawing` or its
// components are dropped.
bool Draws(const BlueprintComponent& component) {
    return std::find(kDrawing.begin(), kDrawing.end(), component.type->name) != kDrawing.end();
}

// Objects stay even when they lose all their components, since their children hang from them.
void KeepDrawing(Blueprint& blueprint) {
    std::erase_if(blueprint.components, [](const BlueprintComponent& component) { return !Draws(component); });
    for (const std::shared_ptr<Blueprint>& child : blueprint.children) KeepDrawing(*child);
}

}  // namespace

namespace Stage {

std::shared_ptr<Blueprint> DrawingOnly(const Blueprint& blueprint) {
    std::shared_ptr<Blueprint> copy = blueprint.DeepCopy();
    KeepDrawing(*copy);
    return copy;
}

Ref<Object> Build(const std::shared_ptr<Blueprint>& blueprint) {
    return ObjectBuilder::Build(blueprint, {}, true);
}

Ref<Object> Build(const std::shared_ptr<Blueprint>& blueprint, Vector3 position, Quaternion rotation) {
    return ObjectBuilder::Build(blueprint, {}, true, std::make_pair(position, rotation));
}

Ref<Object> Place(std::string_view json, std::string_view what) {
    return Template::Parse(ContentNode::Parse(json, std::string(what)))->Instantiate();
}

std::optional<Bounds> DrawnBounds(const Object& root) {
    // Starting from no box instead of an empty one at the origin matters: a single renderer
    // spanning 2 to 3 gives 2 to 3, not 0 to 3.
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : root.GetComponentsInTree<Renderer>()) {
        if (!renderer->IsLive()) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (!all) {
            all = bounds;
        } else {
            all->min = glm::min(all->min, bounds.min);
            all->max = glm::max(all->max, bounds.max);
        }
    }
    return all;
}

// Each child's whole subtree is searched before the next child, so a deep match under the first
// child wins over a direct child that comes later. The result is an empty Ref when nothing
// matches.
Ref<Object> FindNamed(Object& root, std::string_view name) {
    if (root.Name() == name) return Ref<Object>(root);
    for (const std::unique_ptr<Object>& child : root.Children()) {
        if (Ref<Object> found = FindNamed(*child, name)) return found;
    }
    return {};
}

}  // namespace Stage
