/*
 * Feeds small JSON tables to the data singletons and checks what their lookups answer for hits,
 * misses, duplicates and random draws. Rows written in a test go through Table into Data_Asset,
 * and the lookups then read that same instance; the loader tests fill it from files instead.
 * Because the instance is shared, an expectation about an empty table holds as long as nothing has
 * filled that table before. Expected errors are looked up in the log by their text, so rewording a
 * message breaks the test that names it.
 */
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Data/Tables/Data_Load.h"
#include "Data/Tables/Data_Ser.h"
#include "Engine/Core/ContentNode.h"
#include "support/EngineTest.h"

#include <set>

namespace {

using namespace TAVO_Data;

// Keeps a reference to the singleton rather than a table of its own, so what Table or a loader
// puts in is what the lookups see.
class TablesTest : public EngineTest {
protected:
    Data_Asset& data = Data_Asset::Instance();

    // Takes bare rows separated by commas and adds the wrapper that the table files have too:
    // {"id": 5} becomes {"target": [{"id": 5}]}.
    void Table(JsonType type, const std::string& rows) { data.Init(type, R"({"target": [)" + rows + "]}"); }
};

TEST_F(TablesTest, ItemIdsGiveTheirKind) {
    // Several pairs sit on the edges between kinds, which lie at multiples of 1000: 999 is still
    // coin, 1000 is already weapon. An id below 0 has no kind and gives Count.
    const std::pair<int, ItemType> cases[] = {
        {-1, ItemType::Count},    {0, ItemType::coin},      {999, ItemType::coin},  {1000, ItemType::weapon},
        {1999, ItemType::weapon}, {2000, ItemType::bullet}, {3500, ItemType::bomb}, {4000, ItemType::armor},
        {5999, ItemType::blood},  {6000, ItemType::item}};
    for (const auto& [id, type] : cases) EXPECT_EQ(Data_Asset::GetItemTypeByID(id), type) << id;
}

TEST_F(TablesTest, ItemTablesTakeTheLastMatchAndOthersTheFirst) {
    // Each table holds one id twice with different values, so the answer shows which row won.
    // Sharing one search between the two lookups would break one of these expectations.
    Table(JsonType::weapon, R"({"item": {"id": 1001}, "range": 5}, {"item": {"id": 1001}, "range": 9})");
    Table(JsonType::charHome, R"({"id": 3, "icon": "first"}, {"id": 3, "icon": "second"})");
    EXPECT_EQ(data.GetWeaponById(1001).range, 9);
    EXPECT_EQ(data.GetCharHomeById(3).icon, "first");
}

TEST_F(TablesTest, MissesGiveTheirFallbackAndTheirErrorLine) {
    Table(JsonType::chart, R"({"id": 0, "model": "A"}, {"id": 1, "model": "B"})");
    Table(JsonType::task, R"({"id": 5})");
    Table(JsonType::level_lifeBuy, R"({"id": 1, "price": 3})");
    Table(JsonType::weapon, R"({"item": {"id": 1001}})");

    // An unknown character id answers with row 0 and still logs an error, while a missing task
    // gives a record with id -1. Looking for -1 therefore doesn't reveal a character miss.
    EXPECT_EQ(data.GetCharById(-1).model, "A");
    EXPECT_TRUE(log.Contains("角色数据 [ID -1] 不存在"));
    EXPECT_EQ(data.GetTaskById(77).id, -1);
    EXPECT_TRUE(log.Contains("任务数据 [ID 77] 不存在"));
    // The misses above have already logged errors. They must go first, or the check that a
    // LifeBuy_GetById miss stays silent would fail.
    log.Clear();
    EXPECT_EQ(data.LifeBuy_GetById(9).id, -1);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(data.GetWeaponById(1002).item.id, -1);
    EXPECT_TRUE(log.Contains("枪械数据 [ID 1002] 不存在"));
    // With one row in the table, index 1 is the first past its end. Index 2 does the same to the
    // two characters below, where row 0 steps in again.
    EXPECT_EQ(data.GetWeaponByIndex(1).item.id, -1);
    EXPECT_TRUE(log.Contains("枪械数据 [索引 1] 不存在"));
    EXPECT_EQ(data.GetCharByIndex(2).model, "A");
    EXPECT_TRUE(log.Contains("角色数据 [索引 2] 不存在"));
    // An empty table or a negative index has no row to fall back on.
    EXPECT_EQ(data.GetBossById(1001).id, -1);
    EXPECT_TRUE(log.Contains("BOSS数据 [ID 1001] 不存在"));
    EXPECT_EQ(data.GetCharByIndex(-1).id, -1);
    EXPECT_EQ(data.GetItemByTypeAndId(ItemType::coin, 5).id, -1);
}

TEST_F(TablesTest, AWeaponsAmmunitionFollowsItsKindAndAKnifeTakesTheFirstRow) {
    // The weapon's type is matched with the bullet row's weapon number: type 1 finds 2003. Type 10
    // has no such row and still gets the first one, 2000, whereas type 4 has none either and gives
    // id -1 with an error.
    Table(JsonType::weapon, R"({"item": {"id": 1999}, "type": 10}, {"item": {"id": 1003}, "type": 1},
                              {"item": {"id": 1004}, "type": 4})");
    Table(JsonType::bullet, R"({"item": {"id": 2000}, "weapon": 0}, {"item": {"id": 2003}, "weapon": 1})");
    EXPECT_EQ(data.GetWeaponCanUseBullet(1999).item.id, 2000);
    EXPECT_EQ(data.GetWeaponCanUseBullet(1003).item.id, 2003);
    EXPECT_EQ(data.GetWeaponCanUseBullet(1004).item.id, -1);
    EXPECT_TRUE(log.Contains("枪械数据 [ID 1004] 可使用的子弹 为空"));
}

TEST_F(TablesTest, TextsTakeTheLastRecordOfAGroupAndGiveEmptyTextsForMisses) {
    Data_Lang& lang = Data_Lang::Instance();
    // Two records share the group "task". The later one replaces the earlier as a whole instead of
    // being merged with it, so "old" can't be found any more.
    lang.Init(R"({"target": [
        {"group": "task", "info": [{"name": "old", "cn": "旧", "en": "old"}]},
        {"group": "task", "info": [{"name": "win", "cn": "胜利", "en": "Win"}, {"name": "b", "cn": "乙", "en": "B"}]}
    ]})");
    EXPECT_EQ(lang.GetLangOne(LangGroup::task, "win"), "胜利");
    EXPECT_EQ(lang.GetLangOneWithType(LangGroup::task, "win", LangType::en), "Win");
    EXPECT_EQ(lang.GetLangOne(LangGroup::task, "old"), "");
    EXPECT_EQ(lang.GetLangOne(LangGroup::skill, "win"), "");
    // The list has one text per requested name, in the order asked. A miss keeps its place as an
    // empty text, so positions still line up with the names.
    EXPECT_EQ(lang.GetLangList(LangGroup::task, {"missing", "b"}), (std::vector<std::string>{"", "乙"}));
}

