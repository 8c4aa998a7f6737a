/*
 * Answers what stands in a line, a fan or a sphere by running physics queries and sorting their
 * hits. The layer masks choose what a query can meet; FighterOf then tells a fighter from an
 * obstacle, except in the Cheak_BehindWall tests, which go by the mask alone. Tests that start
 * from a fighter read its position unchecked, so that fighter must exist. Line tests and tests
 * between two fighters pass through TestStart, which puts them at one shared height.
 */
#include "Level/Hits/G_LevelCheak.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Physics/Physics.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

#include <algorithm>

namespace {

/// Degrees by which a fighter on the edge of a fan may miss it through rounding and still count.
constexpr float kFanEdgeTolerance = 0.001f;

// Empty both for a hit without an object and for one with no fighter on or above it; the line
// tests read either as an obstacle.
Ref<G_CharacterState> FighterOf(const PhysicsHit& hit) {
    return hit.object ? hit.object->GetComponentInParents<G_CharacterState>() : Ref<G_CharacterState>();
}

Vector3 PositionOf(const Ref<G_CharacterState>& fighter) {
    return fighter->Owner().Position();
}

}  // namespace

void G_LevelCheak::Describe(Schema<G_LevelCheak>& schema) {
    schema.Field("cheakHigh", &G_LevelCheak::cheakHigh);
}

// Sets both masks to the constants, so a mask changed before this runs is lost; cheakHigh is left
// alone.
void G_LevelCheak::OnCreate() {
    charLayerMask = kCharLayerMask;
    otherLayerMask = kOtherLayerMask;
}

// Replaces the height instead of adding to it: with cheakHigh 1, (3, 7, 5) becomes (3, 1, 5), so
// the fighter's own height doesn't move the ray.
Vector3 G_LevelCheak::TestStart(Vector3 position) const {
    return WithY(position, cheakHigh);
}

// Line tests

CheakInfo G_LevelCheak::Cheak_LineOne(Vector3 start, Vector3 dir, float dis, LayerMask mask) const {
    CheakInfo info;
    const std::optional<PhysicsHit> hit = Physics::Raycast(Ray{TestStart(start), dir}, dis, mask);
    if (!hit) return info;
    info.point = hit->point;
    info.state = FighterOf(*hit);
    info.type = info.state ? HitType::charT : HitType::wall;
    return info;
}

CheakInfo G_LevelCheak::Cheak_LineOne(Ref<G_CharacterState> me, Vector3 dir, float dis) const {
    return Cheak_LineOne(PositionOf(me), dir, dis, charLayerMask | otherLayerMask);
}

CheakInfo G_LevelCheak::Cheak_LineOne(Vector3 start, Vector3 dir, float dis) const {
    return Cheak_LineOne(start, dir, dis, charLayerMask | otherLayerMask);
}

CheakInfo G_LevelCheak::Cheak_LineWall(Ref<G_CharacterState> me, Vector3 dir, float dis) const {
    CheakInfo info = Cheak_LineOne(PositionOf(me), dir, dis, otherLayerMask);
    // An obstacle that happens to carry a fighter is still an obstacle here.
    if (info.type == HitType::charT) {
        info.type = HitType::wall;
        info.state = nullptr;
    }
    return info;
}

std::vector<CheakInfo> G_LevelCheak::Cheak_LineAll(Ref<G_CharacterState> me, Vector3 dir, float dis) const {
    std::vector<CheakInfo> found;
    const Ray ray{TestStart(PositionOf(me)), dir};
    for (const PhysicsHit& hit : Physics::RaycastAll(ray, dis, charLayerMask | otherLayerMask)) {
        const Ref<G_CharacterState> fighter = FighterOf(hit);
        // The ray may still meet another collider of the fighter it starts in.
        if (fighter && fighter == me) continue;
        // Hits are not merged: a fighter with two colliders on the line gives two entries, unlike
        // in the fan test.
        found.push_back({fighter ? HitType::charT : HitType::wall, hit.point, fighter});
    }
    return found;
}

// Fan tests

