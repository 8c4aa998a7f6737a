#include "Fighters/Bots/BotSight.h"

#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"

#include <array>

namespace BotSight {

namespace {

/// The sweep that gathers the obstacles around a bot moves this far.
constexpr float kCoverSweep = 1;

/// The corners of the box shrunk by one unit along its own diagonal: two opposite corners, then two on its top.
std::array<Vector3, 4> InsetCorners(const Bounds& box) {
    const Vector3 half = box.Size() * 0.5f;
    const Vector3 inset = half - Normalized(half);
    const Vector3 c = box.Centre();
    return {c + inset, c - inset, Vector3(c.x - inset.x, c.y + inset.y, c.z + inset.z),
            Vector3(c.x + inset.x, c.y + inset.y, c.z - inset.z)};
}

/// A corner is cover when the bot can get there first and the enemy's view of it passes through the obstacle.
bool CornerHides(const Collider& obstacle, Vector3 corner, Vector3 from, Vector3 enemy) {
    const float fromBot = Distance(corner, from);
    const float fromEnemy = Distance(corner, enemy);
    if (fromBot <= kCoverNear || fromBot >= kCoverReach || fromBot >= fromEnemy) return false;
    const std::optional<float> entry = Physics::BoundsEntryDistance(obstacle, Ray{enemy, Normalized(corner - enemy)});
    return entry && *entry < fromEnemy;
}

}  // namespace

bool Blocked(Vector3 from, Vector3 dir, float length, LayerMask mask) {
    if (length <= 0 || IsZero(dir)) return false;
    const Ray ray{from + kUp * kSightHeight, Normalized(dir)};
    return Physics::Raycast(ray, length, mask).has_value();
}

bool Between(Vector3 from, Vector3 to, LayerMask mask) {
    return Blocked(from, to - from, Distance(from, to), mask);
}

std::vector<Vector3> FindHidePos(Vector3 from, Vector3 forward, Vector3 enemy, LayerMask mask) {
    std::vector<Vector3> points;
    for (const PhysicsHit& hit :
         Physics::SphereCastAll(Ray{from, Normalized(forward)}, kCoverReach, kCoverSweep, mask)) {
        const Collider* obstacle = hit.collider.Get();
        if (!obstacle) continue;
        const Bounds box = obstacle->WorldBounds();
        if (Length(box.Size() * 0.5f) <= kCoverMinHalfSize) continue;
        for (const Vector3& corner : InsetCorners(box)) {
            if (!CornerHides(*obstacle, corner, from, enemy)) continue;
            const Vector3 hide = corner + Normalized(corner - enemy) * kCoverBehind;
            if (Between(from, hide, mask)) continue;
            if (const std::optional<NavHit> ground = NavMesh::Sample(hide, kCoverSnap))
                points.push_back(ground->position);
        }
    }
    return points;
}

}  // namespace BotSight
