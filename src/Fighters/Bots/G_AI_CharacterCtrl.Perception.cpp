// The brain's senses and trigger finger: the perception list, the nearest visible enemy, the crowd count, cover and
// battle stand points, escape points, and aiming and firing.

#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Fighters/Bots/BotSight.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Weapon.h"

#include <algorithm>
#include <cmath>

namespace {

// The perception list is rebuilt every kRelateRefreshMin to kRelateRefreshMin + kRelateRefreshSpread seconds and holds
// the fighters within kRelateReach sight distances.
constexpr float kRelateRefreshMin = 3.5f;
constexpr float kRelateRefreshSpread = 2.5f;
constexpr float kRelateReach = 3.5f;

/// The sight box reaches the sight distance across x and this share of it along z, as the battle camera shows more
/// of the island across the screen than up it.
constexpr float kSightDepth = 0.65f;
constexpr float kNoEnemyDistance = 9999.9f;
constexpr float kNoCoverDistance = 9999;

/// A stand without cover: the bot's place turned a quarter round the midpoint between the two fighters, which lies at
/// half their distance from it, and found on the navigation mesh within kStandSnap.
constexpr float kStandTurn = 90;
constexpr float kStandStepOfDistance = 0.5f;
constexpr float kStandSnap = 3;

// Escape: from a crowd of more than kCrowdCount within kCrowdDistance, kCrowdEscape straight away from the target,
// give or take kCrowdEscapeTurn degrees; else a short hop of kTargetEscape. In a fog battle, a point around the next
// circle's centre instead.
constexpr float kCrowdDistance = 15;
constexpr int kCrowdCount = 2;
constexpr float kCrowdEscapeTurn = 15;
constexpr float kCrowdEscape = 15;
constexpr float kCrowdEscapeSnap = 15;
constexpr float kTargetEscape = 8;
constexpr float kTargetEscapeSnap = 3;
constexpr float kFogEscapeOfRadius = 0.75f;
constexpr float kFogEscapeMax = 300;
constexpr float kFogEscapeSnap = 25;
/// Draws of a point round the next circle before the bot settles for running from its target.
constexpr int kFogEscapeTries = 4;

// A bot holds its fire at a target that has left the part of the island that the battle camera shows around it
// (kScreenReachX across, kScreenReachZ along z), so that no one is shot from beyond the screen.
constexpr float kScreenReachX = 24;
constexpr float kScreenReachZ = 13.5f;

// Aim spread: none within kSpreadFrom, growing by kSpreadRamp a unit to the full kSpreadSize × AimRate from 9 on.
constexpr float kSpreadFrom = 5;
constexpr float kSpreadRamp = 0.25f;
constexpr float kSpreadSize = 3.5f;

bool MatchOver(const Ref<G_CharacterState>& fighter) {
    return !fighter || fighter->IsOver();
}

bool Down(const Ref<G_CharacterState>& fighter) {
    return !fighter || fighter->HP <= 0;
}

Vector3 PositionOf(const Ref<G_CharacterState>& fighter) {
    return fighter->Owner().Position();
}

}  // namespace

void G_AI_CharacterCtrl::UpdateRelatePlayer() {
    if (RelatePlayerListCT > 0) {
        RelatePlayerListCT -= Time::Delta();
        return;
    }
    RelatePlayerListCT = kRelateRefreshMin + Random::Value() * kRelateRefreshSpread;
    AllRelatePlayer.clear();
    if (!pAIMapDate) return;
    const Vector3 own = OwnPosition();
    const float reach = kRelateReach * CheckPlayerDis;
    const auto near = [&](const Ref<G_CharacterState>& fighter) { return Distance(PositionOf(fighter), own) < reach; };

    std::vector<Ref<G_CharacterState>>& players = pAIMapDate->AllPlayerState;
    std::erase_if(players, MatchOver);
    for (const Ref<G_CharacterState>& fighter : players) {
        if (fighter->HP > 0 && fighter != mState && near(fighter)) AllRelatePlayer.push_back(fighter);
    }
    // Bots fight the creatures too; creatures leave each other alone.
    if (mState && mState->Identity == NetIdentity::boss) return;
    std::vector<Ref<G_CharacterState>>& creatures = pAIMapDate->AllWildCharacterState;
    std::erase_if(creatures, Down);
    for (const Ref<G_CharacterState>& creature : creatures) {
        if (creature != mState && near(creature)) AllRelatePlayer.push_back(creature);
    }
}

