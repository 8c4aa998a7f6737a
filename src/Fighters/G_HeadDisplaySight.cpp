#include "Fighters/G_HeadDisplaySight.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/Scenery/G_buildingCtrl.h"

namespace {

/// Below the top of a crate or sandbags: the picture's sight shadows fall from every blocker whatever its height.
constexpr float kSightHeight = 0.6f;
/// The layers of scenery that blocks sight and shots.
constexpr LayerMask kSightLayers = LayerBit(9) | LayerBit(10);
/// The middle of a fighter's body, which a roof over it must hide for its display to hide too.
constexpr float kBodyHeight = 1;
/// How far a roof reaches beyond its building's indoor circle.
constexpr float kRoofReach = 2;

/// A collider blocks sight unless it belongs to a drawn shape that doesn't, such as a tree's trunk under its crown;
/// a house's walls are colliders of their own beside the shell that draws them.
bool BlocksSight(const Object* object) {
    if (!object) return false;
    const Ref<MeshRenderer> renderer = object->GetComponentInParents<MeshRenderer>();
    return !renderer || renderer->BlocksSight();
}

}  // namespace

void G_HeadDisplaySight::Describe(Schema<G_HeadDisplaySight>&) {}

bool G_HeadDisplaySight::SightBlocked(Vector3 eye, Vector3 target) {
    eye.y = target.y = kSightHeight;
    const Vector3 along = target - eye;
    const float length = Length(along);
    if (length <= 0) return false;
    for (const PhysicsHit& hit : Physics::RaycastAll(Ray{eye, along / length}, length, kSightLayers)) {
        if (BlocksSight(hit.object.Get())) return true;
    }
    return false;
}

void G_HeadDisplaySight::OnFirstFrame() {
    if (const Ref<Object> parent = Owner().Parent()) fighter_ = parent->GetComponent<G_CharacterState>();
    if (const Ref<Object> level = Scene::FindWithTag("LevelMgr")) level_ = level->GetComponent<G_LevelMgr>();
}

void G_HeadDisplaySight::OnLateFrame() {
    const bool show = ShouldShow();
    if (show != shown_) Show(show);
}

bool G_HeadDisplaySight::ShouldShow() const {
    if (!fighter_ || !level_) return true;
    // Aboard the plane a fighter is carried out of sight inside it; its display drawn over the picture would float
    // above the fuselage.
    if (fighter_->GetState() == CharState::plane) return false;
    const Ref<G_CharacterState> local = level_->MainPlayerState;
    if (!local || local == fighter_) return true;
    if (UnderRoof()) return false;
    const Ref<G_CameraRenderCtrl> render = level_->CamRenderCtrl();
    return !render || !render->OutOfSight(fighter_->Owner());
}

bool G_HeadDisplaySight::UnderRoof() const {
    const Ref<Camera> camera = level_->SceneCam;
    const Ref<G_AI_MapDataMgr> map = fighter_->pAIMapDate;
    if (!camera || !map) return false;
    const Vector3 body = fighter_->Owner().Position() + Vector3(0, kBodyHeight, 0);
    const Vector3 view = camera->Owner().Forward();
    for (const Ref<G_buildingCtrl>& building : map->AllBuildings) {
        if (!building || Length(Flat(building->criclePos() - body)) > building->ChackRadius + kRoofReach) continue;
        if (building->RoofCovers(body, view)) return true;
    }
    return false;
}

void G_HeadDisplaySight::Show(bool show) {
    shown_ = show;
    for (const Ref<Renderer>& renderer : Owner().GetComponentsInTree<Renderer>()) renderer->SetEnabled(show);
}
