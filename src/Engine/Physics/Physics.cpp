/*
 * Answers ray and sphere queries by gathering candidates from PhysicsWorld and testing each one's
 * own shape. The casts normalize the direction and cap the distance, then pass a visitor that
 * turns each contact into a hit paired with its body's order. That order breaks ties in distance,
 * so the result doesn't hang on the sequence in which candidates are visited. Raycast keeps just
 * the best hit, while the list queries collect and sort.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>

namespace {

struct OrderedHit {
    PhysicsHit hit;
    uint64_t order = 0;

    bool operator<(const OrderedHit& other) const {
        // Two hits at distance 5 from bodies of order 3 and 7 come out as 3, then 7. std::sort
        // isn't stable, so the tie has to be settled here.
        return hit.distance != other.hit.distance ? hit.distance < other.hit.distance : order < other.order;
    }
};

OrderedHit MakeHit(const PhysicsBody& body, const ShapeContact& contact) {
    const Ref<Collider> collider = body.Owner();
    return {{contact.point, contact.normal, contact.distance, collider, collider->Owner()}, body.Order()};
}

std::vector<PhysicsHit> Sorted(std::vector<OrderedHit>& found) {
    std::sort(found.begin(), found.end());
    std::vector<PhysicsHit> hits;
    hits.reserve(found.size());
    // The hits are moved out, so the caller's list is spent afterwards.
    for (OrderedHit& entry : found) hits.push_back(std::move(entry.hit));
    return hits;
}

/// The ray's unit direction and its reach, or none when it can hit nothing.
std::optional<Ray> Aim(const Ray& ray, float maxDistance, float& reach) {
    const Vector3 direction = Normalized(ray.direction);
    reach = std::min(maxDistance, Physics::kMaxDistance);
    // Written as a negation so that a NaN distance is turned away along with zero and negative
    // ones.
    if (IsZero(direction) || !(reach > 0)) return std::nullopt;
    return Ray{ray.origin, direction};
}

/// How far past its reach a ray looks for candidates: the tree leaves out a box that a segment touches only at its
/// end, and a hit at the full reach counts.
Vector3 SearchEnd(const Ray& aim, float reach) {
    return aim.At(reach + PhysicsShape::kSkin);
}

PhysicsWorld& Colliders() {
    return Runtime::Service<PhysicsWorld>();
}

}  // namespace

namespace Physics {

std::optional<PhysicsHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    float reach = 0;
    const std::optional<Ray> aim = Aim(ray, maxDistance, reach);
    if (!aim) return std::nullopt;
    std::optional<OrderedHit> nearest;
    auto keepNearest = [&](const PhysicsBody& body) {
        // Cast to the plain reach, not to the extended search end: a candidate found only in the
        // extra stretch gives no contact.
        const auto contact = body.Shape().CastRay(aim->origin, aim->direction, reach);
        if (!contact) return;
        OrderedHit hit = MakeHit(body, *contact);
        if (!nearest || hit < *nearest) nearest = std::move(hit);
    };
    Colliders().VisitAlong(aim->origin, SearchEnd(*aim, reach), mask, keepNearest);
    if (!nearest) return std::nullopt;
    return std::move(nearest->hit);
}

std::vector<PhysicsHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    float reach = 0;
    const std::optional<Ray> aim = Aim(ray, maxDistance, reach);
    if (!aim) return {};
    std::vector<OrderedHit> found;
    auto keep = [&](const PhysicsBody& body) {
        const auto contact = body.Shape().CastRay(aim->origin, aim->direction, reach);
        if (contact) found.push_back(MakeHit(body, *contact));
    };
    Colliders().VisitAlong(aim->origin, SearchEnd(*aim, reach), mask, keep);
    return Sorted(found);
}

std::vector<PhysicsHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask) {
    // The negated tests also reject NaN. Zero passes for both, since OverlapSphere relies on a
    // distance of 0.
    if (!(radius >= 0) || !(maxDistance >= 0)) return {};
    const Vector3 direction = Normalized(ray.direction);
    // Without a direction the sphere stays put, so the swept box shrinks to the one around the
    // start.
    const float reach = IsZero(direction) ? 0 : std::min(maxDistance, kMaxDistance);
    const Vector3 end = ray.origin + direction * reach;
    // Grown a little, so that a collider that the sphere just touches is among the candidates.
    const float grown = radius + PhysicsShape::kSkin;
    // From the origin along +x with reach 10 and radius 1, x spans -1.0001 to 11.0001. The min and
    // max keep the box valid for negative directions too.
    const Bounds swept{glm::min(ray.origin, end) - grown, glm::max(ray.origin, end) + grown};
    std::vector<OrderedHit> found;
    auto keep = [&](const PhysicsBody& body) {
        const auto contact = body.Shape().CastSphere(ray.origin, direction, radius, reach);
        if (contact) found.push_back(MakeHit(body, *contact));
    };
    Colliders().VisitWithin(swept, mask, keep);
    return Sorted(found);
}

std::vector<PhysicsHit> OverlapSphere(Vector3 centre, float radius, LayerMask mask) {
    // The zero direction makes every hit come at distance 0, so the list is ordered by body order
    // alone.
    return SphereCastAll(Ray{centre, Vector3()}, radius, 0, mask);
}

std::optional<float> BoundsEntryDistance(const Collider& collider, const Ray& ray) {
    return collider.WorldBounds().EntryDistance(ray);
}

}  // namespace Physics
