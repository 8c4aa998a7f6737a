/*
 * Runs a two-state fade from a per-frame test of whether the player is covered. A change of state
 * records the current alpha as the start and resets ChangeCT to 0; FadeStep then carries ChangeCT
 * to 1, and after that a frame does only the test.
 */
#include "Level/Scenery/G_BlendObjCtrl.h"

#include "Engine/Core/Schema.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Level/G_LevelMgr.h"
#include "Level/Scenery/ScenerySupport.h"

namespace {

constexpr const char* kBlendArea = "InBlendArea";
constexpr float kOpaque = 1;

}  // namespace

void G_BlendObjCtrl::Describe(Schema<G_BlendObjCtrl>& schema) {
    schema.Field("RoofMR", &G_BlendObjCtrl::RoofMR);
    schema.Field("BlockLightMR", &G_BlendObjCtrl::BlockLightMR);
    schema.Field("ChackRadius", &G_BlendObjCtrl::ChackRadius);
}

G_BlendObjCtrl::G_BlendObjCtrl() = default;
G_BlendObjCtrl::~G_BlendObjCtrl() = default;

float G_BlendObjCtrl::CircleRadius() const {
    return ChackRadius;
}

Vector3 G_BlendObjCtrl::CircleCentre() const {
    return Owner().Position();
}

void G_BlendObjCtrl::OnFirstFrame() {
    pLvMgr = ScenerySupport::FindLevelMgr();
    RoofMat = ScenerySupport::OwnMaterial(RoofMR);
    ChangeCT = 1;
    if (!RoofMat) return;
    blendQueue = ScenerySupport::BlendQueue(*RoofMat);
    // Takes the material's present state first, because Surface_Solid returns early when nothing
    // changes; the call below then switches only a material that differs.
    solid = !RoofMat->IsTransparent();
    Surface_Solid(ScenerySupport::Alpha(*RoofMat) >= kOpaque);
}

void G_BlendObjCtrl::OnFrame() {
    if (!RoofMat || !pLvMgr || !pLvMgr->MainPlayerState) return;
    const bool inside = CoversPlayer();
    if (inside != IsBlend) {
        IsBlend = inside;
        if (BlockLightMR) BlockLightMR->SetEnabled(!inside);
        TarAlpha = inside ? kBlendAlpha : kOpaque;
        // Starting from the alpha of the moment lets a fade that is turned round halfway go back
        // from, say, 0.8 without a jump.
        StAlpha = ScenerySupport::Alpha(*RoofMat);
        ChangeCT = 0;
        Surface_Solid(false);
    }
    if (ChangeCT >= 1) return;
    ScenerySupport::FadeStep(ChangeCT, StAlpha, TarAlpha, RoofMat.get(), nullptr);
    // A finished fade to 0.65 stays blended; only one that ends at 1 goes back to opaque.
    if (ChangeCT >= 1 && TarAlpha >= kOpaque) Surface_Solid(true);
}

void G_BlendObjCtrl::Surface_Solid(bool whole) {
    if (whole == solid) return;
    solid = whole;
    ScenerySupport::DrawSolid(RoofMR.Get(), RoofMat.get(), whole, blendQueue);
}

bool G_BlendObjCtrl::CoversPlayer() const {
    return ScenerySupport::PlayerOnAreaNear(*pLvMgr, Owner().Position(), ChackRadius, kBlendArea);
}
