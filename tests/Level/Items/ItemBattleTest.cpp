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

constexpr int kSeeds = 100;
constexpr float kIslandHalfWidth = 300;

class ItemBattleTest : public GameTest {
protected:
    Json State() const { return Json::parse(game->Answer("state")); }
};

TEST_F(ItemBattleTest, TheBattleIsSeededWithRunningLevelIdsAndEveryItemShows) {
    Launch("GameField_Battle");
    ASSERT_TRUE(StepUntil([&] { return State()["items"].is_array() && !State()["items"].empty(); }, 2));
    const Json items = State()["items"];
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]["id"], static_cast<int>(i));
        EXPECT_LE(std::abs(items[i]["pos"][0].get<float>()), kIslandHalfWidth);
        EXPECT_LE(std::abs(items[i]["pos"][2].get<float>()), kIslandHalfWidth);
    }
    int seeds = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        const std::vector<Data_Asset::SceneItemOut> scatter = Data_Asset::Instance().GetSceneItemResult(seed);
        bool same = scatter.size() == items.size();
        for (size_t i = 0; same && i < scatter.size(); ++i) same = items[i]["itemId"] == scatter[i].itemId;
        seeds += same;
    }
    EXPECT_GE(seeds, 1) << "the layout is the scatter of a seed";

    const Ref<G_LevelItem> registry = Scene::FindComponent<G_LevelItem>();
    ASSERT_TRUE(registry);
    EXPECT_EQ(registry->Owner().Name(), "LevelItem");
    EXPECT_EQ(registry->levelIdNow, static_cast<int>(items.size()));
    for (const Ref<B_Item>& item : registry->GetLevelItemLandAll()) {
        ASSERT_TRUE(item->tray) << item->levelId;
        EXPECT_TRUE(item->tray->isShow) << item->levelId;
    }
    EXPECT_EQ(State()["faults"], 0);
}

}  // namespace
