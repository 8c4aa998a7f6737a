// The head displays of fighters that the player can't see are hidden with their bodies: in a street fight the
// fighter behind a wall shows no name and no bars, those in the open show theirs, seen from the air all show, and
// none shows from inside the plane. A fighter in a house that the player looks into through its door is under the
// roof, which the picture draws whole while the player stands outside: its display shows once the player goes in.
// Indoors, the furniture hides nobody: the picture lets the eye pass over it.

#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/G_CharacterState.h"
#include "Fighters/G_HeadDisplaySight.h"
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
// A cottage whose door faces south, and points of it in its own frame: in the room beyond the door, in front of the
// door outside and on the floor just inside it.
constexpr const char* kCottage = "House_Small00";
constexpr Vector3 kInTheRoom{0.8f, 0, 0};
constexpr Vector3 kBeforeTheDoor{0.8f, 0, -4.5f};
constexpr Vector3 kInsideTheDoor{0.8f, 0, -1.5f};
constexpr float kRoofFadeSeconds = 0.5f;
// Points on either side of the cottage's bed, and of its south wall beside the door.
constexpr Vector3 kBeforeTheBed{-1.9f, 0, -0.5f};
constexpr Vector3 kBeyondTheBed{-1.9f, 0, 2.45f};
constexpr Vector3 kInsideTheWall{-2.1f, 0, -1.5f};
constexpr Vector3 kOutsideTheWall{-2.1f, 0, -4.5f};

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

Ref<Object> Cottage() {
    for (const Ref<Object>& building : Scene::FindAllWithTag("Building")) {
        if (building->Parent() && building->Parent()->Name() == kCottage) return building->Parent();
    }
    return {};
}

TEST_F(HeadDisplaySightTest, AFighterUnderARoofShowsItsHeadOnlyToAPlayerInTheHouse) {
    const Ref<Object> cottage = Cottage();
    ASSERT_TRUE(cottage);
    const auto at = [&](Vector3 local) { return cottage->Position() + cottage->Rotation() * local; };
    ASSERT_TRUE(stage->Landed(at(kBeforeTheDoor)));
    std::vector<Ref<G_CharacterState>> bots = stage->BotsAround(at(kBeforeTheDoor), 1, 1);
    ASSERT_EQ(bots.size(), 1u);
    const Ref<G_CharacterState> inside = bots.front();
    stage->Level().Obj_SetPos(*inside, at(kInTheRoom));
    stage->StepFighting(kRoofFadeSeconds);
    // The door lets the view light's ray through, but the roof covers the room.
    ASSERT_FALSE(stage->Level().CamRenderCtrl()->OutOfSight(inside->Owner()));
    EXPECT_FALSE(DisplayDraws(*inside));

    stage->Level().Obj_SetPos(stage->Owner(), at(kInsideTheDoor));
    stage->StepFighting(kRoofFadeSeconds);
    EXPECT_TRUE(DisplayDraws(*inside));
}

TEST_F(HeadDisplaySightTest, FurnitureHidesNobodyWallsDo) {
    const Ref<Object> cottage = Cottage();
    ASSERT_TRUE(cottage);
    const auto at = [&](Vector3 local) { return cottage->Position() + cottage->Rotation() * local; };
    EXPECT_FALSE(G_HeadDisplaySight::SightBlocked(at(kBeforeTheBed), at(kBeyondTheBed))) << "over the bed";
    EXPECT_FALSE(G_HeadDisplaySight::SightBlocked(at(kInsideTheDoor), at(kBeforeTheDoor))) << "through the door";
    EXPECT_TRUE(G_HeadDisplaySight::SightBlocked(at(kInsideTheWall), at(kOutsideTheWall))) << "through the wall";
}

}  // namespace
