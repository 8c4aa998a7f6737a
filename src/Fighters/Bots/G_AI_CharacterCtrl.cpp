// Creation, personality, the per-frame order, the plane and the descent, late-frame steering, and the calls that
// the level and the fighter make.

#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavAgent.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Scenery/G_PathArea.h"

#include <cmath>

namespace {

// Personality
/// The sight distance varies by up to half this either way.
constexpr float kSightSpread = 0.25f;
constexpr float kHuntSightMul = 1.25f;
constexpr float kAttRateMax = 50;
constexpr float kAimRateLow = 30;
constexpr float kAimRateSpan = 70;
constexpr float kPercent = 0.01f;
/// The waiting room's freeze chance, in percent: from the first up to but not including the second.
constexpr int kFreezeRateLow = 20;
constexpr int kFreezeRateHigh = 80;
/// A freeze draw holds for 1 to 11.9 s, in tenths.
constexpr int kFreezeTenthsLow = 10;
constexpr int kFreezeTenthsHigh = 120;
constexpr float kTenth = 0.1f;

// The plane
/// The first jump draw comes 0.75 to 7.75 s after the first frame, later ones 2 to 7 s apart.
constexpr float kFirstJumpMid = 4.25f;
constexpr float kFirstJumpSpread = 3.5f;
constexpr float kJumpMid = 4.5f;
constexpr float kJumpSpread = 2.5f;
constexpr float kJumpRateGrowth = 1.125f;
constexpr float kLandingHeight = 0.15f;
constexpr float kLandingSnap = 18;
/// Closer than this to its landing target, a descending bot stops steering.
constexpr float kLandingSteerMin = 1;
/// A bot out of every area's reach aims this far out from the nearest area's centre, towards itself.
constexpr float kNearEdgeShare = 0.9f;
/// A bot that is still off the mesh this long after landing is put on its nearest point within kRescueReach.
constexpr float kRescueAfter = 0.5f;
constexpr float kRescueReach = 150;
/// A descent slower than this (units a second) has not begun.
constexpr float kSlowestFall = 0.1f;

// Steering
/// A destination this close counts as reached.
constexpr float kArriveDistance = 1.5f;
/// A fighter that stays this near one spot gets nowhere.
constexpr float kStallReach = 1;
constexpr float kGiveUpSeconds = 2;
/// A fighter that has stood this long has come as near as it can.
constexpr float kRestSeconds = 0.3f;

// After buying a life: a walk-off point, mostly along +x.
constexpr float kRebornMinShare = 0.35f;
constexpr float kRebornReachX = 35;
constexpr float kRebornReachZ = 5;
constexpr float kRebornSnap = 15;

/// The attack wish grows by this much...
constexpr float kWishGrowth = 5;
/// ...for every 20 s after landing.
constexpr float kWishGrowthRate = 0.05f;

/// U - 0.5, U uniform in [0, 1): the random part of a spread.
float Centred() {
    return Random::Value() - 0.5f;
}

}  // namespace

void G_AI_CharacterCtrl::Describe(Schema<G_AI_CharacterCtrl>& schema) {
    schema.Field("CheckPlayerDis", &G_AI_CharacterCtrl::CheckPlayerDis);
    schema.Field("UpdateNavRotation", &G_AI_CharacterCtrl::UpdateNavRotation);
}

G_AI_CharacterCtrl::G_AI_CharacterCtrl() = default;
G_AI_CharacterCtrl::~G_AI_CharacterCtrl() = default;

// Creation and the first frame

void G_AI_CharacterCtrl::OnCreate() {
    LandingCtrl = GetComponent<G_CharacterLanding>();
}

void G_AI_CharacterCtrl::OnFirstFrame() {
    if (const Ref<Object> tagged = Scene::FindWithTag("LevelMgr")) pLvMgr = tagged->GetComponent<G_LevelMgr>();
    pAIMapDate = G_AI_MapDataMgr::Instance();
    mState = GetComponent<G_CharacterState>();
    pAIMapDate->AllAIPlayers.push_back(this);
    RelatePlayerListCT = 0;
    if (const Ref<NavAgent> agent = Agent()) agent->SetTurnsBody(UpdateNavRotation);
    LiftTime = 0;
    DrawPersonality();
}