TEST_F(TablesTest, TheBatchDispatchesByNameSkipsBrokenTablesAndBecomesReadyAfterItsCallback) {
    WriteContent("labels/JSON/armor.json", R"({"target": [{"item": {"id": 4001}, "amount": 50}]})");
    WriteContent("labels/JSON/Blood.json", R"({"target": [{"item": {"id": 5900}}]})");  // wrong case
    WriteContent("labels/JSON/bomb.json", R"({"target": [{"item": {"id": 3000}}, ]})");
    WriteContent("labels/JSON/level_killReward.json", R"({"target": []})");
    Data_Load load;
    std::vector<std::pair<DataLoadState, bool>> calls;
    // The callback notes isInit at the moment it runs, which is how the order of the two events
    // can be checked afterwards. Unowned wraps a lambda that refers to locals, so these must live
    // until the Step below has delivered the result.
    load.Init(Callback<DataLoadState>::Unowned([&](DataLoadState state) { calls.emplace_back(state, data.isInit); }));
    EXPECT_TRUE(calls.empty());
    Step();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, DataLoadState::ok);
    // The flag is still false inside the callback and true once the Step is over. Code called from
    // there can't rely on isInit yet.
    EXPECT_FALSE(calls[0].second);
    EXPECT_TRUE(data.isInit);
    EXPECT_EQ(data.GetArmorById(4001).amount, 50);
    // The game's own healing table may load beside it; the wrong-case one never does.
    for (const BloodInfo& row : data.list_blood) EXPECT_NE(row.item.id, 5900);
    EXPECT_TRUE(data.list_bomb.empty());
    EXPECT_EQ(log.Count("数据json读取失败: "), 3);

    Data_Load again;
    // With the tables ready, a second loader answers inside Init, without a Step, and reports
    // isReady instead of ok. The true stored here is a constant and says nothing about the flag.
    again.Init(Callback<DataLoadState>::Unowned([&](DataLoadState state) { calls.emplace_back(state, true); }));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].first, DataLoadState::isReady);
}

