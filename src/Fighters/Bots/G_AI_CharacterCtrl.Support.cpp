/*
 * Helpers shared by the bot and creature steps: they set the walk target in TarPos, find walkable
 * points on the navigation mesh and tell which scene is running.
 */
#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMesh.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

// Replaces only the front point; points queued behind it, such as a flight trail, stay.
void G_AI_CharacterCtrl::SetDestination(Vector3 point) {
    if (TarPos.empty()) {
        TarPos.push_back(point);
    } else {
        TarPos.front() = point;
    }
}

// Empty when the mesh has no point within the radius, so callers must test it.
std::optional<Vector3> G_AI_CharacterCtrl::SnapWithin(Vector3 point, float radius) {
    if (auto hit = NavMesh::Sample(point, radius)) return hit->position;
    return std::nullopt;
}

Vector3 G_AI_CharacterCtrl::RandomDisc(float r) {
    const float x = Random::InsideUnitCircle().x;
    const float z = Random::InsideUnitCircle().y;
    return Vector3(x * r, 0, z * r);
}

Vector3 G_AI_CharacterCtrl::OwnPosition() const {
    return Owner().Position();
}

bool G_AI_CharacterCtrl::InWaitScene() const {
    return pLvMgr && pLvMgr->scene == G_LevelMgr::SceneType::wait;
}

bool G_AI_CharacterCtrl::InGuideScene() const {
    return pLvMgr && pLvMgr->scene == G_LevelMgr::SceneType::learn;
}

// True only while a fog controller exists, which lets GetEscapePath dereference it unchecked;
// Fog() ignores the scene and can be null.
bool G_AI_CharacterCtrl::InFogBattle() const {
    return pLvMgr && pLvMgr->scene == G_LevelMgr::SceneType::game && pLvMgr->RelatePoisionFogCtrl;
}

Ref<G_PoisonFogCtrl> G_AI_CharacterCtrl::Fog() const {
    return pLvMgr ? pLvMgr->RelatePoisionFogCtrl : nullptr;
}

Ref<NavAgent> G_AI_CharacterCtrl::Agent() const {
    return mState ? mState->CurrentNavAgent : nullptr;
}
