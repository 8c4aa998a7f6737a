/*
 * Collects the bake's input from the open scene. GatherNavBake copies the settings, then walks
 * each root's tree, handing live colliders to AddCollider and live areas to AddVolume. Both append
 * to the same NavBakeInput, so scene order decides the order of shapes and volumes and the numbers
 * of the areas.
 */
#include "Engine/Navigation/NavSceneBake.h"

#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavArea.h"
#include "Engine/Navigation/NavMeshSettings.h"
#include "Engine/Physics/Collider.h"

#include <algorithm>
#include <stdexcept>

namespace {

void AddCollider(const Collider& collider, const NavBakeOptions& options, NavBakeInput& input) {
    const LayerMask layer = LayerBit(collider.Owner().Layer());
    // A layer in both masks counts as ground; a collider in neither is left out.
    const bool ground = (options.groundLayers & layer) != 0;
    if (!ground && (options.obstacleLayers & layer) == 0) return;
    NavBakeShape& shape = input.shapes.emplace_back();
    shape.ground = ground;
    shape.bounds = collider.WorldBounds();
    collider.AppendWorldTriangles(shape.triangles);
}

// Numbers areas by first use and shares the number between volumes of one name. The list starts
// with "Walkable", so the first new name gets 1. Too many names are refused later, by BakeNavMesh.
int AreaIndex(const NavArea& volume, NavBakeInput& input) {
    if (volume.area.empty()) throw std::runtime_error(volume.Owner().Path() + ": the NavArea names no area");
    const auto found = std::find(input.areas.begin(), input.areas.end(), volume.area);
    if (found != input.areas.end()) return static_cast<int>(found - input.areas.begin());
    input.areas.push_back(volume.area);
    return static_cast<int>(input.areas.size()) - 1;
}

void AddVolume(const NavArea& volume, NavBakeInput& input) {
    NavBakeVolume& baked = input.volumes.emplace_back();
    volume.FootprintCorners(baked.corners);
    const Vector2 heights = volume.HeightRange();
    baked.minY = heights.x;
    baked.maxY = heights.y;
    baked.area = AreaIndex(volume, input);
}

}  // namespace

NavBakeInput GatherNavBake() {
    const Ref<NavMeshSettings> settings = Scene::FindComponent<NavMeshSettings>();
    if (!settings) throw std::runtime_error("the scene " + Scene::Name() + " has no NavMeshSettings");
    NavBakeInput input;
    // Copies just the NavBakeOptions part of the component.
    input.options = *settings;
    for (const auto& root : Scene::Roots()) {
        for (const Ref<Collider>& collider : root->GetComponentsInTree<Collider>()) {
            if (collider->IsLive()) AddCollider(*collider, input.options, input);
        }
        for (const Ref<NavArea>& volume : root->GetComponentsInTree<NavArea>()) {
            if (volume->IsLive()) AddVolume(*volume, input);
        }
    }
    return input;
}
