#pragma once

// What the roofs and see-through objects share: finding the local player, telling whether the player stands on a
// named navigation area near a point, and fading a material's alpha.
//
// Costs: a name lookup on the navigation mesh's few area names, made only while the player is in range.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <memory>
#include <string_view>

class G_LevelMgr;
class Material;
class MeshRenderer;

namespace ScenerySupport {

/// A fade takes 1 / kFadeRate seconds.
inline constexpr float kFadeRate = 5;

/// The level manager on the object tagged "LevelMgr"; none when there is none.
Ref<G_LevelMgr> FindLevelMgr();

/// Whether the local player is strictly nearer than `radius` to `centre` (in three dimensions) and its last
/// navigation sample lies on exactly the area `area`. False without a local player, and when the open scene's mesh
/// doesn't know the area.
bool PlayerOnAreaNear(const G_LevelMgr& level, Vector3 centre, float radius, std::string_view area);

/// The renderer's own material, made at the first call; none without a renderer.
std::shared_ptr<Material> OwnMaterial(const Ref<MeshRenderer>& renderer);

float Alpha(const Material& material);
/// Sets the alpha of "_Color", keeping its colour.
void SetAlpha(Material* material, float alpha);

/// Draws the renderer's own `material` opaque and casting the sun's shadow (`solid`), or blended in `blendQueue` and
/// casting none: a surface that can fade is only blended while it fades or stands faded. Nothing for either missing.
void DrawSolid(MeshRenderer* renderer, Material* material, bool solid, int blendQueue);

/// The queue that a fading surface draws in while blended: its own, or the first transparent one for a surface that
/// came opaque.
int BlendQueue(const Material& material);

/// One frame of a fade of `progress` (0 to 1) at kFadeRate: the alpha of both materials (either may be null) goes
/// from `from` to `to`. Nothing once the fade is done.
void FadeStep(float& progress, float from, float to, Material* first, Material* second);

}  // namespace ScenerySupport