TEST_F(TablesTest, AProgramWithoutAssetsReadsTheTablesFromAFolder) {
    TempFolder tables;
    tables.Write("weapon.json", R"({"target": [{"item": {"id": 1001}, "range": 12}]})");
    tables.Write("lang.json", R"({"target": [{"group": "ui", "info": [{"name": "go", "cn": "出发", "en": "Go"}]}]})");
    // Unlike the batch above, this call has the tables and the texts in place when it returns, so
    // no Step follows.
    Data_Load_Server::Init(tables.Path());
    EXPECT_TRUE(data.isInit);
    EXPECT_EQ(data.GetWeaponById(1001).range, 12);
    EXPECT_EQ(Data_Lang::Instance().GetLangOne(LangGroup::ui, "go"), "出发");
    EXPECT_EQ(log.Count("数据json读取失败: "), 13);  // the tables that aren't there
}

TEST_F(TablesTest, AMapTravelsAsTwoListsAndComesBackFromTheirCommonLength) {
    using Carrier = Data_Ser<int, std::string>;
    // Four keys meet two values, so the pairs 3-c and 1-a are read and the keys 2 and the second 1
    // are dropped. The map keeps the order of arrival: its first key is 3, not the smallest.
    const Carrier read =
        FieldSource{ContentNode::Parse(R"({"keys": [3, 1, 2, 1], "values": ["c", "a"]})", "map")}.As<Carrier>();
    const OrderedMap<int, std::string> map = read.ToMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, 3);
    EXPECT_EQ(*map.Find(1), "a");
    EXPECT_FALSE(map.contains(2));

    const Carrier written = Carrier::FromMap(map);
    EXPECT_EQ(written.keys, (std::vector<int>{3, 1}));
    EXPECT_EQ(written.values, (std::vector<std::string>{"c", "a"}));
}

TEST_F(TablesTest, TheScatterUsesEachItemAndPlaceOnceAndPutsExtrasBeside) {
    // The first row yields a weapon and its child, the second three items for five places, and the
    // third nothing, as it has no place: 2 + 3 + 0 = 5 results.
    Table(JsonType::scene_item, R"(
        {"type": 1, "item": [{"ItemID": 1001, "ItemNum": 1, "ChildID": 2001, "ChildCount": 30}],
         "pos": [{"x": 10, "y": 4}]},
        {"type": 5, "item": [{"ItemID": 5000, "ItemNum": 1}, {"ItemID": 5001, "ItemNum": 2}, {"ItemID": 5002, "ItemNum": 3}],
         "pos": [{"x": 1, "y": 1}, {"x": 2, "y": 2}, {"x": 3, "y": 3}, {"x": 4, "y": 4}, {"x": 5, "y": 5}]},
        {"type": 4, "item": [{"ItemID": 4001, "ItemNum": 1}], "pos": []})");
    const auto items = data.GetSceneItemResult(7);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], (Data_Asset::SceneItemOut{0, ItemType::weapon, 1001, 1, {10, 0, 4}}));
    // The child lands 2.5 beside its parent, at 10 + 2.5 = 12.5, and takes its amount from
    // ChildCount. A place's y becomes the z of the position.
    EXPECT_EQ(items[1], (Data_Asset::SceneItemOut{1, ItemType::bullet, 2001, 30, {12.5f, 0, 4}}));
    // Which healing item comes first is left to the draw, so sets are compared. Three different
    // item ids among three results also prove that none was used twice.
    std::set<int> ids, healing;
    for (size_t i = 2; i < items.size(); ++i) {
        ids.insert(items[i].id);
        healing.insert(items[i].itemId);
    }
    EXPECT_EQ(ids, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(healing, (std::set<int>{5000, 5001, 5002}));
    // The same argument must give the same scatter again, order included.
    EXPECT_EQ(data.GetSceneItemResult(7), items);
    EXPECT_EQ(items[0].ToString(), "ID:0 ItemType:weapon ItemID:1001 ItemNum:1 Pos:(10.0, 0.0, 4.0)");
}

