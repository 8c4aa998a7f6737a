/*
 * Checks how the bots' map registry sorts a yard into areas, buildings, forests, items and
 * creatures, and how it answers queries about them. Each test launches the yard anew, drops or
 * places what it needs, then reads the registry's public lists or calls its queries directly.
 * Where areas overlap, the first in scene order wins, so the expected names depend on the order of
 * the areas in the scene as well as on their exact positions and radii. Many distances lie on a
 * limit or just beside it, because the limits themselves are under test.
 */
#include "Data/Tables/Data_Asset.h"
#include "Fighters/Bots/BotYard.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/G_buildingCtrl.h"

#include <algorithm>
#include <set>

namespace {

using TAVO_Data::ItemType;

template <class T>
bool Holds(const std::vector<Ref<T>>& list, const Ref<T>& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

class MapDataMgrTest : public BotYard {
protected:
    // Runs before each test, so a test may shrink or destroy the fog, change an area's flags or
    // empty the registry's lists without putting them back.
    void SetUp() override { LaunchYard(); }

    /// Every area's item lists that hold `item`.
    int ListsHolding(const Ref<B_Item>& item) const {
        // Counts entries over five lists per area, not areas: 1 means the item was filed exactly
        // once, 0 that no area knows it, and an item filed twice in the same list gives 2.
        int n = 0;
        for (const Ref<G_PathArea>& area : registry->AllAreas) {
            for (const auto* list :
                 {&area->WeaponItems, &area->CureItems, &area->ArmorItems, &area->BullteItems, &area->BombItems}) {
                n += static_cast<int>(std::count(list->begin(), list->end(), item));
            }
        }
        return n;
    }
};

TEST_F(MapDataMgrTest, GathersTheSceneOnceAndAnswersInstanceWithIt) {
    EXPECT_EQ(registry->AllAreas.size(), 6u);
    // The tests of overlapping areas rest on this order: A must come before B for A to win the
    // points they share.
    EXPECT_EQ(registry->AllAreas.front(), Area("AreaA"));
    EXPECT_EQ(registry->AllBuildings.size(), 1u);
    EXPECT_EQ(registry->AllForestAreas.size(), 1u);
    EXPECT_EQ(G_AI_MapDataMgr::Instance(), registry);
}

TEST_F(MapDataMgrTest, CheckAreaTakesTheFirstAreaInSceneOrderStrictlyInsideItsRadius) {
    const struct {
        Vector3 point;
        const char* area;  // none when empty
    } cases[] = {
        {{-52, 0, -60}, "AreaA"},         // inside A and B: the first in scene order
        {{-40, 0, -60}, "AreaB"},         // exactly on A's edge, inside B
        {{-80, 0, -60}, ""},              // exactly on A's edge, far from B
        {{-79.9f, 0, -60}, "AreaA"},      // just inside A
        {{0, 0, 100}, ""},                // outside every area
        {{20, 0, -20 + 24.9f}, "AreaE"},  // just inside E
    };
    for (const auto& c : cases) {
        const Ref<G_PathArea> found = registry->CheckArea(c.point);
        if (*c.area) {
            // The point is printed on failure because the rows share this one check, and the
            // area's name alone wouldn't tell which row failed.
            EXPECT_EQ(found, Area(c.area)) << c.point.x << ", " << c.point.z;
        } else {
            EXPECT_FALSE(found) << c.point.x << ", " << c.point.z;
        }
    }
}

TEST_F(MapDataMgrTest, ABuildingInsideTwoAreasBelongsToTheFirst) {
    const Ref<G_buildingCtrl> hut = registry->AllBuildings.front();
    EXPECT_TRUE(Holds(Area("AreaA")->RelateBuildings, hut));
    EXPECT_FALSE(Holds(Area("AreaB")->RelateBuildings, hut));
}

TEST_F(MapDataMgrTest, AreasThatJustTouchAreLinkedButAreNoNeighbourToWalkTo) {
    const Ref<G_PathArea> c = Area("AreaC");
    const Ref<G_PathArea> d = Area("AreaD");
    // Touching is enough for a link, but the last check of this test shows that it isn't enough to
    // be drawn as a neighbour.
    EXPECT_TRUE(Holds(c->RelateArea, d));
    EXPECT_TRUE(Holds(d->RelateArea, c));
    EXPECT_FALSE(Holds(c->RelateArea, Area("AreaE")));
    // Linked both ways, each pair once.
    EXPECT_EQ(std::count(Area("AreaA")->RelateArea.begin(), Area("AreaA")->RelateArea.end(), Area("AreaB")), 1);
    // Asked twenty times because the answer is a draw: a single call could miss a D that is
    // wrongly among the candidates. With no candidate left, the area itself comes back.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(registry->GetNearArea(c), c);
}

TEST_F(MapDataMgrTest, GetNearAreaDrawsAWholeNeighbourInsideTheCircleOrFallsBack) {
    const Ref<G_PathArea> e = Area("AreaE");
    const Ref<G_PathArea> f = Area("AreaF");
    G_PoisonFogCtrl& fog = Fog();
    fog.FogCenter = Vector3(0);
    // Wide enough to hold F whole, whose far edge lies about 88.2 from the centre, so the draws
    // below aren't limited by the fog.
    fog.CurrentRadius = 150;
    // A set folds repeated draws into one entry. Comparing it with F alone shows that all twenty
    // draws gave F and that E itself was not among them.
    std::set<G_PathArea*> drawn;
    for (int i = 0; i < 20; ++i) drawn.insert(registry->GetNearArea(e).Get());
    EXPECT_EQ(drawn, std::set<G_PathArea*>{f.Get()});
    // F's far edge lies 63.2 + 25 from the centre: a circle of exactly that or less doesn't hold it whole.
    const float farEdge = Distance(Vector3(0), f->Owner().Position()) + f->CheckRadius;
    fog.CurrentRadius = farEdge;
    EXPECT_EQ(registry->GetNearArea(e), e);
    fog.CurrentRadius = farEdge + 0.01f;
    EXPECT_EQ(registry->GetNearArea(e), f);
    // An empty area gives an empty answer, not a fallback.
    EXPECT_FALSE(registry->GetNearArea({}));
}

TEST_F(MapDataMgrTest, WithoutFogEveryNeighbourCountsAsInsideTheCircle) {
    G_PoisonFogCtrl& fog = Fog();
    fog.CurrentRadius = 1;
    // A circle of radius 1 can't hold F, so E falls back to itself. This shows that the different
    // answer at the end comes from the missing fog and not from the layout.
    EXPECT_EQ(registry->GetNearArea(Area("AreaE")), Area("AreaE"));
    // The local name is a plain reference into the destroyed object, so it must not be used from
    // here on.
    fog.Owner().Destroy();
    Step();
    EXPECT_EQ(registry->GetNearArea(Area("AreaE")), Area("AreaF"));
}

TEST_F(MapDataMgrTest, ItemsAreFiledByKindIntoTheFirstAreaWithinTenOfItsRadius) {
    const Ref<G_PathArea> e = Area("AreaE");
    const struct {
        ItemType type;
        int id;
        // A pointer to a member: each row names the area's list its kind belongs in, and one loop
        // can check all five through it.
        std::vector<Ref<B_Item>> G_PathArea::*list;
    } kinds[] = {
        {ItemType::weapon, 1000, &G_PathArea::WeaponItems}, {ItemType::bullet, 2000, &G_PathArea::BullteItems},
        {ItemType::bomb, 3000, &G_PathArea::BombItems},     {ItemType::armor, 4000, &G_PathArea::ArmorItems},
        {ItemType::blood, 5000, &G_PathArea::CureItems},
    };
    for (const auto& kind : kinds) {
        const Ref<B_Item> item = Drop(kind.type, kind.id, 10, {20, 0, -20});
        EXPECT_TRUE(Holds((*e).*kind.list, item)) << kind.id;
        // A total of 1 also rules out a second entry under another kind or in another area.
        EXPECT_EQ(ListsHolding(item), 1) << kind.id;
    }
    // Beyond E's radius but within 10 more, south of it: still E's (F lies farther).
    const Ref<B_Item> outside = Drop(ItemType::weapon, 1000, 1, {20, 0, -20 - 25 - 9});
    EXPECT_TRUE(Holds(e->WeaponItems, outside));
    // Between A and B, the first area wins.
    const Ref<B_Item> shared = Drop(ItemType::weapon, 1000, 1, {-52, 0, -50});
    EXPECT_TRUE(Holds(Area("AreaA")->WeaponItems, shared));
    // B must not list it as well, or bots could be sent to the same item through two areas.
    EXPECT_EQ(ListsHolding(shared), 1);
}

TEST_F(MapDataMgrTest, AnItemOffTheMeshOrFarFromEveryAreaIsKnownToNone) {
    // Walkable, but more than 10 beyond every area.
    const Ref<B_Item> far = Drop(ItemType::weapon, 1000, 1, {-100, 0, 100});
    // Without an item the count below would be 0 for the wrong reason.
    ASSERT_TRUE(far);
    EXPECT_EQ(ListsHolding(far), 0);
    // In the middle of the tall block: the mesh ends more than 2.5 away.
    const Ref<B_Item> inside = Drop(ItemType::weapon, 1000, 1, {80, 0, 80});
    ASSERT_TRUE(inside);
    EXPECT_EQ(ListsHolding(inside), 0);
}

TEST_F(MapDataMgrTest, ForestsCountStrictlyInsideTheirRadius) {
    EXPECT_TRUE(registry->CheckInForest({-60, 0, 40}));
    // 9.9 from the middle at z 40 still counts; the next point is 10 away and doesn't, so the edge
    // itself lies outside.
    EXPECT_TRUE(registry->CheckInForest({-60, 0, 49.9f}));
    EXPECT_FALSE(registry->CheckInForest({-60, 0, 50}));
    EXPECT_FALSE(registry->CheckInForest({0, 0, 0}));
}

TEST_F(MapDataMgrTest, SeededItemsAreHiddenOnlyInAreasThatHideTheirContents) {
    // Set before the items are seeded, so the flag already holds when they are put down.
    Area("AreaE")->AutoHide = true;
    level->Item()->Net_InitSceneItem({{0, ItemType::weapon, 1000, 1, {20, 0, -20}},
                                      {1, ItemType::bullet, 2000, 30, {-60, 0, -60}},
                                      {2, ItemType::weapon, 1000, 1, {-100, 0, 100}}});
    Step(2);
    const std::vector<Ref<B_Item>> lying = level->Item()->GetLevelItemLandAll();
    // The checks below go by position in this list, so they need all three items, in the order
    // they were seeded.
    ASSERT_EQ(lying.size(), 3u);
    EXPECT_FALSE(lying[0]->tray->isShow);  // in E, which hides its contents
    EXPECT_TRUE(lying[1]->tray->isShow);   // in A, which never shows them again
    EXPECT_TRUE(lying[2]->tray->isShow);   // in no area
}

TEST_F(MapDataMgrTest, TheAreasReachFurtherWhileTheLocalPlayerIsHighInTheAir) {
    AsBattle();
    // A bot in the plane changes nothing.
    ASSERT_EQ(Place(NetIdentity::ai, {0, 0, 0})->State, CharState::plane);
    Step();
    EXPECT_EQ(registry->InAirAreaCheckAdd, 0);
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, {0, 0, 0});
    Step();
    ASSERT_EQ(owner->State, CharState::plane);
    EXPECT_EQ(registry->InAirAreaCheckAdd, G_AI_MapDataMgr::kInAirAreaCheckAdd);
    owner->State_ToJump();
    Step();
    // Taken one step after the jump, as the full height that the fractions below refer to.
    const float high = owner->Owner().Position().y;
    ASSERT_TRUE(StepUntil([&] { return registry->InAirAreaCheckAdd == 0; }, 30));
    // Back to the ground's reach for the last fifth of the fall.
    EXPECT_EQ(owner->State, CharState::jump);
    // From a height of 100 the switch must come between 15 and 20.5. The half unit on top allows
    // for the distance between steps, and the lower bound rules out a switch that waits for the
    // landing.
    EXPECT_LE(owner->Owner().Position().y, 0.2f * high + 0.5f);
    EXPECT_GT(owner->Owner().Position().y, 0.15f * high);
}

TEST_F(MapDataMgrTest, CreaturesNearAPointAreCountedAndCalledUnlessTheyOnlyRun) {
    using Brain = G_AI_CharacterCtrl;
    std::vector<Ref<G_CharacterState>> creatures;
    for (float x : {10.0f, 14.0f, 30.0f}) creatures.push_back(Place(NetIdentity::boss, {x, 0, -20}, 1001, false));
    Step();
    EXPECT_EQ(registry->AllWildCharacterState.size(), 3u);
    // The creature at x 14 is exactly 4 away and isn't counted; the one standing on the point is.
    // At 4.01 both are.
    EXPECT_EQ(registry->GetWildLifeNesrby({10, 0, -20}, 4), 1);
    EXPECT_EQ(registry->GetWildLifeNesrby({10, 0, -20}, 4.01f), 2);
    const Ref<G_CharacterState> target = Place(NetIdentity::ai, {0, 0, -20}, 0, false);
    // Emptied and filled by hand, so the call reaches exactly these three brains, whatever the
    // registry had gathered by itself.
    registry->AllWildLifeCtrl.clear();
    for (const Ref<G_CharacterState>& creature : creatures) {
        BrainOf(creature).CallMember = true;
        registry->AllWildLifeCtrl.push_back(creature->mAICtrl);
    }
    BrainOf(creatures[1]).W_AttBehave = Brain::WildLifeAttBehave::OnlyRunawayInArea;
    // The first creature is 0 away and answers. The second is only 4 away, so nothing but its
    // behaviour keeps it out; the third is beyond the reach of 10.
    registry->CallForMember_Wildlife({10, 0, -20}, 10, target);
    EXPECT_EQ(BrainOf(creatures[0]).TargetPlayer, target);
    EXPECT_EQ(BrainOf(creatures[0]).ActionCode, Brain::ActionState::HuntTarPlayer);
    EXPECT_NE(BrainOf(creatures[1]).TargetPlayer, target);
    EXPECT_NE(BrainOf(creatures[2]).TargetPlayer, target);  // 20 away
    // One that may not be called, or hunts already, keeps its target.
    const Ref<G_CharacterState> other = Place(NetIdentity::ai, {5, 0, -10}, 0, false);
    // Made a hunter again, so that only the cleared flag on the next line can hold it back from
    // the second call.
    BrainOf(creatures[1]).W_AttBehave = Brain::WildLifeAttBehave::HuntToDead;
    BrainOf(creatures[1]).CallMember = false;
    registry->CallForMember_Wildlife({10, 0, -20}, 10, other);
    EXPECT_EQ(BrainOf(creatures[0]).TargetPlayer, target);
    EXPECT_NE(BrainOf(creatures[1]).TargetPlayer, other);
}

}  // namespace
