/*
 * Checks how a roof fades away over a player indoors and how a tree turns partly see-through over
 * a player in its blend area, down to the alpha after single frames. Both go by the mask of the
 * player's navigation sample and by its distance from the object, and neither is enough alone. The
 * first test walks by key; the others use Stand, which sets position and sample directly. Frame
 * counts matter throughout, because the frame that notices the change already carries the first
 * step of the fade.
 */
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Level/Scenery/G_BlendObjCtrl.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "Level/Scenery/SceneryVillage.h"

namespace {

/// A fade takes 0.2 s: twelve frames.
constexpr int kFadeFrames = 12;
constexpr Vector3 kHouse{10, 0, 10};
constexpr Vector3 kTree{-12, 0, 0};

float AlphaOf(Object& object, std::string_view path) {
    return object.Get<MeshRenderer>(path).GetMaterial().GetColor().a;
}

/// Whether the surface draws as `solid` says: opaque and casting shadows, or blended and casting none.
bool Drawn(MeshRenderer& surface, bool solid) {
    // All four settings have to agree, so a surface that is switched only in part fails for
    // `solid` true and false alike.
    const Material& material = surface.GetMaterial();
    return material.IsTransparent() != solid && surface.CastShadows() == solid &&
           (material.Blend() == BlendMode::none) == solid && material.DepthWrite() == solid;
}
/// Whether both roofs draw as `solid` says.
bool RoofDrawn(Object& house, bool solid) {
    return Drawn(house.Get<MeshRenderer>("Roof"), solid) && Drawn(house.Get<MeshRenderer>("Roof2D"), solid);
}
// This is not the opposite of RoofBlended: with one roof solid and the other blended, both return
// false.
bool RoofSolid(Object& house) {
    return RoofDrawn(house, true);
}
bool RoofBlended(Object& house) {
    return RoofDrawn(house, false);
}

class RoofAndBlendTest : public SceneryVillage {
protected:
    void SetUp() override { LaunchVillage(true); }

    Object& House() { return Named("House"); }
    G_buildingCtrl& Building() { return House().Get<G_buildingCtrl>(); }
    Object& Tree() { return Named("Tree"); }
    G_BlendObjCtrl& Blend() { return Tree().Get<G_BlendObjCtrl>(); }

