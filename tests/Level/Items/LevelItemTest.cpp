// The item registry: level ids from seeding and drops, replacing what lies while carried items stay, and what it
// does with kinds and ids that make no item.

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Items/ItemTest.h"

namespace {

using namespace TAVO_Data;

// The server's lists name items by id alone, so the thousands of the id settle the kind: the tests
// expect 1001 to lie as a weapon and 4000 as armor.
constexpr int kRifle = 1001;
constexpr int kRifleRounds = 2001;
constexpr int kGrenade = 3000;
constexpr int kVest = 4000;
constexpr int kBandage = 5000;
// Has to cover every seed a local battle can draw, or a good layout could find no match below.
constexpr int kSeeds = 100;

class LevelItemTest : public ItemTest {
protected:
    // Loading here puts the tables in place before each test body runs. The fixture at the end of
    // these tests leaves this out to see the registry wait.
    LevelItemTest() { LoadTables(); }

    // Gives the ids in the registry's own order and of lying items only, so a carried item with -1
    // doesn't show up in it.
    std::vector<int> LevelIds() {
        std::vector<int> ids;
        for (const Ref<B_Item>& item : Registry().GetLevelItemLandAll()) ids.push_back(item->levelId);
        return ids;
    }
};

TEST_F(LevelItemTest, ALocalBattleIsSeededFromTheScatterAndDropsCountOnFromIt) {
    Registry().Init();
    // Init only starts the seeding, which is filled in over later frames, so the test steps until
    // something is listed.
    ASSERT_TRUE(StepUntil([&] { return !Registry().list_levelItem.empty(); }));
    const std::vector<Ref<B_Item>> lying = Registry().GetLevelItemLandAll();
    ASSERT_FALSE(lying.empty());

    // The layout is the scatter of one of the hundred seeds, with its running numbers as level ids.
    int matches = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        const std::vector<Data_Asset::SceneItemOut> scatter = Data_Asset::Instance().GetSceneItemResult(seed);
        // Besides saving time, the equal sizes make it valid to index both lists with the same i
        // below.
        if (scatter.size() != lying.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scatter.size() && same; ++i) {
            same = lying[i]->levelId == scatter[i].id && lying[i]->ItemId() == scatter[i].itemId &&
                   lying[i]->type == scatter[i].type && lying[i]->tray->Owner().Position() == scatter[i].pos;
        }
        // Adds 1 for a full match. Two seeds may give the same scatter, so the test asks for at
        // least one match, not exactly one.
        matches += same;
    }
    EXPECT_GE(matches, 1);
    const int count = static_cast<int>(lying.size());
    // Ids run from 0 without gaps, so the count of items is also the next free id: with 40 items
    // the last is 39 and a drop gets 40.
    for (int i = 0; i < count; ++i) EXPECT_EQ(lying[i]->levelId, i);
    EXPECT_EQ(Registry().levelIdNow, count);

    const Ref<B_Item> drop = Registry().DropSceneItem(ItemType::weapon, kRifle, {4, 3, 7}, 1);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->levelId, count);
    EXPECT_EQ(drop->state, B_Item::State::active);
    // The drop was asked for at height 3 but its tray lies on the ground, with x and z kept.
    EXPECT_EQ(drop->tray->Owner().Position(), Vector3(4, 0, 7));
    EXPECT_EQ(Registry().GetLevelIdNow(), count + 1);
    EXPECT_EQ(Registry().GetLevelItemById(count), drop);
}

TEST_F(LevelItemTest, ANetworkMatchWaitsForTheServersList) {
    Data_Game::Instance().IsNet = true;
    Registry().Init();
    // Half a second gives a wrongly started seeding time to show itself.
    StepSeconds(0.5f);
    EXPECT_TRUE(Registry().list_levelItem.empty());
}

