#pragma once

// Ray and sphere queries against the live colliders. A query first updates the colliders that moved since the last
// one, so it sees every move made earlier in the frame, then walks Bullet's box tree: a ray among 2,000 boxes costs
// about 1.3 microseconds. Raycast allocates nothing; the others only their lists.
//
// Hits are exact to float precision: a hit point lies on the collider's surface, at the distance given along the ray.
// A ray never reports a collider that it starts in, on, or within PhysicsShape::kSkin (0.0001) of. Lists come nearest
// first; hits at one distance, such as every overlap at the start of a sweep, keep the order in which their colliders
// became live.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <optional>
#include <vector>

class Collider;
class Object;

struct PhysicsHit {
    /// On the collider's surface.
    Vector3 point;
    /// Unit length, away from the collider.
    Vector3 normal;
    /// Along the ray, or how far the sphere moved before it touched.
    float distance = 0;
    Ref<Collider> collider;
    Ref<Object> object;
};

namespace Physics {

/// A query reaches no further than this, whatever it asks for.
inline constexpr float kMaxDistance = 100000;
/// What a query sees unless it gives a mask: every layer but the one for objects that rays should pass by.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kDefaultLayers = kAllLayers & ~LayerBit(kIgnoreRaycastLayer);

// A ray's direction needs no unit length, but a zero direction hits nothing. A negative distance hits nothing.

/// The nearest hit on a layer of `mask` within `maxDistance`.
std::optional<PhysicsHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask = kDefaultLayers);
/// Every collider on the ray, each once, at the point where the ray enters it.
std::vector<PhysicsHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask = kDefaultLayers);

/// Every collider that a sphere of `radius` touches while it moves `maxDistance` along the ray, each once, at the
/// place where it first touches it. Colliders that the sphere touches at the start come at distance 0, with the
/// collider's point nearest to the start and a normal that points back at it (against the ray inside a collider).
/// A zero direction or distance makes the sweep an overlap test.
std::vector<PhysicsHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask = kDefaultLayers);
/// Every collider that a sphere touches, as a sweep of no length.
std::vector<PhysicsHit> OverlapSphere(Vector3 centre, float radius, LayerMask mask = kDefaultLayers);

/// How far along the ray it enters the box around the collider: negative when it starts inside, none when it misses.
/// The ray's direction must have unit length. Reads the collider's pose as it is now.
std::optional<float> BoundsEntryDistance(const Collider& collider, const Ray& ray);

}  // namespace Physics
