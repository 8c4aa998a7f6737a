#pragma once

// Scenery that turns half transparent (alpha 0.65, in 0.2 s) while the local player stands on its blend area
// ("InBlendArea") within `ChackRadius` of it, so that the player stays visible behind it; its sight blocker is off
// meanwhile, so that the view light reaches past it. Map areas switch it on and off by distance (tag "AlphaObjs").
// While it stands whole it draws opaque and casts the sun's shadow; only while it fades or is faded is it blended.
//
// Costs one distance a frame while it has a material and a local player; a fade writes one colour a frame.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

#include <memory>

class G_LevelMgr;
class Material;
class MeshRenderer;
template <class T>
class Schema;

class G_BlendObjCtrl : public Component, public FixedSceneCircle {
public:
    /// `RoofMR`, `BlockLightMR`, `ChackRadius`.
    static void Describe(Schema<G_BlendObjCtrl>& schema);

    G_BlendObjCtrl();
    ~G_BlendObjCtrl() override;

    /// Whether the object is see-through (or turning so).
    bool Blended() const { return IsBlend; }

    // Scene data
    Ref<MeshRenderer> RoofMR;        // the surface that turns transparent; needs a blended material
    Ref<MeshRenderer> BlockLightMR;  // none if the object casts no sight shadow
    float ChackRadius = 0;

    /// The alpha of a see-through object.
    static constexpr float kBlendAlpha = 0.65f;

private:
    float CircleRadius() const override;
    Vector3 CircleCentre() const override;
    void OnFirstFrame() override;
    void OnFrame() override;
    bool CoversPlayer() const;
    /// Draws the surface opaque, casting the sun's shadow, or blended (as its material came), casting none.
    void Surface_Solid(bool whole);

    std::shared_ptr<Material> RoofMat;
    float ChangeCT = 1;
    float TarAlpha = 1;
    float StAlpha = 1;
    bool IsBlend = false;
    bool solid = false;
    int blendQueue = 0;  // the surface's own render queue, for while it is blended
    Ref<G_LevelMgr> pLvMgr;
};
