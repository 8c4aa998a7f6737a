// The items of the real battle scene, read through the playtest's state answer and the registry itself.

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_LevelItem.h"
#include "playtest/GameTest.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using namespace TAVO_Data;

// Seeds 0 to 99 are tried, so a battle laid out from a seed outside that range would not be
// recognised.
constexpr int kSeeds = 100;
constexpr float kIslandHalfWidth = 300;

// The tests drive the battle by touch and read it back from the playtest's state answer, going to
// the registry for what they check on the item objects themselves.
class ItemBattleTest : public GameTest {
protected:
    // Each call parses a new snapshot. Values that are to be compared with one another should come
    // from a single call.
    Json State() const { return Json::parse(game->Answer("state")); }
    static Json Owner(const Json& state) {
        for (const Json& fighter : state["fighters"]) {
            if (fighter["identity"] == "owner") return fighter;
        }
        // A null answer lets the waiting loops below keep polling: asking a temporary null for its
        // "state" gives null, which is not "battle". On a const Json a missing key is not allowed,
        // so wait for the owner before reading its fields that way.
        return nullptr;
    }
    // Drops the height: x stays x, and the world's z becomes the vector's y.
    static Vector2 Ground(const Json& thing) { return {thing["pos"][0].get<float>(), thing["pos"][2].get<float>()}; }
    static bool Lies(const Json& state, int id) {
        for (const Json& item : state["items"]) {
            if (item["id"] == id) return true;
        }
        return false;
    }
};

TEST_F(ItemBattleTest, TheBattleIsSeededWithRunningLevelIdsAndTheLandedPlayerSeesTheItemsNearIt) {
    Launch("GameField_Battle");
    ASSERT_TRUE(StepUntil([&] { return State()["items"].is_array() && !State()["items"].empty(); }, 2));
    const Json items = State()["items"];
    for (size_t i = 0; i < items.size(); ++i) {
        // The ids are 0, 1, 2 and so on in list order, which is why levelIdNow below must equal
        // the number of items.
        EXPECT_EQ(items[i]["id"], static_cast<int>(i));
        EXPECT_LE(std::abs(items[i]["pos"][0].get<float>()), kIslandHalfWidth);
        EXPECT_LE(std::abs(items[i]["pos"][2].get<float>()), kIslandHalfWidth);
    }
    int seeds = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        const std::vector<Data_Asset::SceneItemOut> scatter = Data_Asset::Instance().GetSceneItemResult(seed);
        // The sizes are compared first, as the loop then indexes both lists with the same i.
        bool same = scatter.size() == items.size();
        for (size_t i = 0; same && i < scatter.size(); ++i) same = items[i]["itemId"] == scatter[i].itemId;
        seeds += same;
    }
    EXPECT_GE(seeds, 1) << "the layout is the scatter of a seed";

    const Ref<G_LevelItem> registry = Scene::FindComponent<G_LevelItem>();
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->Owner().Name(), "LevelItem");
    EXPECT_EQ(registry->levelIdNow, static_cast<int>(items.size()));
    // An assertion that ends the test, because the loop further down reads through tray.
    for (const Ref<B_Item>& item : registry->GetLevelItemLandAll()) ASSERT_TRUE(item->tray) << item->levelId;

    // Once landed, the map areas show the items within 40 of the player and hide the others; lying throwables are
    // never hidden.
    constexpr float kShownWithin = 40;
    // Items under 38 away must show and those over 42 must be hidden; the band between is left
    // unchecked, so a small difference in the measured distance can't decide the test.
    constexpr float kMargin = 2;
    StepSeconds(3);
    Tap("Btn_Jump");
    ASSERT_TRUE(StepUntil([&] { return Owner(State())["state"] == "battle"; }, 60));
    StepSeconds(0.5f);
    const Json owner = Owner(State());
    const Vector3 at{owner["pos"][0].get<float>(), owner["pos"][1].get<float>(), owner["pos"][2].get<float>()};
    int near = 0;
    for (const Ref<B_Item>& item : registry->GetLevelItemLandAll()) {
        const float distance = Distance(item->Owner().Position(), at);
        // Throwables are sorted out first, or a distant one would be expected to be hidden.
        if (item->type == ItemType::bomb) {
            EXPECT_TRUE(item->tray->isShow) << item->levelId;
        } else if (distance < kShownWithin - kMargin) {
            EXPECT_TRUE(item->tray->isShow) << item->levelId << " at " << distance;
            ++near;
        } else if (distance > kShownWithin + kMargin) {
            EXPECT_FALSE(item->tray->isShow) << item->levelId << " at " << distance;
        }
    }
    // Without this the test could pass with no item ever checked for being shown nearby.
    EXPECT_GT(near, 0) << "the player landed far from every item";
    EXPECT_EQ(State()["faults"], 0);
}

TEST_F(ItemBattleTest, ALandedPlayerWalksOntoTheNearestItemAndTakesIt) {
    constexpr float kStickReach = 80;
    constexpr int kFramesPerLeg = 10;
    Launch("GameField_Battle");
    StepSeconds(3);
    Tap("Btn_Jump");
    ASSERT_TRUE(StepUntil([&] { return Owner(State())["state"] == "battle"; }, 60));

    Json state = State();
    const Vector2 landed = Ground(Owner(state));
    Json nearest;
    for (const Json& item : state["items"]) {
        // The null test takes the first item as the starting choice; on a tie the earlier item
        // stays.
        if (nearest.is_null() || Distance(Ground(item), landed) < Distance(Ground(nearest), landed)) nearest = item;
    }
    ASSERT_FALSE(nearest.is_null());
    const int id = nearest["id"];
    const Vector2 target = Ground(nearest);
    const std::optional<Vector2> stick = FindControl("DirMove");
    ASSERT_TRUE(stick);
    // Steer with the move stick, straight at the item, until it no longer lies there.
    for (int leg = 0; leg < 200 && Lies(state, id); ++leg) {
        // The direction is worked out again on each leg from the latest position, which corrects
        // any drift.
        const Vector2 way = Normalized(target - Ground(Owner(state)));
        game->Finger(1, Playtest::Touch::down, *stick);
        // The press gets a frame of its own before the drag begins.
        Step();
        // The sign of y is turned: a way of (0, 1) drags the finger to 80 below the stick's own y
        // value.
        game->Finger(1, Playtest::Touch::move, *stick + Vector2(way.x, -way.y) * kStickReach);
        Step(kFramesPerLeg);
        game->Finger(1, Playtest::Touch::up, *stick + Vector2(way.x, -way.y) * kStickReach);
        Step();
        // Both the loop's condition and the next direction read this snapshot; left stale, the
        // loop would run through all 200 legs.
        state = State();
    }
    EXPECT_FALSE(Lies(state, id)) << "item " << id << " at " << target.x << ", " << target.y;
    const Ref<G_LevelItem> registry = Scene::FindComponent<G_LevelItem>();
    ASSERT_TRUE(registry);
    // Taken into a hand, or used up into what the player already held.
    const Ref<B_Item> taken = registry->GetLevelItemById(id);
    EXPECT_TRUE(!taken || taken->state == B_Item::State::hand);
    EXPECT_EQ(state["faults"], 0);
}

}  // namespace
