#pragma once

// The bots' eyes: whether obstacles stand between two points, and where cover lies behind the obstacles around a
// bot. Shared by the brain and its developer view.
//
// Costs: a sight test is one ray. A cover search is one sphere sweep of radius kCoverReach and, for each obstacle it
// touches, up to four box entries and four rays, and a navigation sample for each point it keeps.
//
// Where it bites: rays run kSightHeight above the points they join, the height at which shots are tested, so that a
// box standing on the ground blocks them whatever its exact base. Only the layers of the mask block; fighters never
// do.

#include "Engine/Core/Math.h"

#include <vector>

namespace BotSight {

/// Above the ground, where sight rays run.
inline constexpr float kSightHeight = 1;
/// How far around a bot obstacles are searched for cover, and how far away a cover point may be.
inline constexpr float kCoverReach = 20;
/// Corners nearer to the bot than this are no place to run to.
inline constexpr float kCoverNear = 3.5f;
/// Obstacles whose half-size vector is this long or shorter are too small to hide behind.
inline constexpr float kCoverMinHalfSize = 2;
/// How far behind the corner, away from the enemy, a hiding point lies.
inline constexpr float kCoverBehind = 2;
/// How far from a hiding point the navigation mesh is searched.
inline constexpr float kCoverSnap = 8;

/// Whether an obstacle of `mask` lies within `length` along `dir` from `from`; a zero direction or length sees nothing
/// in the way.
bool Blocked(Vector3 from, Vector3 dir, float length, LayerMask mask);
/// Whether an obstacle of `mask` lies between the two points.
bool Between(Vector3 from, Vector3 to, LayerMask mask);

/// Hiding points on the navigation mesh behind the obstacles near `from` against an enemy at `enemy`, in the order in
/// which the sweep along `forward` touched the obstacles and, for each, in corner order. Empty when there is no cover.
std::vector<Vector3> FindHidePos(Vector3 from, Vector3 forward, Vector3 enemy, LayerMask mask);

}  // namespace BotSight
