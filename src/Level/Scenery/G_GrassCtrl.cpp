/*
 * Eases each blade's stored lean towards a goal set by the player's place, once a frame.
 * OnFirstFrame sizes the offset lists and keeps the shared materials, which OnFrame and Lean index
 * by blade. Lean counts the blades still bent in leaning, and that count keeps OnFrame working
 * after the player has left, until the last blade is straight.
 */
#include "Level/Scenery/G_GrassCtrl.h"

#include "Engine/Core/Schema.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Level/G_LevelMgr.h"
#include "Level/Scenery/ScenerySupport.h"

#include <cmath>

namespace {

constexpr const char* kMoveDir = "_MoveDir";
/// A lean smaller than this counts as straight.
constexpr float kStraight = 1e-3f;

}  // namespace

void G_GrassCtrl::Describe(Schema<G_GrassCtrl>& schema) {
    schema.Field("CheckRadius", &G_GrassCtrl::CheckRadius);
    schema.Field("GrassRadius", &G_GrassCtrl::GrassRadius);
    schema.Field("RelateMRs", &G_GrassCtrl::RelateMRs);
}

G_GrassCtrl::G_GrassCtrl() = default;
G_GrassCtrl::~G_GrassCtrl() = default;

float G_GrassCtrl::Offset(int index) const {
    return index >= 0 && static_cast<size_t>(index) < MoveOffset.size() ? MoveOffset[index] : 0;
}

float G_GrassCtrl::OffsetZ(int index) const {
    return index >= 0 && static_cast<size_t>(index) < MoveOffsetZ.size() ? MoveOffsetZ[index] : 0;
}

void G_GrassCtrl::OnFirstFrame() {
    pLvMgr = ScenerySupport::FindLevelMgr();
    MoveOffset.assign(RelateMRs.size(), 0);
    MoveOffsetZ.assign(RelateMRs.size(), 0);
    SharedMats.clear();
    // A missing blade still gets an entry, so that the indices match RelateMRs.
    for (const Ref<MeshRenderer>& blade : RelateMRs) SharedMats.push_back(blade ? blade->SharedMaterial() : nullptr);
}

void G_GrassCtrl::OnFrame() {
    if (!pLvMgr || !pLvMgr->MainPlayer) return;
    const Vector3 player = pLvMgr->MainPlayer->Position();
    Dis2Player = Owner().Position() - player;
    const bool near = Length(Dis2Player) < CheckRadius && GrassRadius > 0;
    if (!near && leaning == 0) return;
    leaning = 0;
    for (LoopIdx = 0; LoopIdx < RelateMRs.size(); ++LoopIdx) {
        const Ref<MeshRenderer>& blade = RelateMRs[LoopIdx];
        if (!blade) continue;
        const Vector3 toPlayer = Flat(player - blade->Owner().Position());
        // Out of reach a blade springs back rather than staying bent where the player left it.
        const bool reached = near && Length(toPlayer) <= GrassRadius;
        // With GrassRadius 2 and the player 1 away along x, the goal is 1 / 2 * 1.75 = 0.875. A
        // radius of 0 never gets here as a divisor, because near requires one above 0.
        Lean(LoopIdx, reached ? Vector2(toPlayer.x, toPlayer.z) / GrassRadius * kMaxLean : Vector2(0));
    }
}

void G_GrassCtrl::Lean(size_t i, Vector2 target) {
    float& x = MoveOffset[i];
    float& z = MoveOffsetZ[i];
    const bool straightening = target == Vector2(0);
    if (straightening && x == 0 && z == 0) return;
    // With a goal of 0.875 a straight blade goes to 0.175, then to 0.315.
    x = Lerp(x, target.x, kLeanStep);
    z = Lerp(z, target.y, kLeanStep);
    MeshRenderer& blade = *RelateMRs[i];
    // Each step covers only a fifth of the way that is left, so the lean would creep towards 0 for
    // a long time; this cut-off ends it and lets leaning fall to 0.
    if (straightening && std::abs(x) < kStraight && std::abs(z) < kStraight) {
        x = z = 0;
        blade.SetSharedMaterial(SharedMats[i]);
        return;
    }
    ++leaning;
    blade.GetMaterial().SetVector(kMoveDir, Vector4(-x, 0, -z, 0));
}
