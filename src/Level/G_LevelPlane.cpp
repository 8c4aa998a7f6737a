/*
 * Moves a plane in a straight line between the ends of a chosen road, starting as far along as the
 * elapsed time says. OnFrame does nothing until SetCreateTime has set the end point; after that it
 * advances the position and ends the flight near the end. The level manager's main fighter is
 * watched meanwhile, to time the layer change of the visible parts.
 */
#include "Level/G_LevelPlane.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

namespace {

/// The plane is gone once it is this close to the road's end.
constexpr float kArrivedDistance = 1;
/// The parts leave the owner's layers once the plane is this far above the owner.
constexpr float kBodyHideHeight = 15;

}  // namespace

void G_LevelPlane::RoadInfo::Describe(Schema<RoadInfo>& schema) {
    schema.Field("start", &RoadInfo::start);
    schema.Field("end", &RoadInfo::end);
}

void G_LevelPlane::Describe(Schema<G_LevelPlane>& schema) {
    schema.Field("list_road", &G_LevelPlane::list_road);
    schema.Field("speed", &G_LevelPlane::speed);
    schema.Field("pLvMgr", &G_LevelPlane::pLvMgr);
    schema.Field("MeshBody", &G_LevelPlane::MeshBody);
}

G_LevelPlane::G_LevelPlane() = default;
G_LevelPlane::~G_LevelPlane() = default;

void G_LevelPlane::SetCreateTime(float t, int road) {
    if (isInit) return;
    if (list_road.empty()) {
        Log::Error("G_LevelPlane {} has no road", Owner().Path());
        return;
    }
    // An empty list has to return before this, since the upper bound would be -1. A negative index
    // takes the first road.
    const RoadInfo& chosen = list_road[Clamp(road, 0, RoadCount() - 1)];
    startPos = WithY(chosen.start, kFlyHeight);
    endPos = WithY(chosen.end, kFlyHeight);
    Object& body = Owner();
    body.SetPosition(startPos);
    // Turned while still at the start, so the heading follows the road even when the elapsed time
    // puts the plane at its end. At speed 5 and t = 12 the next move places it 60 units along.
    body.LookAt(endPos);
    body.SetPosition(MoveTowards(startPos, endPos, speed * t));
    isInit = true;
}

void G_LevelPlane::OnFrame() {
    if (!fly || !isInit) return;
    Object& body = Owner();
    body.SetPosition(MoveTowards(body.Position(), endPos, speed * Time::Delta()));
    if (Distance(body.Position(), endPos) <= kArrivedDistance) {
        body.Destroy();
        fly = false;
    }
    MeshBody_Update();
}

void G_LevelPlane::MeshBody_Update() {
    if (bodyHidden_ || !pLvMgr || !pLvMgr->MainPlayerState) return;
    const G_CharacterState& owner = *pLvMgr->MainPlayerState;
    const CharState state = owner.GetState();
    if (state == CharState::wait || state == CharState::plane) return;
    // A plane at height 120 keeps its layers until the owner is below 105.
    if (Owner().Position().y - owner.Owner().Position().y <= kBodyHideHeight) return;
    for (const Ref<Object>& part : MeshBody) {
        if (part) part->SetLayer(kLeftPlaneLayer);
    }
    bodyHidden_ = true;
}
