/*
 * Keeps one object and its slot in the Detour crowd in step. Before a crowd step the agent joins,
 * rejoins or passes on changed parameters; after it, the agent copies position and velocity back,
 * measures the way left, and halts or turns. Orders such as SetDestination and Stop are remembered
 * in fields and reach the crowd only while the agent has a valid slot, so Join repeats them for
 * each new slot. placedAt_ holds where the agent last put its object, which is how moves by other
 * code are noticed.
 */
#include "Engine/Navigation/NavAgent.h"

#include "Engine/Core/Schema.h"
#include "Engine/Navigation/NavWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <algorithm>

namespace {

// Recast's demo proportions of how far an agent looks for others and for shortcuts.
constexpr float kCollisionRangeRadii = 12;
// Both ranges are multiples of the agent's radius: a radius of 0.5 looks 6 units round for others
// and 15 ahead for shortcuts.
constexpr float kPathOptimisationRadii = 30;
constexpr float kSeparationWeight = 2;
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// Further than this from where the agent put its object, other code has moved it.
constexpr float kMovedDistance = 1e-3f;
// Moving less than this in a step, an agent counts as standing.
constexpr float kStandingDistance = 1e-5f;
// Slower than this an agent keeps its heading.
constexpr float kTurnMinSpeed = 0.1f;
// Slower than this an agent would take too long over its last few centimetres.
constexpr float kMinApproachSpeed = 0.5f;
// A destination that moved less than this slides the end of the planned way along the mesh; planning anew costs
// several times as much, and chasing bots move theirs every frame.
constexpr float kSlideDistance = 1;
// How far the end of a slid way may lie from the wanted point before the way is planned anew.
constexpr float kSlideMiss = 0.01f;
// Tried in ascending order, so that the wide search runs only for an agent that is far off the
// mesh.
constexpr float kJoinReaches[] = {NavAgent::kWarpReach, 8, NavAgent::kFindMeshReach};

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace

void NavAgent::Describe(Schema<NavAgent>& schema) {
    schema.Field("speed", &NavAgent::speed_);
    schema.Field("angularSpeed", &NavAgent::angularSpeed_);
    schema.Field("acceleration", &NavAgent::acceleration_);
    schema.Field("stoppingDistance", &NavAgent::stoppingDistance_);
    schema.Field("radius", &NavAgent::radius_);
    schema.Field("height", &NavAgent::height_);
    schema.Field("turnsBody", &NavAgent::turnsBody_);
    schema.Field("areas", &NavAgent::areas_);
}

void NavAgent::OnEnable() {
    NavWorld& world = NavWorld::Current();
    world.Enlist(*this);
    Join(world);
}

// The destination and the stopped state survive, so enabling the agent again takes them up in
// Join. The world may already be gone here, hence Find.
void NavAgent::OnDisable() {
    if (NavWorld* world = NavWorld::Find()) {
        Leave(*world);
        world->Dismiss(*this);
    }
    velocity_ = {};
}

bool NavAgent::SetDestination(Vector3 point) {
    // Compares with the point last passed on, not the one last set, so small moves add up: in
    // steps of 0.02 along a line, the first two are only stored and the third, at 0.06, is passed
    // on.
    if (hasDestination_ && destinationPassed_ && Distance(point, passedDestination_) <= kRetargetDistance) {
        destination_ = point;
        return destinationFound_;
    }
    destination_ = point;
    hasDestination_ = true;
    return PassDestination(NavWorld::Current());
}

bool NavAgent::Warp(Vector3 point) {
    NavWorld& world = NavWorld::Current();
    // Gives up the old slot first, as the crowd would go on steering from the old position. Join
    // then takes a new one at the new place and passes the destination again.
    Leave(world);
    velocity_ = {};
    const std::optional<NavHit> hit = world.Sample(point, kWarpReach, Areas(world));
    Owner().SetPosition(hit ? hit->position : point);
    placedAt_ = Owner().Position();
    if (hit && IsLive()) Join(world);
    return hit.has_value();
}

void NavAgent::Stop() {
    stopped_ = true;
    NavWorld& world = NavWorld::Current();
    if (!InCrowd(world)) return;
    const float still[3] = {0, 0, 0};
    // A requested velocity of zero replaces the move target, so the crowd brakes within the
    // agent's acceleration. Resume therefore has to pass the destination anew.
    world.Crowd()->requestMoveVelocity(crowdIndex_, still);
}

void NavAgent::Resume() {
    if (!stopped_) return;
    stopped_ = false;
    NavWorld& world = NavWorld::Current();
    if (hasDestination_) {
        PassDestination(world);
    } else if (InCrowd(world)) {
        world.Crowd()->resetMoveTarget(crowdIndex_);
    }
}

float NavAgent::RemainingDistance() const {
    return hasDestination_ ? remaining_ : 0;
}

bool NavAgent::IsOnMesh() const {
    const NavWorld* world = NavWorld::Find();
    // An agent can have a slot and still not be walking, for instance while it crosses an off-mesh
    // connection.
    return world && InCrowd(*world) && world->Crowd()->getAgent(crowdIndex_)->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavAgent::SetSpeed(float speed) {
    // The flag stays set until the next crowd step, so several changes in a frame cost one update.
    parametersChanged_ = parametersChanged_ || speed != speed_;
    speed_ = speed;
}

void NavAgent::SetAcceleration(float acceleration) {
    parametersChanged_ = parametersChanged_ || acceleration != acceleration_;
    acceleration_ = acceleration;
}

bool NavAgent::InCrowd(const NavWorld& world) const {
    // An index means something only in the crowd that gave it out. Once the generation has moved
    // on, the same number could be another agent's slot.
    return crowdIndex_ >= 0 && crowdGeneration_ == world.CrowdGeneration() && world.Crowd();
}

NavAreaMask NavAgent::Areas(const NavWorld& world) const {
    if (areas_.empty()) return kAllNavAreas;
    NavAreaMask mask = 0;
    for (const std::string& area : areas_) mask |= world.AreaMask(area);
    return mask;
}

void NavAgent::Join(NavWorld& world) {
    // Cleared first, so that each early return below leaves the agent outside the crowd and
    // BeforeCrowdStep tries again at the next step.
    crowdIndex_ = -1;
    crowdGeneration_ = world.CrowdGeneration();
    dtCrowd* crowd = world.Crowd();
    if (!crowd) return;
    const NavAreaMask areas = Areas(world);
    std::optional<NavHit> hit;
    for (const float reach : kJoinReaches) {
        if ((hit = world.Sample(Owner().Position(), reach, areas))) break;
    }
    if (!hit) return;
    if (hit->distance > kMovedDistance) Owner().SetPosition(hit->position);
    placedAt_ = Owner().Position();
    const NavAgentSize baked = world.BakedAgent();
    dtCrowdAgentParams params{};
    params.radius = radius_ > 0 ? radius_ : baked.radius;
    params.height = height_ > 0 ? height_ : baked.height;
    params.maxAcceleration = acceleration_;
    // Remembered as passed, so that BeforeCrowdStep sends the speed again only when it differs.
    params.maxSpeed = passedSpeed_ = speed_;
    params.collisionQueryRange = params.radius * kCollisionRangeRadii;
    params.pathOptimizationRange = params.radius * kPathOptimisationRadii;
    params.separationWeight = kSeparationWeight;
    params.updateFlags = kSteering;
    params.queryFilterType = static_cast<unsigned char>(world.FilterFor(areas));
    const float position[3] = {hit->position.x, hit->position.y, hit->position.z};
    const int index = crowd->addAgent(position, &params);
    // The crowd is full. The agent stays out for now and joins at a later step, when there is
    // room.
    if (index < 0) {
        world.GrowCrowd();
        return;
    }
    crowdIndex_ = index;
    parametersChanged_ = false;
    // A new slot knows no earlier orders. Stopped comes before the destination, which Resume
    // passes later.
    if (stopped_) {
        stopped_ = false;
        Stop();
    } else if (hasDestination_) {
        PassDestination(world);
    }
}

void NavAgent::Leave(NavWorld& world) {
    if (InCrowd(world)) world.Crowd()->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

bool NavAgent::PassDestination(NavWorld& world) {
    passedDestination_ = destination_;
    destinationPassed_ = true;
    arrived_ = false;
    unsigned polygon = 0;
    const std::optional<NavHit> hit = world.Sample(destination_, kDestinationReach, Areas(world), &polygon);
    destinationFound_ = hit.has_value();
    target_ = hit ? hit->position : destination_;
    remaining_ = Distance(Owner().Position(), target_);
    // The result is worked out even when the crowd can't be told yet; Join or Resume calls this
    // again when it can.
    if (!InCrowd(world) || stopped_) return destinationFound_;
    if (!hit) {
        // Drops the former target, or the agent would walk on to a place it was no longer sent to.
        world.Crowd()->resetMoveTarget(crowdIndex_);
        return false;
    }
    const float position[3] = {target_.x, target_.y, target_.z};
    if (!SlideTarget(world, position)) world.Crowd()->requestMoveTarget(crowdIndex_, polygon, position);
    return true;
}

bool NavAgent::SlideTarget(NavWorld& world, const float* position) {
    dtCrowdAgent* agent = world.Crowd()->getEditableAgent(crowdIndex_);
    // Only a way that is already planned has an end to slide; while a request is pending, the
    // caller makes a new one.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID || dtVdist(agent->targetPos, position) > kSlideDistance) {
        return false;
    }
    const dtQueryFilter* filter = world.Crowd()->getFilter(agent->params.queryFilterType);
    if (!agent->corridor.moveTargetPosition(position, world.Query(), filter)) return false;
    // Something stood in the way of the slide: the end that it reached is not the one wanted.
    if (dtVdist(agent->corridor.getTarget(), position) > kSlideMiss) return false;
    // The crowd keeps its own copy of the target beside the corridor, and the two must agree on
    // point and polygon.
    dtVcopy(agent->targetPos, agent->corridor.getTarget());
    agent->targetRef = agent->corridor.getLastPoly();
    return true;
}

void NavAgent::PassParameters(NavWorld& world) {
    // Starts from the crowd's copy, so that radius, filter and steering flags stay as Join set
    // them.
    dtCrowdAgentParams params = world.Crowd()->getAgent(crowdIndex_)->params;
    params.maxSpeed = passedSpeed_ = ApproachSpeed();
    params.maxAcceleration = acceleration_;
    world.Crowd()->updateAgentParameters(crowdIndex_, &params);
    parametersChanged_ = false;
}

void NavAgent::BeforeCrowdStep(NavWorld& world) {
    if (!InCrowd(world)) {
        Join(world);
    } else if (Distance(Owner().Position(), placedAt_) > kMovedDistance) {
        Leave(world);
        Join(world);
    } else if (parametersChanged_ || ApproachSpeed() != passedSpeed_) {
        PassParameters(world);
    }
}

float NavAgent::ApproachSpeed() const {
    if (!hasDestination_ || !destinationFound_ || arrived_ || stopped_) return speed_;
    // The speed from which it can brake to rest where it is to stop; the crowd itself brakes too late.
    const float left = std::max(0.0f, remaining_ - stoppingDistance_);
    // Braking at a over a distance d takes a speed of sqrt(2ad). With an acceleration of 8 and
    // 0.25 units left that is 2; with 0.01 left it is 0.4, raised to 0.5. The inner min keeps the
    // lower bound from exceeding speed_ for an agent slower than 0.5, as clamp requires.
    return std::clamp(std::sqrt(2 * acceleration_ * left), std::min(speed_, kMinApproachSpeed), speed_);
}

void NavAgent::AfterCrowdStep(NavWorld& world, float seconds) {
    if (!InCrowd(world)) {
        velocity_ = {};
        return;
    }
    const dtCrowdAgent* agent = world.Crowd()->getAgent(crowdIndex_);
    // An agent that stands leaves its pose alone, so that colliders on it needn't be brought up to date.
    if (Distance(ToVector(agent->npos), placedAt_) > kStandingDistance) {
        Owner().SetPosition(ToVector(agent->npos));
        // Read back from the object, so that rounding in its transform doesn't pass for a move by
        // other code.
        placedAt_ = Owner().Position();
    }
    velocity_ = ToVector(agent->vel);
    UpdateRemaining(world);
    // Needs the distance just updated. arrived_ makes this happen once per destination, until
    // PassDestination clears it. With a stopping distance of 0 the agent keeps its target.
    if (hasDestination_ && destinationFound_ && !arrived_ && !stopped_ && stoppingDistance_ > 0 &&
        remaining_ <= stoppingDistance_) {
        world.Crowd()->resetMoveTarget(crowdIndex_);
        arrived_ = true;
    }
    if (turnsBody_) Turn(seconds);
}

void NavAgent::UpdateRemaining(NavWorld& world) {
    const dtCrowdAgent* agent = world.Crowd()->getAgent(crowdIndex_);
    Vector3 from = ToVector(agent->npos);
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID) {
        remaining_ = Distance(from, target_);
        return;
    }
    float length = 0;
    // Adds up the legs from corner to corner. With corners 3 and then 4 units on, and the target 5
    // beyond the last, the way left is 12; if the last corner is the end itself, it is 7.
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vector3 corner = ToVector(&agent->cornerVerts[3 * i]);
        length += Distance(from, corner);
        from = corner;
    }
    // The crowd plans a few corners ahead; the rest of the way is counted as the crow flies.
    const bool reachesEnd = agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END);
    remaining_ = reachesEnd ? length : length + Distance(from, target_);
}

void NavAgent::Turn(float seconds) {
    const Vector3 heading = Flat(velocity_);
    if (Length(heading) < kTurnMinSpeed) return;
    const Quaternion current = Owner().Rotation();
    const Quaternion wanted = LookRotation(heading);
    const float angle = AngleBetween(current, wanted);
    // Turns by the share of the angle that this step allows: at 720 degrees per second, a step of
    // 0.02 s covers 14.4 of 90 degrees, a share of 0.16. An angle of zero would divide by zero.
    if (angle > 0) Owner().SetRotation(Lerp(current, wanted, angularSpeed_ * seconds / angle));
}
