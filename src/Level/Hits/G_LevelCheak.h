#pragma once

// The level's geometric queries against fighters (layer 8) and obstacles (layers 9, 10 and 15): line tests, fan tests,
// an overlap test for projectiles and tests of what stands between two points. Line tests run at one height above
// the ground, so the battle is resolved in the horizontal plane. A fighter is anything hit that carries, or lies
// under, a G_CharacterState; everything else is an obstacle.
//
// Each test is one synchronous physics query; fan and overlap tests allocate their result lists, so run them per
// shot, not per frame. Rays never report the collider they start in, so a test from a fighter never meets itself.

#include "Engine/Core/Component.h"
#include "Level/Hits/CheakInfo.h"

#include <vector>

class G_CharacterState;
template <class T>
class Schema;

class G_LevelCheak : public Component {
public:
    static constexpr int kCharLayer = 8;
    static constexpr LayerMask kCharLayerMask = LayerBit(kCharLayer);
    static constexpr LayerMask kOtherLayerMask = LayerBit(9) | LayerBit(10) | LayerBit(15);

    /// "cheakHigh".
    static void Describe(Schema<G_LevelCheak>& schema);
    /// The level's: the level manager's when the scene has one, else the scene's own. Walks the scene on the first
    /// call of each scene, so keep the answer.
    static G_LevelCheak& Instance();

    // Line tests. Directions are not normalised or flattened: callers pass horizontal ones.

    /// The nearest hit from (start.x, cheakHigh, start.z) along `dir` within `dis` over `mask`.
    CheakInfo Cheak_LineOne(Vector3 start, Vector3 dir, float dis, LayerMask mask) const;
    /// From the fighter, over fighters and obstacles.
    CheakInfo Cheak_LineOne(Ref<G_CharacterState> me, Vector3 dir, float dis) const;
    /// From a point at the test height, over fighters and obstacles.
    CheakInfo Cheak_LineOne(Vector3 start, Vector3 dir, float dis) const;
    /// From the fighter over obstacles only: wall or no.
    CheakInfo Cheak_LineWall(Ref<G_CharacterState> me, Vector3 dir, float dis) const;
    /// Every hit along the line, nearest first, without the fighter itself.
    std::vector<CheakInfo> Cheak_LineAll(Ref<G_CharacterState> me, Vector3 dir, float dis) const;

    // Fan tests: fighters within `radius` whose horizontal direction lies within angle / 2 of `dir`

    /// Around `start`, at the targets' own heights; with `deleteBehindWall`, fighters hidden by an obstacle are left
    /// out. A fighter at the start's horizontal position is never inside. An angle of 360 keeps every one in reach.
    std::vector<Ref<G_CharacterState>> Cheak_PanChar(Vector3 start, Vector3 dir, float radius, float angle,
                                                     bool deleteBehindWall) const;
    /// From the fighter at the test height, without the fighter itself.
    std::vector<Ref<G_CharacterState>> Cheak_PanChar(Ref<G_CharacterState> me, Vector3 dir, float radius, float angle,
                                                     bool deleteBehindWall) const;

    // Other tests

    /// Degrees between `dir` and the full 3D direction from `me` to `other`.
    float GetCharAngle(Ref<G_CharacterState> me, Ref<G_CharacterState> other, Vector3 dir) const;
    /// Whether a sphere at `start` touches an obstacle or any fighter but `me`.
    bool Cheak_PanHit(Vector3 start, Vector3 dir, float radius, Ref<G_CharacterState> me) const;
    /// Whether an obstacle lies on the straight line between two points.
    bool Cheak_BehindWall(Vector3 start, Vector3 end) const;
    /// Between two fighters at the test height: an obstacle.
    bool Cheak_BehindWall(Ref<G_CharacterState> me, Ref<G_CharacterState> other) const;
    /// An obstacle that belongs to neither.
    bool Cheak_BehindChar(Ref<G_CharacterState> me, Ref<G_CharacterState> other) const;
    /// An obstacle or a third fighter.
    bool Cheak_BehindAll(Ref<G_CharacterState> me, Ref<G_CharacterState> other) const;

    LayerMask charLayerMask = kCharLayerMask;
    LayerMask otherLayerMask = kOtherLayerMask;
    /// The height at which every ray from a fighter starts.
    float cheakHigh = 1;

private:
    void OnCreate() override;
    Vector3 TestStart(Vector3 position) const;
    /// A ray-all query between two fighters; true if a hit belongs to neither.
    bool BlockedBetween(Ref<G_CharacterState> me, Ref<G_CharacterState> other, LayerMask mask) const;
};
