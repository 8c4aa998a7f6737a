#pragma once

// A grass patch whose blades lean away from the local player while the player walks through it, across x and z, and
// straighten again once the player has passed. Each blade is a renderer whose material (Level/Scenery/Grass) leans
// the blade's top by "_MoveDir".
//
// Costs one distance a frame while the player is far from the patch and no blade is still leaning; near it, one
// distance and at most one material write per blade a frame. A blade draws with its own copy of the material only
// while it leans: a straight one goes back to the material that it shares with every other blade, so that the
// grass far from the player draws in few batches.

#include "Engine/Core/Component.h"

#include <memory>
#include <vector>

class G_LevelMgr;
class Material;
class MeshRenderer;
template <class T>
class Schema;

class G_GrassCtrl : public Component {
public:
    /// `CheckRadius`, `GrassRadius`, `RelateMRs`.
    static void Describe(Schema<G_GrassCtrl>& schema);

    G_GrassCtrl();
    ~G_GrassCtrl() override;

    /// The lean of blade `index` along x, in the units of "_MoveDir" with the sign turned: positive when the player
    /// stands on the blade's +x side. 0 for an index out of range.
    float Offset(int index) const;
    /// The same along z.
    float OffsetZ(int index) const;

    // Scene data
    float CheckRadius = 0;  // the patch reacts while the local player is nearer than this to its position
    float GrassRadius = 0;  // a blade leans while the player is within this, flat
    std::vector<Ref<MeshRenderer>> RelateMRs;

    /// The lean towards which a blade goes with the player at the edge of its reach.
    static constexpr float kMaxLean = 1.75f;
    /// The share of the way to its goal that a blade's lean goes each frame.
    static constexpr float kLeanStep = 0.2f;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    /// Moves blade `i` towards `target` (x and z) and writes its material.
    void Lean(size_t i, Vector2 target);

    std::vector<float> MoveOffset;
    std::vector<float> MoveOffsetZ;
    std::vector<std::shared_ptr<Material>> SharedMats;  // each blade's material while it stands straight
    Vector3 Dis2Player;
    size_t LoopIdx = 0;
    int leaning = 0;  // blades whose lean is not yet back to 0
    Ref<G_LevelMgr> pLvMgr;
};
