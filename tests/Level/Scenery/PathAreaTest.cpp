/*
 * Checks what a map area switches on and off around the local player, and which lying item it
 * gives as the nearest one to a bot. Each test places the player first, then moves that same
 * fighter with Stand or lets it come down from the plane. A move shows its effect once a frame has
 * run, so a Step comes before the states are read, while the item queries answer at once. The
 * distances are worked out from Town at the origin with radius 30, House at (10, 0, 10) and Tree
 * at (-12, 0, 0).
 */
#include "Engine/Core/Object.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/SceneryVillage.h"

namespace {

using TAVO_Data::ItemType;

constexpr int kWeaponId = 1000;
constexpr int kBulletId = 2000;
constexpr int kBombId = 3000;
constexpr int kArmorId = 4000;
constexpr int kBloodId = 5000;
constexpr float kJumpHeight = 60;

// An item without a tray reads as hidden. The item itself must not be null.
bool Shown(const Ref<B_Item>& item) {
    return item->tray && item->tray->isShow;
}

class PathAreaTest : public SceneryVillage {
protected:
    void SetUp() override { LaunchVillage(); }

    G_PathArea& Town() { return Area("Town"); }
    // Named throws for an unknown name, so a misspelt object fails the test and cannot pass for
    // one that is switched off.
    bool On(std::string_view name) { return Named(name).IsActive(); }
};

TEST_F(PathAreaTest, AnAreaCountsThePlayerAsNearUpToFifteenBeyondItsRadiusMeasuredFlat) {
    // 60 from the centre is beyond 30 + 15, so the area has not been near yet and the states below
    // are its starting ones.
    PlaceOwner({0, 0, -60});
    Stand({0, 0, -60});
    Step(2);
    EXPECT_FALSE(Town().InActive);
    EXPECT_FALSE(On("House"));
    EXPECT_FALSE(On("Tree"));
    EXPECT_FALSE(On("Flowers")) << "an area starts with everything off";

    struct Case {
        Vector3 at;
        bool near;
    };
    // Near and far alternate, so each case has to change the state left by the one before. The
    // last point is within 45 on each axis but about 45.11 from the centre, so the limit is a
    // circle and not a square.
    const Case cases[] = {
        {{45, 0, 0}, true}, {{45.05f, 0, 0}, false}, {{0, 0, -45}, true}, {{-31.9f, 0, -31.9f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        Stand(c.at);
        Step();
        EXPECT_EQ(Town().InActive, c.near);
        EXPECT_EQ(On("Flowers"), c.near) << "detail objects go with the area";
    }
    // Coming near switches the detail objects on and culls the rest in the same frame.
    Stand({45, 0, 0});
    Step();
    EXPECT_TRUE(On("House")) << "36 from (45, 0, 0): within its radius of 6 + 40";
    EXPECT_FALSE(On("Tree")) << "57 away";
}

TEST_F(PathAreaTest, OnTheGroundBuildingsShowWithinTheirRadiusPlusFortyAndTheRestWithinForty) {
    PlaceOwner({0, 0, 0});
    // Weapon and armor differ by 0.05 in z to bracket the limit for items: measured flat from the
    // centre they are 40 and about 40.04 away.
    const Ref<B_Item> weapon = Lying(ItemType::weapon, kWeaponId, {24, 0, 32});
    const Ref<B_Item> armor = Lying(ItemType::armor, kArmorId, {24, 0, 32.05f});
    const Ref<B_Item> bomb = Lying(ItemType::bomb, kBombId, {30, 0, -30});
    Town().WeaponItems = {weapon};
    Town().ArmorItems = {armor};
    Town().BombItems = {bomb};

    struct Case {
        const char* what;
        Vector3 at;
        const char* object;
        bool on;
    };
    // Each point stays within 45 of the area's centre, the farthest being (-30, 0, 30) at about
    // 42.4. The area therefore stays near, and the object's own distance decides.
    const Case cases[] = {
        {"a building at exactly 6 + 40", {10, 0, -36}, "House", true},
        {"a building just beyond", {10, 0, -36.05f}, "House", false},
        {"a see-through object at exactly 40", {-12, 0, -40}, "Tree", true},
        {"a see-through object just beyond", {-12, 0, -40.05f}, "Tree", false},
        {"flowers 49 away: detail objects are never culled", {-30, 0, 30}, "Flowers", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stand(c.at);
        Step();
        EXPECT_EQ(On(c.object), c.on);
    }

    // Items by their object, which lies 0.5 above the ground: (24, 0.5, 32) is exactly 40 from (0, 0.5, 0).
    Stand({0, 0.5f, 0});
    Step();
    EXPECT_TRUE(Shown(weapon));
    EXPECT_FALSE(Shown(armor));
    EXPECT_TRUE(Shown(bomb)) << "42 away, but a throwable is left alone";

    Stand({0, 0, -80});
    Step();
    EXPECT_FALSE(Town().InActive);
    EXPECT_FALSE(On("House"));
    EXPECT_FALSE(On("Flowers"));
    EXPECT_FALSE(Shown(weapon)) << "leaving switches everything off";
    EXPECT_TRUE(Shown(bomb)) << "but a throwable";
}

TEST_F(PathAreaTest, FromThePlaneTheReachGrowsByFiftyAndEverythingInReachIsOnUntilEightyPercentOfTheDescent) {
    // 90 is beyond the usual 45 but within 95, so the area can be near only through the added 50.
    // The weapon is about 112 away, far past the 40 that holds on the ground.
    const Ref<G_CharacterState> jumper = Jumper({90, kJumpHeight, 0});
    const Ref<B_Item> weapon = Lying(ItemType::weapon, kWeaponId, {-20, 0, -20});
    Town().WeaponItems = {weapon};
    ASSERT_TRUE(StepUntil([&] { return jumper->State == CharState::jump; }, 2));
    // One more frame gives the area a check with the jump already under way.
    Step();
    EXPECT_TRUE(level->CamRenderCtrl()->RenderPlayerOnMapView);
    EXPECT_EQ(G_AI_MapDataMgr::Instance()->InAirAreaCheckAdd, G_AI_MapDataMgr::kInAirAreaCheckAdd);
    EXPECT_TRUE(Town().InActive) << "90 away: within 30 + 15 + 50";
    EXPECT_TRUE(On("House"));
    EXPECT_TRUE(On("Tree"));
    EXPECT_TRUE(On("Flowers"));
    EXPECT_TRUE(Shown(weapon)) << "everything, far as it is";
    // The battle's items, once all are seeded, are hidden area by area; under the flying player they come back.
    const Ref<B_Item> seeded = Lying(ItemType::bullet, kBulletId, {-25, 0, 10});
    Town().BullteItems = {seeded};
    // With the item hidden here, it can read as shown below only if the area switches it on again
    // in the next frame.
    G_AI_MapDataMgr::Instance()->SetAllAreaItemActive(false);
    Step();
    EXPECT_TRUE(Shown(seeded));

    // From here the distance of 90 is compared with 45 in place of 95, so the area drops out
    // although the player has not landed yet.
    ASSERT_TRUE(StepUntil([&] { return jumper->mInput->LandingR >= 0.8f; }, 20));
    Step();
    EXPECT_EQ(G_AI_MapDataMgr::Instance()->InAirAreaCheckAdd, 0);
    EXPECT_TRUE(level->CamRenderCtrl()->RenderPlayerOnMapView) << "still in the air";
    EXPECT_FALSE(Town().InActive) << "the reach is back to 45";
    EXPECT_FALSE(On("House"));
    EXPECT_FALSE(Shown(weapon));

    ASSERT_TRUE(StepUntil([&] { return jumper->State == CharState::battle; }, 10));
    EXPECT_FALSE(level->CamRenderCtrl()->RenderPlayerOnMapView) << "landed";
}

TEST_F(PathAreaTest, AfterTheLandingTheAreaAroundThePlayerCullsByDistance) {
    // 40 is within 45 even without the added reach, so the area stays near through the whole
    // descent. What changes at the landing is the culling by each object's distance: House at
    // about 31.6 against 46 stays, Tree at 52 against 40 goes.
    const Ref<G_CharacterState> jumper = Jumper({40, kJumpHeight, 0});
    ASSERT_TRUE(StepUntil([&] { return jumper->State == CharState::jump; }, 2));
    Step();
    EXPECT_TRUE(On("Tree")) << "everything is on while the player flies over the area";
    ASSERT_TRUE(StepUntil([&] { return jumper->mInput->LandingR >= 0.8f; }, 20));
    Step();
    // Makes sure that the next check still happens in the air, since after the landing Tree is
    // culled.
    ASSERT_EQ(jumper->State, CharState::jump);
    EXPECT_TRUE(On("Tree")) << "still on for the last fifth: 40 away is within the reach of 45";
    ASSERT_TRUE(StepUntil([&] { return jumper->State == CharState::battle; }, 25));
    Step();
    EXPECT_TRUE(Town().InActive);
    EXPECT_TRUE(On("House")) << "32 away";
    EXPECT_FALSE(On("Tree")) << "52 away";
}

TEST_F(PathAreaTest, AnAreaWithoutAutoHideShowsAndHidesNothingButStillServesTheBots) {
    PlaceOwner({100, 0, -40});
    const Ref<B_Item> weapon = Lying(ItemType::weapon, kWeaponId, {100, 0, 5});
    G_PathArea& wild = Area("Wild");
    wild.WeaponItems = {weapon};
    // Hidden beforehand, so that an area that wrongly switched it on would be noticed when the
    // player stands only 5 away.
    weapon->SetModelShow(false);
    for (const Vector3& at : {Vector3(100, 0, 0), Vector3(100, 0, -40)}) {
        Stand(at);
        Step();
        EXPECT_FALSE(wild.InActive);
        EXPECT_FALSE(Shown(weapon));
    }
    // The query finds the item although its model is hidden, so being shown is no condition for a
    // bot's choice.
    EXPECT_EQ(wild.GetWeaponNearby({100, 0, 0}), weapon);
}

TEST_F(PathAreaTest, NearestItemQueriesDropWhatIsNoLongerLyingOrLiesInTheFogAndKeepTheEarlierOfEqualOnes) {
    PlaceOwner({0, 0, -25});
    const Ref<G_PoisonFogCtrl> fog = Object::Create("Fog")->AddComponent<G_PoisonFogCtrl>();
    fog->MapRadius = 20;
    // The level takes up the new fog within this frame, and the assert confirms it before a query
    // depends on it.
    Step();
    ASSERT_EQ(level->RelatePoisionFogCtrl, fog);

    // Pointers to members let one loop hold each item list and its query to the same rules.
    struct Kind {
        ItemType type;
        int id;
        std::vector<Ref<B_Item>> G_PathArea::*list;
        Ref<B_Item> (G_PathArea::*query)(Vector3);
    };
    const Kind kinds[] = {
        {ItemType::weapon, kWeaponId, &G_PathArea::WeaponItems, &G_PathArea::GetWeaponNearby},
        {ItemType::blood, kBloodId, &G_PathArea::CureItems, &G_PathArea::GetCureNearby},
        {ItemType::bullet, kBulletId, &G_PathArea::BullteItems, &G_PathArea::GetBulletNearby},
        {ItemType::armor, kArmorId, &G_PathArea::ArmorItems, &G_PathArea::GetArmorNearby},
        {ItemType::bomb, kBombId, &G_PathArea::BombItems, &G_PathArea::GetBombNearby},
    };
    const Vector3 query{15, 0, 0};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(EnumName(kind.type));
        // From the query point `picked` is 1 away, `inFog` 2, and `west` and `north` 3 each, so
        // the first two would win if they were not dropped. `north` is about 15.3 from the fog's
        // centre, 0.76 of its radius, and still counts as outside.
        const Ref<B_Item> picked = Lying(kind.type, kind.id, {14, 0, 0});
        picked->ToHand(owner);
        const Ref<B_Item> inFog = Lying(kind.type, kind.id, {17, 0, 0});  // 0.85 of the fog's radius
        const Ref<B_Item> west = Lying(kind.type, kind.id, {12, 0, 0});
        const Ref<B_Item> north = Lying(kind.type, kind.id, {15, 0, 3});  // as far from the query as `west`
        std::vector<Ref<B_Item>>& list = Town().*kind.list;

        list = {picked, inFog, north, west, north};
        EXPECT_EQ((Town().*kind.query)(query), north) << "the earlier of two as near";
        EXPECT_EQ(list, (std::vector<Ref<B_Item>>{north, west, north})) << "dropped for good; a twice-laid one stays";
        // The swapped order turns the answer round, so a tie goes by the place in the list and not
        // by the position on the map.
        list = {west, north};
        EXPECT_EQ((Town().*kind.query)(query), west);

        list = {picked, picked};
        EXPECT_FALSE((Town().*kind.query)(query)) << "nothing left lying";
        EXPECT_TRUE(list.empty());
    }

    // In a scene without fog nothing lies in it.
    fog->Owner().Destroy();
    Step();
    // This is twice the former fog radius from the centre, so it would have been dropped while the
    // fog was there.
    const Ref<B_Item> far = Lying(ItemType::weapon, kWeaponId, {40, 0, 0});
    Town().WeaponItems = {far};
    EXPECT_EQ(Town().GetWeaponNearby({0, 0, 0}), far);
}

}  // namespace
