#pragma once

// A building whose roof fades out in 0.2 s while the local player stands on its indoor floor ("InDoorF1") within
// `ChackRadius` of its centre, and fades back once the player leaves; the objects of `RelateRoofObjs` vanish and come
// back at once. Map areas switch the whole building on and off by distance (G_PathArea).
//
// While the roof stands whole it draws opaque and casts the sun's shadow; only while it fades or is gone is it blended,
// and then it casts none.
//
// Costs one distance a frame while it has a roof material and a local player; a fade writes two colours a frame.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

#include <memory>
#include <vector>

class G_LevelMgr;
class Material;
class MeshRenderer;
template <class T>
class Schema;

class G_buildingCtrl : public Component, public FixedSceneCircle {
public:
    /// `RoofMR`, `RoofMR2D`, `RelateRoofObjs`, `ChackRadius`, `CenterTran`.
    static void Describe(Schema<G_buildingCtrl>& schema);

    G_buildingCtrl();
    ~G_buildingCtrl() override;

    /// Whether the roof is faded out (or fading out).
    bool RoofHidden() const { return IsHideRoof; }
    /// Whether the roof, where it is drawn, stands between `point` and an eye that looks along `view`: what stands
    /// there is hidden under it. False while the roof is faded out, or fading.
    bool RoofCovers(Vector3 point, Vector3 view) const;

    // Scene data
    Ref<MeshRenderer> RoofMR;    // the 3D roof; may be absent
    Ref<MeshRenderer> RoofMR2D;  // the flat roof: every fade starts from its alpha
    std::vector<Ref<Object>> RelateRoofObjs;
    float ChackRadius = 0;
    Ref<Object> CenterTran;

private:
    float CircleRadius() const override;
    Vector3 CircleCentre() const override;
    void OnFirstFrame() override;
    void OnFrame() override;
    bool PlayerIndoors() const;
    /// Draws both roofs opaque, casting shadows, or blended (as their materials came), casting none.
    void Roof_Solid(bool solid);

    std::shared_ptr<Material> RoofMat;
    std::shared_ptr<Material> RoofMat2D;
    float ChangeCT = 1;
    float TarAlpha = 1;
    float StAlpha = 1;
    bool IsHideRoof = false;
    bool roofSolid = false;
    int blendQueue = 0;  // the roofs' own render queue, for while they are blended
    Ref<G_LevelMgr> pLvMgr;
};
