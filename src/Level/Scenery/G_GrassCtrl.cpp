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

void G_GrassCtrl::OnFirstFrame() {
    pLvMgr = ScenerySupport::FindLevelMgr();
    MoveOffset.assign(RelateMRs.size(), 0);
    BladeMats.clear();
    for (const Ref<MeshRenderer>& blade : RelateMRs) BladeMats.push_back(ScenerySupport::OwnMaterial(blade));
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
        Lean(LoopIdx, reached ? toPlayer.x / GrassRadius * kMaxLean : 0);
    }
}

void G_GrassCtrl::Lean(size_t i, float target) {
    float& offset = MoveOffset[i];
    if (target == 0 && offset == 0) return;
    offset = Lerp(offset, target, kLeanStep);
    if (target == 0 && std::abs(offset) < kStraight) offset = 0;
    if (offset != 0) ++leaning;
    if (BladeMats[i]) BladeMats[i]->SetVector(kMoveDir, Vector4(-offset, 0, 0, 0));
}