std::vector<Ref<G_CharacterState>> G_LevelCheak::Cheak_PanChar(Vector3 start, Vector3 dir, float radius, float angle,
                                                               bool deleteBehindWall) const {
    std::vector<Ref<G_CharacterState>> found;
    const Quaternion aim = LookRotation(dir);
    for (const PhysicsHit& hit : Physics::OverlapSphere(start, radius, charLayerMask)) {
        const Ref<G_CharacterState> fighter = FighterOf(hit);
        // A fighter of several colliders is one target.
        if (!fighter || std::find(found.begin(), found.end(), fighter) != found.end()) continue;
        const Vector3 target = PositionOf(fighter);
        // Taking the start at the target's height leaves a horizontal offset, so only headings are
        // compared. Reach was already judged by the sphere, against colliders and not positions.
        const Vector3 offset = target - WithY(start, target.y);
        // A zero offset has no heading to compare.
        if (IsZero(offset)) continue;
        // An angle of 90 keeps headings up to 45.001 degrees off; 360 gives 180.001, which no
        // angle between two directions exceeds.
        if (angle * 0.5f + kFanEdgeTolerance < AngleBetween(aim, LookRotation(offset))) continue;
        // Comes last because it costs one more ray per fighter. The ray ends at the target's own
        // position, so it slopes when the heights differ.
        if (deleteBehindWall && Cheak_BehindWall(start, target)) continue;
        found.push_back(fighter);
    }
    return found;
}

std::vector<Ref<G_CharacterState>> G_LevelCheak::Cheak_PanChar(Ref<G_CharacterState> me, Vector3 dir, float radius,
                                                               float angle, bool deleteBehindWall) const {
    std::vector<Ref<G_CharacterState>> found =
        Cheak_PanChar(TestStart(PositionOf(me)), dir, radius, angle, deleteBehindWall);
    // The fan test lists a fighter once at most, so one erase is enough.
    const auto self = std::find(found.begin(), found.end(), me);
    if (self != found.end()) found.erase(self);
    return found;
}

// Other tests

float G_LevelCheak::GetCharAngle(Ref<G_CharacterState> me, Ref<G_CharacterState> other, Vector3 dir) const {
    // Height counts here, unlike in the fan test: with a level `dir`, a fighter 2 ahead and 2
    // higher is at 45 degrees.
    return AngleBetween(LookRotation(dir), LookRotation(PositionOf(other) - PositionOf(me)));
}

// The sphere sits at `start` as given, not at the test height, and the direction plays no part.
// With an empty `me`, any fighter counts.
bool G_LevelCheak::Cheak_PanHit(Vector3 start, Vector3, float radius, Ref<G_CharacterState> me) const {
    for (const PhysicsHit& hit : Physics::OverlapSphere(start, radius, charLayerMask | otherLayerMask)) {
        const Ref<G_CharacterState> fighter = FighterOf(hit);
        if (!fighter || fighter != me) return true;
    }
    return false;
}

bool G_LevelCheak::Cheak_BehindWall(Vector3 start, Vector3 end) const {
    const Vector3 offset = end - start;
    return Physics::Raycast(Ray{start, Normalized(offset)}, Length(offset), otherLayerMask).has_value();
}

// A collider on an obstacle layer blocks even if it hangs under one of the two fighters;
// Cheak_BehindChar lets such a collider pass.
bool G_LevelCheak::Cheak_BehindWall(Ref<G_CharacterState> me, Ref<G_CharacterState> other) const {
    const Vector3 from = TestStart(PositionOf(me));
    const Vector3 to = TestStart(PositionOf(other));
    return Physics::Raycast(Ray{from, Normalized(to - from)}, Length(to - from), otherLayerMask).has_value();
}

bool G_LevelCheak::Cheak_BehindChar(Ref<G_CharacterState> me, Ref<G_CharacterState> other) const {
    return BlockedBetween(me, other, otherLayerMask);
}

bool G_LevelCheak::Cheak_BehindAll(Ref<G_CharacterState> me, Ref<G_CharacterState> other) const {
    return BlockedBetween(me, other, charLayerMask | otherLayerMask);
}

// Looks at all hits, not just the nearest, because colliders of `me` or `other` may lie in front
// of the blocker and have to be passed over.
bool G_LevelCheak::BlockedBetween(Ref<G_CharacterState> me, Ref<G_CharacterState> other, LayerMask mask) const {
    const Vector3 from = TestStart(PositionOf(me));
    const Vector3 to = TestStart(PositionOf(other));
    for (const PhysicsHit& hit : Physics::RaycastAll(Ray{from, Normalized(to - from)}, Length(to - from), mask)) {
        const Ref<G_CharacterState> fighter = FighterOf(hit);
        if (!fighter || (fighter != me && fighter != other)) return true;
    }
    return false;
}

G_LevelCheak& G_LevelCheak::Instance() {
    // A reference into the slot, so the level manager's component stored here is in place before
    // Scene::Singleton is asked.
    Ref<G_LevelCheak>& known = Runtime::Service<Scene::SingletonSlot<G_LevelCheak>>().component;
    if (!known) {
        if (const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>()) known = level->Cheak();
    }
    return Scene::Singleton<G_LevelCheak>("LevelCheak");
}
