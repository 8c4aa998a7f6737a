/*
 * Fades a building's roof with the local player's position and answers whether the roof hides a
 * point. The first frame takes each roof's own material and notes how it was drawn. After that,
 * each frame compares the indoor test with `IsHideRoof`, and a change starts a fade that
 * `ChangeCT` carries from 0 to 1. `roofSolid` must match how the materials are really set, because
 * both the switching and `RoofCovers` rely on it.
 */
#include "Level/Scenery/G_buildingCtrl.h"

#include "Engine/Core/Schema.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Level/G_LevelMgr.h"
#include "Level/Scenery/ScenerySupport.h"

namespace {

constexpr const char* kIndoorArea = "InDoorF1";
constexpr float kRoofShown = 1;
constexpr float kRoofHidden = 0;

}  // namespace

void G_buildingCtrl::Describe(Schema<G_buildingCtrl>& schema) {
    schema.Field("RoofMR", &G_buildingCtrl::RoofMR);
    schema.Field("RoofMR2D", &G_buildingCtrl::RoofMR2D);
    schema.Field("RelateRoofObjs", &G_buildingCtrl::RelateRoofObjs);
    schema.Field("ChackRadius", &G_buildingCtrl::ChackRadius);
    schema.Field("CenterTran", &G_buildingCtrl::CenterTran);
}

G_buildingCtrl::G_buildingCtrl() = default;
G_buildingCtrl::~G_buildingCtrl() = default;

float G_buildingCtrl::CircleRadius() const {
    return ChackRadius;
}

Vector3 G_buildingCtrl::CircleCentre() const {
    return CenterTran ? CenterTran->Position() : Owner().Position();
}

void G_buildingCtrl::OnFirstFrame() {
    pLvMgr = ScenerySupport::FindLevelMgr();
    RoofMat = ScenerySupport::OwnMaterial(RoofMR);
    RoofMat2D = ScenerySupport::OwnMaterial(RoofMR2D);
    ChangeCT = 1;
    // The flat roof speaks for both when it has a material; the 3D roof is asked only without one.
    const Material* any = RoofMat2D ? RoofMat2D.get() : RoofMat.get();
    // Read before the first Roof_Solid, which overwrites the material's queue when it turns the
    // roof opaque.
    blendQueue = any ? ScenerySupport::BlendQueue(*any) : Material::kTransparentQueue;
    // Records the state the material came in, so that the next call does nothing when that state
    // already fits. A transparent material at alpha 1 is turned opaque here; an opaque one at 0.8
    // is turned blended.
    roofSolid = !any || !any->IsTransparent();
    if (any) Roof_Solid(ScenerySupport::Alpha(*any) >= kRoofShown);
}

void G_buildingCtrl::OnFrame() {
    if ((!RoofMat && !RoofMat2D) || !pLvMgr || !pLvMgr->MainPlayerState) return;
    const bool indoors = PlayerIndoors();
    if (indoors != IsHideRoof) {
        IsHideRoof = indoors;
        TarAlpha = indoors ? kRoofHidden : kRoofShown;
        // Every fade starts from where the flat roof stands, so a fade reversed half-way turns back smoothly.
        StAlpha = ScenerySupport::Alpha(RoofMat2D ? *RoofMat2D : *RoofMat);
        // A fade takes its full 0.2 s whatever its start: reversed at alpha 0.5, it goes from 0.5
        // to 1 at half the usual speed.
        ChangeCT = 0;
        for (const Ref<Object>& object : RelateRoofObjs) {
            if (object) object->SetActive(!indoors);
        }
        // The roof must be blended before its alpha moves, since an opaque surface ignores alpha.
        Roof_Solid(false);
    }
    if (ChangeCT >= 1) return;
    ScenerySupport::FadeStep(ChangeCT, StAlpha, TarAlpha, RoofMat.get(), RoofMat2D.get());
    // Only a finished fade-in makes the roof opaque again; a hidden roof stays blended at alpha 0.
    if (ChangeCT >= 1 && TarAlpha >= kRoofShown) Roof_Solid(true);
}

void G_buildingCtrl::Roof_Solid(bool solid) {
    if (solid == roofSolid) return;
    roofSolid = solid;
    ScenerySupport::DrawSolid(RoofMR.Get(), RoofMat.get(), solid, blendQueue);
    ScenerySupport::DrawSolid(RoofMR2D.Get(), RoofMat2D.get(), solid, blendQueue);
}

bool G_buildingCtrl::RoofCovers(Vector3 point, Vector3 view) const {
    if (IsHideRoof || !roofSolid) return false;
    // `view` points away from the eye, so its reverse leads from the point back to it. The test
    // uses the roofs' bounding boxes, not their meshes.
    const Ray towardEye{point, -Normalized(view)};
    for (const Ref<MeshRenderer>& roof : {RoofMR, RoofMR2D}) {
        if (roof && roof->IsLive() && roof->WorldBounds().EntryDistance(towardEye)) return true;
    }
    return false;
}

// Needs `pLvMgr` set; OnFrame checks that before it calls this.
bool G_buildingCtrl::PlayerIndoors() const {
    return ScenerySupport::PlayerOnAreaNear(*pLvMgr, criclePos(), ChackRadius, kIndoorArea);
}