TEST_F(LevelItemTest, TheServersListReplacesWhatLiesAndLeavesWhatIsCarried) {
    // An item made for a hand takes -1 as its level id, which keeps it out of the numbering of
    // what lies.
    const Ref<B_Item> carried = Registry().CreateLevelItem(ItemType::weapon, -1, kRifle, 1);
    carried->ToHand(nullptr);
    Registry().Net_InitSceneItem(ServerList({kRifle, kRifleRounds, kGrenade}));
    Step();
    // Holding these references lets the test read the state of the old items after the second list
    // has pushed them out.
    const std::vector<Ref<B_Item>> first = Registry().GetLevelItemLandAll();
    ASSERT_EQ(first.size(), 3u);

    Registry().Net_InitSceneItem(ServerList({kVest, kBandage}));
    Step();
    for (const Ref<B_Item>& old : first) {
        EXPECT_EQ(old->state, B_Item::State::destory);
        EXPECT_EQ(old->levelId, -1);
    }
    // The three old items held 0, 1 and 2. The new list counts from 0 again, so two items take 0
    // and 1 and the next free id is 2.
    EXPECT_EQ(LevelIds(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Registry().GetLevelItemLandByType(ItemType::armor).size(), 1u);
    // The carried rifle is a weapon too, but it isn't lying, so it doesn't count here.
    EXPECT_EQ(Registry().GetLevelItemLandByType(ItemType::weapon).size(), 0u);
    EXPECT_EQ(carried->state, B_Item::State::hand);
    EXPECT_EQ(Registry().levelIdNow, 2);
    // A lookup by id finds the live item, not a gone one that once carried the id.
    EXPECT_EQ(Registry().GetLevelItemById(0)->ItemId(), kVest);
}

TEST_F(LevelItemTest, TheLatestServerListWins) {
    Registry().Net_InitSceneItem(ServerList({kRifle}));
    // No frame runs between the two calls, so the first list is still pending. It must be dropped,
    // not added: two items lie afterwards, not three.
    Registry().Net_InitSceneItem(ServerList({kVest, kBandage}));
    StepSeconds(0.2f);
    ASSERT_EQ(Registry().GetLevelItemLandAll().size(), 2u);
    EXPECT_EQ(Registry().GetLevelItemLandAll()[0]->ItemId(), kVest);
}

TEST_F(LevelItemTest, CountsGoWhereTheirKindKeepsThem) {
    // The last argument is one plain count, and each kind stores it in a field of its own: rounds
    // in num, armor in amount, healing in hp.
    const Ref<B_Item> rounds = Registry().CreateLevelItem(ItemType::bullet, 0, kRifleRounds, 45);
    const Ref<B_Item> vest = Registry().CreateLevelItem(ItemType::armor, 1, kVest, 200);
    const Ref<B_Item> bandage = Registry().CreateLevelItem(ItemType::blood, 2, kBandage, 100);
    EXPECT_EQ(rounds.As<G_Item_Bullet>()->num, 45);
    EXPECT_EQ(vest.As<G_Item_Armor>()->amount, 200);
    EXPECT_EQ(bandage.As<G_Item_Blood>()->hp, 100);
    EXPECT_EQ(rounds.As<G_Item_Bullet>()->bullet.item.id, kRifleRounds);
    // Creating an item doesn't lay it down: it stays in wait until it is made active or taken in
    // hand.
    EXPECT_EQ(rounds->state, B_Item::State::wait);

    const Ref<B_Item> rifle = Registry().CreateLevelItem(ItemType::weapon, 12, kRifle, 1);
    // Names are built from kind, item id and level id, so 1001 with level id 12 reads
    // weapon_1001(12), and its tray carries the same 12.
    EXPECT_EQ(rifle->Owner().Name(), "weapon_1001(12)");
    EXPECT_EQ(rifle->tray->Owner().Name(), "item_tray(12)");
    EXPECT_EQ(rifle->levelItem.Get(), &Registry());
}

TEST_F(LevelItemTest, AKindWithoutATableMakesNoItem) {
    for (const ItemType type : {ItemType::coin, ItemType::item, ItemType::Count}) {
        EXPECT_FALSE(Registry().CreateLevelItem(type, 5, 10, 1)) << EnumName(type);
    }
    Step();
    EXPECT_TRUE(Registry().list_levelItem.empty());
    // No half-made object may stay behind under the registry either.
    EXPECT_EQ(Registry().Owner().ChildCount(), 0);

    // Server entries in the coin range or at 6000 and above are skipped; the rest still lie.
    Registry().Net_InitSceneItem(ServerList({500, kRifle, 6001}));
    Step();
    EXPECT_EQ(Registry().GetLevelItemLandAll().size(), 1u);
}

TEST_F(LevelItemTest, AnIdMissingFromItsTableIsGoneFromTheStart) {
    // The kind is known but 1500 has no row. Unlike an unknown kind this still returns an item,
    // one that is already gone and has no tray.
    const Ref<B_Item> missing = Registry().CreateLevelItem(ItemType::weapon, 7, 1500, 1);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->state, B_Item::State::destory);
    EXPECT_EQ(missing->levelId, -1);
    EXPECT_FALSE(missing->tray);
    // Gone is final: neither laying the item down nor ending it a second time changes anything.
    missing->ToActive({1, 0, 1});
    EXPECT_EQ(missing->state, B_Item::State::destory);
    missing->ToDestory();
    EXPECT_EQ(missing->levelId, -1);
    // The gone item still has its place in the full list, which is why lying items have to be read
    // through GetLevelItemLandAll.
    EXPECT_EQ(Registry().list_levelItem.size(), 1u);
    EXPECT_TRUE(Registry().GetLevelItemLandAll().empty());
}

