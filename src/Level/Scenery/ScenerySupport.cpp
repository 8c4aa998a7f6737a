/*
 * Shared steps for surfaces that fade near the player: an indoor test, access to a renderer's own
 * material, and the switch between opaque and blended drawing. The functions keep no state; the
 * caller holds the fade's progress, its end points and the blend queue, and passes them in each
 * time.
 */
#include "Level/Scenery/ScenerySupport.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

#include <algorithm>

namespace ScenerySupport {

Ref<G_LevelMgr> FindLevelMgr() {
    const Ref<Object> object = Scene::FindWithTag("LevelMgr");
    return object ? object->GetComponent<G_LevelMgr>() : nullptr;
}

bool PlayerOnAreaNear(const G_LevelMgr& level, Vector3 centre, float radius, std::string_view area) {
    const Ref<G_CharacterState> player = level.MainPlayerState;
    if (!player) return false;
    // The distance check comes first because it is cheap and spares the area's name lookup for a
    // player out of range.
    if (Distance(centre, player->Owner().Position()) >= radius) return false;
    // A mesh that lacks the area gives 0, which must not match a sample that lies on no area.
    const NavAreaMask bit = NavMesh::AreaMask(area);
    // The masks must be equal, not just overlap: a sample whose mask holds this area and another
    // one doesn't count.
    return bit != 0 && player->NavHit.mask == bit;
}

std::shared_ptr<Material> OwnMaterial(const Ref<MeshRenderer>& renderer) {
    if (!renderer) return nullptr;
    // Called for its effect: it gives the renderer a material of its own, which the next line then
    // returns. Without it, a fade would change the material for every renderer that shares it.
    renderer->GetMaterial();
    return renderer->SharedMaterial();
}

float Alpha(const Material& material) {
    return material.GetColor().a;
}

void SetAlpha(Material* material, float alpha) {
    if (material) material->SetColor(material->GetColor().WithAlpha(alpha));
}

void DrawSolid(MeshRenderer* renderer, Material* material, bool solid, int blendQueue) {
    if (!renderer || !material) return;
    material->SetBlend(solid ? BlendMode::none : BlendMode::alpha);
    material->SetRenderQueue(solid ? Material::kGeometryQueue : blendQueue);
    // A blended surface writes no depth, so what is drawn after it behind it still shows through.
    material->SetDepthWrite(solid);
    renderer->SetCastShadows(solid);
}

int BlendQueue(const Material& material) {
    // A queue already in the transparent range is kept, while a lower one is raised to its start,
    // so the blended surface draws after the opaque ones.
    return std::max(material.RenderQueue(), Material::kTransparentQueue);
}

void FadeStep(float& progress, float from, float to, Material* first, Material* second) {
    if (progress >= 1) return;
    // At 0.05 s a frame, progress grows by 0.25, so a fade from 1 to 0 passes 0.75, 0.5 and 0.25
    // and ends in the fourth frame.
    progress += kFadeRate * Time::Delta();
    const float alpha = Lerp(from, to, progress);
    SetAlpha(first, alpha);
    SetAlpha(second, alpha);
}

}  // namespace ScenerySupport