    /// Walks with a key held until `done`.
    bool WalkUntil(std::string_view key, const std::function<bool()>& done, float seconds = 5) {
        // The key is released even when the time runs out, so a failed walk does not leave it
        // held. Stand turns the controls off, so a test has to walk before it calls Stand.
        game->Key(key, true);
        const bool reached = StepUntil(done, seconds);
        game->Key(key, false);
        return reached;
    }
};

TEST_F(RoofAndBlendTest, TheRoofFadesOutInAFifthOfASecondWhenThePlayerWalksIndoorsAndBackWhenItLeaves) {
    // 7 south of the centre is 1 outside the radius of 6, so the roof starts whole.
    PlaceOwner(kHouse + Vector3(0, 0, -7));
    Step(2);
    EXPECT_FALSE(Building().RoofHidden());
    EXPECT_EQ(AlphaOf(House(), "Roof2D"), 1);
    EXPECT_TRUE(RoofSolid(House())) << "a whole roof draws opaque and casts the sun's shadow";
    Picture("RoofShown");
    Object& chimney = House().At("Chimney");

    // Through the door in the south wall onto the indoor floor.
    ASSERT_TRUE(WalkUntil("W", [&] { return Building().RoofHidden(); }));
    EXPECT_EQ(owner->NavHit.mask, NavMesh::AreaMask("InDoorF1"));
    EXPECT_FALSE(chimney.IsActive()) << "the roof's objects vanish at once";
    EXPECT_NEAR(AlphaOf(House(), "Roof2D"), 1 - 1.0f / kFadeFrames, 1e-4f) << "the fade began in the same frame";
    EXPECT_TRUE(RoofBlended(House())) << "a fading roof is blended and casts no shadow";
    // The walk ended on the first frame of the fade, so 5 more make 6 of 12 and the alpha is 1 -
    // 6/12 = 0.5.
    Step(kFadeFrames / 2 - 1);
    EXPECT_NEAR(AlphaOf(House(), "Roof2D"), 0.5f, 1e-3f) << "half-way at 0.1 s";
    EXPECT_NEAR(AlphaOf(House(), "Roof"), 0.5f, 1e-3f) << "both roofs fade together";
    // Seven more make 13, one past the full twelve, which leaves room for rounding in the summed
    // frame times.
    Step(kFadeFrames / 2 + 1);
    EXPECT_NEAR(AlphaOf(House(), "Roof2D"), 0, 1e-5f) << "gone after 0.2 s";
    EXPECT_NEAR(AlphaOf(House(), "Roof"), 0, 1e-5f);
    Picture("RoofFaded");
    const Color colour = House().Get<MeshRenderer>("Roof").GetMaterial().GetColor();
    EXPECT_EQ(Color(colour.r, colour.g, colour.b), Color()) << "only the alpha changes";

    ASSERT_TRUE(WalkUntil("S", [&] { return !Building().RoofHidden(); }));
    EXPECT_TRUE(chimney.IsActive());
    Step(kFadeFrames + 1);
    EXPECT_NEAR(AlphaOf(House(), "Roof2D"), 1, 1e-5f) << "back after 0.2 s";
    EXPECT_NEAR(AlphaOf(House(), "Roof"), 1, 1e-5f);
    EXPECT_TRUE(RoofSolid(House())) << "solid again once whole";
}

TEST_F(RoofAndBlendTest, AFadeReversedHalfWayTurnsBackFromWhereItStood) {
    PlaceOwner(kHouse + Vector3(0, 0, -8));
    Step(2);  // the area shows the house
    Stand(kHouse);
    Step(kFadeFrames / 2);
    const float halfWay = AlphaOf(House(), "Roof2D");
    EXPECT_NEAR(halfWay, 0.5f, 1e-3f);
    Stand(kHouse + Vector3(0, 0, -8));
    Step();
    // The way back spreads what is left over a full twelve frames: 0.5 + 0.5/12 is about 0.542. A
    // fixed step of 1/12 would give about 0.583.
    EXPECT_NEAR(AlphaOf(House(), "Roof2D"), halfWay + (1 - halfWay) / kFadeFrames, 1e-4f);
}

TEST_F(RoofAndBlendTest, OnlyTheIndoorFloorItselfWithinTheRadiusCountsAsIndoors) {
    PlaceOwner(kHouse);
    const NavAreaMask indoor = NavMesh::AreaMask("InDoorF1");
    const NavAreaMask blend = NavMesh::AreaMask("InBlendArea");
    // A mask of 0 would make the indoor cases the same as the one with no area, so both names have
    // to be known to the mesh.
    ASSERT_NE(indoor, 0u);
    ASSERT_NE(blend, 0u);
    struct Case {
        const char* what;
        Vector3 at;
        NavAreaMask mask;
        bool indoors;
    };
    // The mask has to match as a whole, so the indoor bit joined by another does not count. The
    // radius is exclusive: 5.99 is indoors, 6 is not.
    const Case cases[] = {
        {"the indoor floor at the centre", kHouse, indoor, true},
        {"the indoor floor just inside the radius", kHouse + Vector3(5.99f, 0, 0), indoor, true},
        {"the indoor floor at exactly the radius", kHouse + Vector3(0, 0, -6), indoor, false},
        {"the indoor bit with another area's", kHouse, indoor | blend, false},
        {"the plain ground", kHouse, NavMesh::AreaMask("Walkable"), false},
        {"no area", kHouse, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a whole roof: 10 away is outside the radius, and 13 frames outlast
        // the fade back from the case before.
        Stand(kHouse + Vector3(0, 0, -10));
        Step(kFadeFrames + 1);
        ASSERT_FALSE(Building().RoofHidden());
        // The given mask replaces the sampled one, so the case does not depend on what the baked
        // mesh has at that point.
        Stand(c.at, c.mask);
        Step();
        EXPECT_EQ(Building().RoofHidden(), c.indoors);
    }
}

TEST_F(RoofAndBlendTest, ASeeThroughObjectBlendsToSixtyFivePercentWhileThePlayerStandsInItsShade) {
    PlaceOwner(kTree + Vector3(0, 0, -8));
    Step(2);
    MeshRenderer& shade = Tree().Get<MeshRenderer>("Crown/Shade");
    EXPECT_TRUE(shade.IsEnabled());
    MeshRenderer& crown = Tree().Get<MeshRenderer>("Crown");
    EXPECT_TRUE(Drawn(crown, true)) << "whole, it draws opaque and casts the sun's shadow";

    // No mask is given, so the assert below also tests that the village was baked with a blend
    // area here.
    Stand(kTree + Vector3(1, 0, 1));
    ASSERT_EQ(owner->NavHit.mask, NavMesh::AreaMask("InBlendArea")) << "the shade is the blend area";
    Step();
    EXPECT_TRUE(Blend().Blended());
    EXPECT_FALSE(shade.IsEnabled()) << "the view light reaches past it";
    // The fade covers only 0.35 of alpha in the same twelve frames, so the first one leaves about
    // 0.971.
    EXPECT_NEAR(AlphaOf(Tree(), "Crown"), 1 - 0.35f / kFadeFrames, 1e-4f);
    EXPECT_TRUE(Drawn(crown, false)) << "fading, it is blended";
    // Three fade lengths show that the alpha comes to rest at 0.65 and does not run on towards 0.
    Step(kFadeFrames * 3);
    EXPECT_NEAR(AlphaOf(Tree(), "Crown"), G_BlendObjCtrl::kBlendAlpha, 1e-5f) << "half transparent, never gone";

    Stand(kTree + Vector3(0, 0, -8));
    Step();
    EXPECT_FALSE(Blend().Blended());
    EXPECT_TRUE(shade.IsEnabled());
    Step(kFadeFrames);
    EXPECT_NEAR(AlphaOf(Tree(), "Crown"), 1, 1e-5f);
    EXPECT_TRUE(Drawn(crown, true)) << "whole again";

    // The blend area alone is not enough: it counts within the radius only.
    Stand(kTree + Vector3(0, 0, 5.5f), NavMesh::AreaMask("InBlendArea"));
    Step();
    EXPECT_FALSE(Blend().Blended());
}

}  // namespace