TEST_F(TablesTest, BossDropsDrawTheirNumberAndUseUpStock) {
    Table(JsonType::weapon, R"({"item": {"id": 1005}, "type": 2})");
    Table(JsonType::bullet, R"({"item": {"id": 2000}, "weapon": 0}, {"item": {"id": 2002}, "weapon": 2})");
    // The upper end of dropNum is exclusive: 2 to 3 means two draws, 0 to 1 none, 3 to 4 three.
    // Boss 1001 has a stock of 1 for its two draws, so one weapon drops, followed by 30 of the
    // bullet that fits its type 2.
    Table(JsonType::boss,
          R"({"id": 1001, "dropNum": {"x": 2, "y": 3}, "drop": [{"id": 1005, "num": 30, "getNum": 1, "getProb": 5}]},
                            {"id": 1002, "dropNum": {"x": 0, "y": 1}, "drop": [{"id": 5000, "num": 1, "getNum": 9, "getProb": 1}]},
                            {"id": 1003, "dropNum": {"x": 3, "y": 4}, "drop": [{"id": 5000, "num": 2, "getNum": 9, "getProb": 0}]})");
    EXPECT_EQ(data.GetBossDropById(1001), (std::vector<Vector2Int>{{1005, 1}, {2002, 30}}));
    EXPECT_TRUE(data.GetBossDropById(1002).empty());
    EXPECT_EQ(data.GetBossDropById(1003).size(), 3u);  // a total weight of 0 takes the first entry
    EXPECT_TRUE(data.GetBossDropById(42).empty());
}

TEST_F(TablesTest, LifeOffersAreTwoDifferentLowOnesAndAHighOne) {
    Table(JsonType::level_lifeBuy, R"({"id": 1}, {"id": 2}, {"id": 3}, {"id": 100}, {"id": 101})");
    // The offers are random, so one round proves little. If the two low ones were drawn
    // independently from three ids, they would agree in a third of the rounds, and twenty rounds
    // would miss that with a chance of about 0.0003.
    for (int round = 0; round < 20; ++round) {
        const auto offers = data.LifeBuy_Result();
        ASSERT_EQ(offers.size(), 3u);
        EXPECT_LT(offers[0], 100);
        EXPECT_LT(offers[1], 100);
        EXPECT_NE(offers[0], offers[1]);
        EXPECT_GE(offers[2], 100);
    }
    EXPECT_EQ(data.LifeBuy_ResultInfo().size(), 3u);
}

TEST_F(TablesTest, RewardsForRankAndKills) {
    // Must come before the table is filled: without rows the reward is 0.
    EXPECT_EQ(data.LevelReward_Rank(1), 0);
    Table(JsonType::level_rankReward, R"({"min": 1, "max": 1, "coin": 100}, {"min": 2, "max": 5, "coin": 50},
                                        {"min": 6, "max": 30, "coin": 10})");
    Table(JsonType::level_killReward, R"({"min": {"x": 1, "y": 10}, "max": {"x": 11, "y": 110}})");
    // Rank 31 lies past the last row's max of 30 and still earns that row's 10 coins.
    const std::pair<int, int> ranks[] = {{1, 100}, {3, 50}, {31, 10}};
    for (const auto& [rank, coins] : ranks) EXPECT_EQ(data.LevelReward_Rank(rank), coins) << rank;
    // Coins grow evenly between the two points: 6 kills are halfway from 1 to 11, giving 10 + 0.5
    // * 100 = 60. Beyond 11 kills the reward stays at 110.
    const std::pair<int, int> kills[] = {{0, 0}, {1, 10}, {6, 60}, {11, 110}, {40, 110}};
    for (const auto& [count, coins] : kills) EXPECT_EQ(data.LevelReward_Kill(count), coins) << count;
}

}  // namespace
