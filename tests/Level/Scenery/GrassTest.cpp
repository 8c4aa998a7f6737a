#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Level/Scenery/G_GrassCtrl.h"
#include "Level/Scenery/SceneryVillage.h"

#include <cmath>

namespace {

constexpr Vector3 kPatch{0, 0, -12};

class GrassTest : public SceneryVillage {
protected:
    void SetUp() override {
        LaunchVillage();
        PlaceOwner(kPatch + Vector3(0, 0, -20));
        Stand(kPatch + Vector3(0, 0, -20));
        Step(2);
    }

    G_GrassCtrl& Patch() { return Named("Grass").Get<G_GrassCtrl>(); }
    MeshRenderer& Blade(int blade) { return Named("Grass").Get<MeshRenderer>("B" + std::to_string(blade)); }
    /// What the blade draws with; the shared material when it stands straight.
    Vector4 MoveDir(int blade) { return Blade(blade).SharedMaterial()->GetVector("_MoveDir"); }
};

TEST_F(GrassTest, BladesLeanAwayFromThePlayerByAFifthOfTheWayEachFrame) {
    // The blades (patch-local x, z) and the lean that each goes towards with the player at the patch's centre:
    // (player - blade) / GrassRadius 2 x 1.75, across x and z.
    struct Case {
        int blade;
        float goalX, goalZ;
    };
    const Case cases[] = {
        {0, 0.875f, 0},       // 1 to the player's left
        {1, -0.875f, 0},      // 1 to its right
        {2, 0.4375f, -0.7f},  // half a unit left, 0.8 ahead
        {5, -0.4375f, 0.7f},  // half a unit right, 0.8 behind
        {6, 1.575f, -0.35f},  // 1.8 left, 0.4 ahead: 1.84 away, still in reach
        {7, -1.575f, 0.35f},
    };
    Stand(kPatch);
    for (int frame = 1; frame <= 4; ++frame) {
        Step();
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        for (const Case& c : cases) {
            const float share = 1 - std::pow(0.8f, frame);
            EXPECT_NEAR(Patch().Offset(c.blade), c.goalX * share, 1e-5f) << "blade " << c.blade;
            EXPECT_NEAR(Patch().OffsetZ(c.blade), c.goalZ * share, 1e-5f) << "blade " << c.blade;
            const Vector4 lean = MoveDir(c.blade);
            EXPECT_NEAR(lean.x, -c.goalX * share, 1e-5f) << "the material leans the other way";
            EXPECT_NEAR(lean.z, -c.goalZ * share, 1e-5f);
            EXPECT_EQ(lean.y + lean.w, 0);
        }
    }
    Step(40);
    EXPECT_NEAR(Patch().Offset(0), 0.875f, 1e-3f);
    Picture("GrassBent");
}

TEST_F(GrassTest, BladesOutOfReachStayStraightAndBentOnesStraightenOnceThePlayerHasPassed) {
    // 2.5 to the right of blade 1: out of its reach, and the patch's 6 from the centre holds it too.
    Stand(kPatch + Vector3(3.5f, 0, 0));
    Step(5);
    EXPECT_EQ(Patch().Offset(1), 0) << "out of reach";
    EXPECT_NEAR(Patch().Offset(7), (3.5f - 1.8f) / 2 * 1.75f * (1 - std::pow(0.8f, 5)), 1e-5f) << "in reach";

    Stand(kPatch + Vector3(1, 0, 0));
    Step(30);
    EXPECT_LT(MoveDir(0).x, -1) << "blade 0 leans away, to -x";
    // Out of the patch altogether: every blade springs back, the material with it.
    Stand(kPatch + Vector3(0, 0, -20));
    Step();
    EXPECT_NEAR(Patch().Offset(0), 1.75f * 0.8f, 2e-3f) << "a fifth of the way back in one frame";
    const std::shared_ptr<Material> leaning = Blade(0).SharedMaterial();
    Step(60);
    for (int blade = 0; blade < 8; ++blade) {
        EXPECT_EQ(Patch().Offset(blade), 0) << "blade " << blade;
        EXPECT_EQ(Patch().OffsetZ(blade), 0) << "blade " << blade;
        EXPECT_EQ(MoveDir(blade), Vector4(0)) << "blade " << blade;
    }
    // Straight again, every blade draws with the one material they share, and the leaning copy is let go.
    EXPECT_NE(Blade(0).SharedMaterial(), leaning);
    for (int blade = 1; blade < 8; ++blade) EXPECT_EQ(Blade(blade).SharedMaterial(), Blade(0).SharedMaterial());
}

}  // namespace