TEST_F(LevelItemTest, LookupsAndPicksOfAnUnknownIdDoNothing) {
    Registry().Net_DropSceneItem(3, kGrenade, 1, {1, 0, 1});
    EXPECT_FALSE(Registry().GetLevelItemById(99));
    Registry().Net_OtherPickSceneItem(99);
    EXPECT_EQ(Registry().GetLevelItemLandAll().size(), 1u);
    // A pick by another fighter takes the item off the ground and frees its id, so a lookup of 3
    // finds nothing afterwards.
    Registry().Net_OtherPickSceneItem(3);
    EXPECT_TRUE(Registry().GetLevelItemLandAll().empty());
    EXPECT_FALSE(Registry().GetLevelItemById(3));
    // Items made straight into a hand carry -1, which a pick by another fighter never takes away.
    const Ref<B_Item> knife = Registry().CreateLevelItem(ItemType::weapon, -1, 1999, 1);
    knife->ToHand(nullptr);
    Registry().Net_OtherPickSceneItem(-1);
    EXPECT_EQ(knife->state, B_Item::State::hand);
    // A drop whose id gives no item is skipped.
    Registry().Net_DropSceneItem(4, 6500, 1, {1, 0, 1});
    EXPECT_TRUE(Registry().GetLevelItemLandAll().empty());
}

TEST_F(LevelItemTest, ScatteredDropsLandAroundTheirPoint) {
    const Vector3 centre{10, 0, -4};
    Registry().Net_DropSceneItems({{20, kRifle, 1}, {21, kRifleRounds, 60}, {22, kVest, 20}}, centre);
    const std::vector<Ref<B_Item>> lying = Registry().GetLevelItemLandAll();
    ASSERT_EQ(lying.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Network drops keep the ids the server sent, here 20 to 22, and don't use the local
        // counter.
        EXPECT_EQ(lying[i]->levelId, 20 + i);
        const Vector3 at = lying[i]->tray->Owner().Position();
        // The scatter is bounded on each axis by itself, so the drops fall in a square of side 5,
        // not in a circle.
        EXPECT_LE(std::abs(at.x - centre.x), 2.5f);
        EXPECT_LE(std::abs(at.z - centre.z), 2.5f);
        EXPECT_EQ(at.y, 0);
    }
    EXPECT_NE(lying[0]->tray->Owner().Position(), lying[1]->tray->Owner().Position());
    Registry().Net_DropSceneItems({}, centre);
    EXPECT_EQ(Registry().list_levelItem.size(), 3u);
}

TEST_F(LevelItemTest, DropsAtAWallLandOnTheGroundBesideIt) {
    Scene::Load("navigation/Courtyard");  // a yard whose east wall stands from x 14.5 to 15.5
    Step();
    std::vector<NetSceneItem> drops;
    for (int i = 0; i < 12; ++i) drops.push_back({i, kRifleRounds, 10});
    // The middle of the wall. With up to 2.5 of scatter x can fall between 12.5 and 17.5, so a
    // good share of the twelve would end inside it if nothing moved them.
    const Vector3 inWall{15, 0, 0};
    Registry().Net_DropSceneItems(drops, inWall);
    const std::vector<Ref<B_Item>> lying = Registry().GetLevelItemLandAll();
    ASSERT_EQ(lying.size(), drops.size());
    for (const Ref<B_Item>& item : lying) {
        const Vector3 at = item->tray->Owner().Position();
        EXPECT_TRUE(at.x < 14.5f || at.x > 15.5f) << at.x << " " << at.z;
        // The small search radius makes this a test that the drop is on the mesh, not merely near
        // it. The result is read below, hence the assert.
        const auto ground = NavMesh::Sample(at, 0.1f);
        ASSERT_TRUE(ground) << at.x << " " << at.z;
        EXPECT_LT(Distance(ground->position, at), 0.05f);
        // 2.5 of scatter, plus 2 for the way a drop may be moved to reach the ground.
        EXPECT_LE(std::abs(at.z), 2.5f + 2);
    }
}

// Builds on ItemTest directly, so no tables are loaded until the test does it.
class LevelItemBeforeTablesTest : public ItemTest {};

TEST_F(LevelItemBeforeTablesTest, AListThatComesBeforeTheTablesWaitsForThem) {
    // The list must be kept, not lost: it is sent once, and both of its items have to lie after
    // the tables arrive.
    Registry().Net_InitSceneItem(ServerList({kRifle, kVest}));
    StepSeconds(0.3f);
    EXPECT_TRUE(Registry().list_levelItem.empty());
    EXPECT_FALSE(Registry().assetIsInit);
    LoadTables();
    Step(2);
    EXPECT_TRUE(Registry().assetIsInit);
    EXPECT_EQ(Registry().GetLevelItemLandAll().size(), 2u);
}

}  // namespace
