// The head displays of fighters that the player can't see are hidden with their bodies: in a street fight the
// fighter behind a wall shows no name and no bars, those in the open show theirs, seen from the air all show, and
// none shows from inside the plane.

#include "Engine/Core/Object.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "playtest/GameTest.h"
#include "playtest/Staging.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kMatch = 6;
constexpr int kStreetFighters = 3;
constexpr float kStreetReach = 6;
constexpr float kFightSeconds = 0.5f;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr float kDescentHeight = 60;

/// Whether any part of the fighter's head display draws.
bool DisplayDraws(const G_CharacterState& fighter) {
    const std::vector<Ref<Renderer>> parts = fighter.tf_hpShow->GetComponentsInTree<Renderer>();
    return std::any_of(parts.begin(), parts.end(), [](const Ref<Renderer>& part) { return part->IsLive(); });
}

class HeadDisplaySightTest : public GameTest {
protected:
    void SetUp() override {
        Launch("GameField_Battle");
        Staging::SetMatchSize(kMatch);
        stage.emplace(*game);
        ASSERT_TRUE(stage->InPlane());
    }

    std::optional<Staging> stage;
};

TEST_F(HeadDisplaySightTest, NoHeadShowsFromThePlane) {
    stage->StepFighting(kFightSeconds);
    EXPECT_FALSE(DisplayDraws(stage->Owner()));
    ASSERT_TRUE(stage->Descending({-20, 0, 30}, kDescentHeight));
    EXPECT_TRUE(DisplayDraws(stage->Owner()));
}

TEST_F(HeadDisplaySightTest, OnlyFightersInSightShowTheirHeads) {
    ASSERT_TRUE(stage->Landed(Staging::Place::street));
    const Vector3 street = stage->Owner().Owner().Position();
    std::vector<Ref<G_CharacterState>> bots = stage->BotsAround(street, kStreetFighters + 1, kStreetReach);
    ASSERT_EQ(bots.size(), static_cast<size_t>(kStreetFighters + 1));
    const Ref<G_CharacterState> hidden = bots.back();
    bots.pop_back();
    // Before it hides, nothing stands between it and the owner.
    stage->StepFighting(kFightSeconds);
    EXPECT_TRUE(DisplayDraws(*hidden));
    ASSERT_TRUE(stage->HideBehindWall(*hidden));
    stage->StepFighting(kFightSeconds);

    EXPECT_FALSE(DisplayDraws(*hidden));
    for (const Ref<G_CharacterState>& bot : bots) EXPECT_TRUE(DisplayDraws(*bot)) << bot->PlayerName;
    EXPECT_TRUE(DisplayDraws(stage->Owner()));

    // Seen from the air, as while the player comes down, everything shows; back on the ground the mask holds again.
    G_CameraRenderCtrl& render = *stage->Level().CamRenderCtrl();
    render.RenderPlayerOnMapView = true;
    stage->StepFighting(kFrameSeconds);
    EXPECT_TRUE(DisplayDraws(*hidden));
    render.RenderPlayerOnMapView = false;
    stage->StepFighting(kFrameSeconds);
    EXPECT_FALSE(DisplayDraws(*hidden));
}

}  // namespace