void G_AI_CharacterCtrl::DrawPersonality() {
    CheckPlayerDis *= 1 + Centred() * kSightSpread;
    CheckDisOnHunt = kHuntSightMul * CheckPlayerDis;
    HuntSight = CheckDisOnHunt;
    JumpCT = kFirstJumpMid + Centred() * 2 * kFirstJumpSpread;
    AttRate = Random::Value() * kAttRateMax;
    CheckPlayerLayer = kObstacleLayers;
    AimRate = (kAimRateLow + Random::Value() * kAimRateSpan) * kPercent;
    if (InWaitScene()) {
        FrezzRate = static_cast<float>(Random::Range(kFreezeRateLow, kFreezeRateHigh));
    } else if (InGuideScene()) {
        bJump = true;
        if (LandingCtrl) {
            LandingCtrl->StopAllRoutines();
            LandingCtrl->SetEnabled(false);
        }
    }
    if (mState) LastHP = static_cast<float>(mState->HP);
}

// The per-frame order

void G_AI_CharacterCtrl::OnFrame() {
    if (!mState) return;
    if (mState->IsOver()) {
        SetEnabled(false);
        return;
    }
    if (mState->HP < 1) {
        Step_Down();
        return;
    }
    if (!mState->IsInit) return;
    if (mState->Identity == NetIdentity::boss) {
        Step_Wild();
        return;
    }
    if (!bJump) {
        Step_Plane();
        return;
    }
    if (Step_Descent()) return;
    Step_Ground();
}

void G_AI_CharacterCtrl::Step_Down() {
    TarPos.clear();
    if (mState->State != CharState::setPos) {
        if (const Ref<NavAgent> agent = Agent()) agent->SetDestination(OwnPosition());
    }
    ActionCode = ActionState::SearchItem;
}

void G_AI_CharacterCtrl::Step_Ground() {
    LiftTime += Time::Delta();
    if (!IsLanded) {
        IsLanded = true;
        CurrentWeapon = mState->mPack->GetWeaponActive();
        ActionCode = ActionState::SearchItem;
    }
    if (!rescueChecked && LiftTime > kRescueAfter) RescueOffMesh();
    UpdateRelatePlayer();
    if (mState->CurrentArea) {
        TargetSearch(false);
        if (InWaitScene() && Step_Freeze()) return;
        Step_State();
    }
    Step_WeaponState();
    Step_Decision();
    Step_Fog();
    Step_Roll();
}

bool G_AI_CharacterCtrl::Step_Freeze() {
    if (FrezzTime <= 0) {
        InFrezz = FrezzRate > static_cast<float>(Random::Range(0, 100));
        FrezzTime = static_cast<float>(Random::Range(kFreezeTenthsLow, kFreezeTenthsHigh)) * kTenth;
        return false;
    }
    FrezzTime -= Time::Delta();
    if (!InFrezz) return false;
    SetDestination(OwnPosition());
    return true;
}

void G_AI_CharacterCtrl::RescueOffMesh() {
    // An agent finds the mesh by itself only within a short reach: a bot that came down far from it would stand
    // there for good.
    rescueChecked = true;
    const Ref<NavAgent> agent = Agent();
    if (!agent || agent->IsOnMesh()) return;
    if (const auto ground = SnapWithin(OwnPosition(), kRescueReach)) agent->Warp(*ground);
}

// The plane and the descent

void G_AI_CharacterCtrl::Step_Plane() {
    // The plane's end makes every fighter jump, drawn or not: such a bot steers from here on as if it had drawn.
    if (mState->State != CharState::plane) {
        Jumped();
        return;
    }
    JumpCT -= Time::Delta();
    if (JumpCT > 0) return;
    JumpCT = kJumpMid + Centred() * 2 * kJumpSpread;
    if (Random::Value() < JumpRate) {
        mState->State_ToJump();
        Jumped();
    } else {
        JumpRate *= kJumpRateGrowth;
    }
}

void G_AI_CharacterCtrl::Jumped() {
    bJump = true;
    TarLandingPos = OwnPosition();
    const std::vector<Ref<G_PathArea>>& areas = pAIMapDate->AllAreas;
    if (areas.empty()) return;
    AimLanding(areas[static_cast<size_t>(Random::Range(0, static_cast<int>(areas.size())))]);
}

void G_AI_CharacterCtrl::AimLanding(const Ref<G_PathArea>& area) {
    if (!area) return;
    const Vector2 u = Random::InsideUnitCircle();
    const Vector3 centre = area->Owner().Position();
    TarLandingPos = Vector3(centre.x + u.x * area->CheckRadius, kLandingHeight, centre.z + u.y * area->CheckRadius);
    if (const auto snapped = SnapWithin(TarLandingPos, kLandingSnap)) TarLandingPos = *snapped;
}

