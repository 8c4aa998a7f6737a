// A house's roof, seen in the battle's picture: whole while the player stands outside, gone from the picture once
// the player stands on its floor.

#include "Engine/Core/Scene.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/MeshRenderer.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "playtest/GameTest.h"
#include "playtest/PictureProbe.h"
#include "playtest/Staging.h"

#include <optional>

namespace {

constexpr int kMatch = 4;
constexpr float kSettleSeconds = 0.5f;  // longer than a roof's fade
// Outside, this far south of the roof's edge.
constexpr float kOutside = 3;
constexpr int kProbeHalf = 3;

/// The house whose floor is nearest to `at`.
Ref<G_buildingCtrl> HouseAt(Vector3 at) {
    Ref<G_buildingCtrl> best;
    float bestDistance = 0;
    for (const auto& root : Scene::Roots()) {
        for (const Ref<G_buildingCtrl>& building : root->GetComponentsInTree<G_buildingCtrl>()) {
            const Vector3 centre =
                building->CenterTran ? building->CenterTran->Position() : building->Owner().Position();
            const float d = Length(Vector2(centre.x - at.x, centre.z - at.z));
            if (!best || d < bestDistance) best = building, bestDistance = d;
        }
    }
    return best;
}

class RoofPictureTest : public GameTest {
protected:
    std::vector<uint8_t> Picture() {
        Graphics::DrawNow();
        return Graphics::CapturePixels();
    }
};

TEST_F(RoofPictureTest, TheRoofLeavesThePictureWhileThePlayerIsIndoors) {
    Launch("GameField_Battle");
    Staging::SetMatchSize(kMatch);
    Staging stage(*game);
    ASSERT_TRUE(stage.InPlane());
    const Vector3 floor = stage.PointOf(Staging::Place::indoors);
    const Ref<G_buildingCtrl> house = HouseAt(floor);
    ASSERT_TRUE(house && house->RoofMR);
    // A point of the roof beside its middle, away from the player's own head display.
    const Bounds roof = house->RoofMR->WorldBounds();
    const Vector3 onRoof(roof.Centre().x + roof.Size().x * 0.25f, roof.max.y, roof.Centre().z);

    ASSERT_TRUE(stage.Landed(Vector3(floor.x, 0, roof.min.z - kOutside)));
    stage.StepFighting(kSettleSeconds);
    ASSERT_FALSE(house->RoofHidden());
    const std::optional<Vector3> seen = PictureProbe::ColourAt(Picture(), onRoof);
    ASSERT_TRUE(seen) << "the roof is off the picture from where the player landed";
    const Vector3 roofColour = *seen;
    EXPECT_LT(PictureProbe::ShareUnlike(Picture(), onRoof, roofColour, kProbeHalf), 0.3f) << "the roof shows whole";

    ASSERT_TRUE(stage.Landed(Staging::Place::indoors));
    stage.StepFighting(kSettleSeconds);
    ASSERT_TRUE(house->RoofHidden());
    EXPECT_GT(PictureProbe::ShareUnlike(Picture(), onRoof, roofColour, kProbeHalf), 0.7f) << "the roof is gone";
}

}  // namespace