Ref<G_CharacterState> G_AI_CharacterCtrl::GetClosetPlayer(float CheckDis) {
    std::erase_if(AllRelatePlayer, MatchOver);
    const Vector3 own = OwnPosition();
    Ref<G_CharacterState> nearest;
    float best = kNoEnemyDistance;
    for (const Ref<G_CharacterState>& fighter : AllRelatePlayer) {
        if (fighter->HP <= 0) continue;
        const Vector3 d = PositionOf(fighter) - own;
        if (std::abs(d.x) >= CheckDis || std::abs(d.z) >= kSightDepth * CheckDis) continue;
        const float distance = Length(d);
        if (distance >= best) continue;
        // The ray ends at the enemy: a wall behind it hides nothing.
        if (BotSight::Blocked(own, d, distance, static_cast<LayerMask>(CheckPlayerLayer))) continue;
        nearest = fighter;
        best = distance;
    }
    return nearest;
}

int G_AI_CharacterCtrl::GetPlayerNumNearby(float dis) const {
    const Vector3 own = OwnPosition();
    return static_cast<int>(std::count_if(AllRelatePlayer.begin(), AllRelatePlayer.end(), [&](const auto& fighter) {
        return !Down(fighter) && Distance(PositionOf(fighter), own) < dis;
    }));
}

void G_AI_CharacterCtrl::CheckAllHiedPos(Vector3 enemyPos) {
    MarkHidePos =
        BotSight::FindHidePos(OwnPosition(), Owner().Forward(), enemyPos, static_cast<LayerMask>(CheckPlayerLayer));
}

void G_AI_CharacterCtrl::GetCloseBattleStandPos(Vector3 PosIn, Vector3& PosOut) {
    const Vector3 own = OwnPosition();
    PosOut = own;
    CheckAllHiedPos(PosIn);
    if (!MarkHidePos.empty()) {
        float best = kNoCoverDistance;
        for (const Vector3& point : MarkHidePos) {
            const float distance = Distance(point, own);
            if (distance < best) {
                best = distance;
                PosOut = point;
            }
        }
        return;
    }
    const Vector3 middle = (own + PosIn) * 0.5f;
    const float turn = Random::Value() > 0.5f ? -kStandTurn : kStandTurn;
    const Vector3 side = AngleAxis(turn, kUp) * (own - middle);
    const float step = kStandStepOfDistance * Distance(own, PosIn);
    if (const std::optional<Vector3> stand = SnapWithin(middle + Normalized(side) * step, kStandSnap)) PosOut = *stand;
}

void G_AI_CharacterCtrl::GetEscapePath(Vector3& PosOut) {
    const Vector3 own = OwnPosition();
    PosOut = own;
    const bool crowded = GetPlayerNumNearby(kCrowdDistance) > kCrowdCount;
    // Without a target there is nothing to run away from; only the fog's pull below applies.
    if (TargetPlayer) {
        const Vector3 away = own - PositionOf(TargetPlayer);
        if (crowded) {
            const Vector3 turned = AngleAxis(Random::Range(-kCrowdEscapeTurn, kCrowdEscapeTurn), kUp) * away;
            if (const std::optional<Vector3> run =
                    SnapWithin(Flat(own + Normalized(turned) * kCrowdEscape), kCrowdEscapeSnap)) {
                PosOut = *run;
            }
        } else if (const std::optional<Vector3> hop =
                       SnapWithin(own + Normalized(away) * kTargetEscape, kTargetEscapeSnap)) {
            PosOut = *hop;
        }
    }
    if (InFogBattle()) {
        const G_PoisonFogCtrl& fog = *pLvMgr->RelatePoisionFogCtrl;
        const float reach = std::min(kFogEscapeOfRadius * fog.CurrentRadius, kFogEscapeMax);
        // While the circle is wide many draws fall in the sea; a point that no one can walk to is no escape.
        for (int i = 0; i < kFogEscapeTries; ++i) {
            if (const std::optional<Vector3> point =
                    SnapWithin(Flat(fog.mNextCenter + RandomDisc(reach)), kFogEscapeSnap)) {
                PosOut = *point;
                return;
            }
        }
    }
}

void G_AI_CharacterCtrl::Fire2Target() {
    InAim = false;
    // A fallen target is no target: shots at it would only waste rounds.
    if (Down(TargetPlayer) || !CurrentWeapon || !mState) return;
    const Vector3 own = OwnPosition();
    const Vector3 target = PositionOf(TargetPlayer);
    const Vector3 d = Flat(target - own);
    const float distance = Length(d);
    mState->CurrentAim = Normalized(d);
    if (BotSight::Blocked(own, d, distance, static_cast<LayerMask>(CheckPlayerLayer))) return;
    InAim = true;
    if (!CurrentWeapon->CheakCanFire() || CurrentWeapon->weapon.range < distance) return;
    if (std::abs(d.x) >= kScreenReachX || std::abs(d.z) >= kScreenReachZ) return;

    const float spread = std::min(1.0f, std::max(0.0f, distance - kSpreadFrom) * kSpreadRamp);
    const Vector3 scatter = Normalized(RandomDisc(1));
    const Vector3 aimPoint = target + scatter * AimRate * kSpreadSize * spread;
    mState->CurrentAim = Normalized(Flat(aimPoint - own));
    mState->FireOnce();
}