void G_AI_CharacterCtrl::CheckLandingReach() {
    // Once the fall's speed shows, a target that the bot couldn't steer to before it lands (a jump far out, forced
    // by the plane's end) gives way to an area within reach, else to the nearest edge of the nearest area, so that
    // no bot comes down in the sea.
    const float height = OwnPosition().y;
    const float fall = (descentHeight - height) / Time::Delta();
    descentHeight = height;
    if (landingChecked || fall < kSlowestFall) return;
    landingChecked = true;
    const Vector3 own = OwnPosition();
    const float reach = mState->MoveSpeed * height / fall;
    if (FlatDistance(own, TarLandingPos) <= reach) return;
    std::vector<Ref<G_PathArea>> near;
    Ref<G_PathArea> nearest;
    float best = 0;
    for (const Ref<G_PathArea>& area : pAIMapDate->AllAreas) {
        if (!area) continue;
        const float d = FlatDistance(own, area->Owner().Position());
        if (d + area->CheckRadius <= reach) near.push_back(area);
        if (!nearest || d < best) {
            nearest = area;
            best = d;
        }
    }
    if (!near.empty()) {
        AimLanding(near[static_cast<size_t>(Random::Range(0, static_cast<int>(near.size())))]);
    } else if (nearest) {
        const Vector3 centre = Flat(nearest->Owner().Position());
        const Vector3 edge = centre + Normalized(Flat(own) - centre) * (nearest->CheckRadius * kNearEdgeShare);
        TarLandingPos = SnapWithin(edge, kLandingSnap).value_or(edge);
    }
}

bool G_AI_CharacterCtrl::Step_Descent() {
    // The parachute component goes at landing; until then the bot only steers, once its descent runs.
    if (!LandingCtrl) return false;
    if (mState->State != CharState::jump) {
        descentHeight = OwnPosition().y;
        return true;
    }
    CheckLandingReach();
    const Vector3 v = Flat(TarLandingPos - OwnPosition());
    mState->CurrentDir = Normalized(v);
    if (Length(v) > kLandingSteerMin) {
        Owner().SetPosition(OwnPosition() + Normalized(v) * (mState->MoveSpeed * Time::Delta()));
    }
    return true;
}

// Late in the frame: steering, aiming and firing

void G_AI_CharacterCtrl::OnLateFrame() {
    if (!mState) return;
    Step_Steer();
    if (mState->IsInit && mState->HP > 0) Fire2Target();
}

void G_AI_CharacterCtrl::Step_Steer() {
    const Ref<NavAgent> agent = Agent();
    if (!agent || !agent->IsEnabled()) return;
    Step_Stall();
    if (TarPos.empty()) return;
    const Vector3 target = TarPos.front();
    agent->SetDestination(target);
    const Vector3 heading = Normalized(agent->Velocity());
    mState->CurrentDir = StandTime > 0 ? Vector3(0) : heading;
    if (!InAim) mState->CurrentAim = heading;
    if (Distance(OwnPosition(), target) < kArriveDistance) TarPos.erase(TarPos.begin());
}

void G_AI_CharacterCtrl::Step_Stall() {
    // Measured by where the fighter really is: an agent held back by the crowd or a seam of the mesh may report a
    // speed, or rock to and fro, while it gets nowhere.
    const Vector3 here = OwnPosition();
    if (Distance(here, stallAnchor) > kStallReach) {
        stallAnchor = here;
        StallTime = 0;
        return;
    }
    StallTime += Time::Delta();
    // Crowded out, or a point that the mesh doesn't lead to: the bot decides afresh rather than stand. A creature
    // stands on purpose while it holds contact.
    if (StallTime >= kGiveUpSeconds && !TarPos.empty() && mState->Identity != NetIdentity::boss) {
        TarPos.erase(TarPos.begin());
        StallTime = 0;
    }
}

// Called from outside

void G_AI_CharacterCtrl::SetInWaittingMode() {
    bJump = true;
    if (LandingCtrl) LandingCtrl->Destroy();
    LandingCtrl = nullptr;
}

void G_AI_CharacterCtrl::OnReborn() {
    const float a = Random::InsideUnitCircle().x;
    const float b = Random::InsideUnitCircle().y;
    const Vector3 offset(std::max(kRebornMinShare, a) * kRebornReachX, 0, std::max(kRebornMinShare, b) * kRebornReachZ);
    const auto point = SnapWithin(OwnPosition() + offset, kRebornSnap);
    const Ref<NavAgent> agent = Agent();
    if (point && agent) agent->SetDestination(*point);
}

bool G_AI_CharacterCtrl::AgentAtRest() const {
    return StallTime >= kRestSeconds;
}

void G_AI_CharacterCtrl::SetRoll(float DelayTime) {
    // A roll already planned keeps its moment, or a bot asked every frame would never roll.
    if (RollCT > 0 || RollDelay > 0) return;
    RollDelay = DelayTime;
}

float G_AI_CharacterCtrl::AttWish() const {
    return AttRate + weaponState + kWishGrowth * std::floor(LiftTime * kWishGrowthRate);
}
