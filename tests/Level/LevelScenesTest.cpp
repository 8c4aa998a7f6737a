// The battle and the waiting room as the game opens them, read through the playtest's state answer.

#include "Engine/Core/Scene.h"
#include "Level/G_LevelPlane.h"
#include "Level/G_PoisonFogCtrl.h"
#include "playtest/GameTest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

using Json = nlohmann::json;

class LevelScenesTest : public GameTest {
protected:
    // Asks the game afresh each time, so a kept result does not follow later steps.
    Json State() const { return Json::parse(game->Answer("state")); }

    // Leaves out bosses, so that the count of 30 holds however many of them the battle has.
    static std::vector<Json> Players(const Json& state) {
        std::vector<Json> players;
        for (const Json& fighter : state["fighters"]) {
            if (fighter["identity"] != "boss") players.push_back(fighter);
        }
        return players;
    }

    static Vector3 Pos(const Json& fighter) { return {fighter["pos"][0], fighter["pos"][1], fighter["pos"][2]}; }
};

TEST_F(LevelScenesTest, BattleBoardsEveryPlayerOnThePlaneUnderTheFullCircle) {
    Launch("GameField_Battle");
    // Opened straight away, the scene waits a frame or two for the tables.
    ASSERT_TRUE(StepUntil([&] { return Players(State()).size() > 1; }, 1));
    const Json state = State();
    EXPECT_EQ(state["scene"], "GameField_Battle");
    EXPECT_EQ(state["fog"]["radius"], 430);
    const std::vector<Json> players = Players(state);
    ASSERT_EQ(players.size(), 30u);
    std::set<int> ids;
    for (const Json& player : players) {
        ids.insert(player["id"].get<int>());
        EXPECT_EQ(player["state"], "plane");
    }
    EXPECT_EQ(*ids.begin(), 0);
    EXPECT_EQ(*ids.rbegin(), 29);
    EXPECT_EQ(players[0]["identity"], "owner");

    // The plane flies level across the island, carrying them 5 below it.
    const Vector3 start = Pos(players[0]);
    // The height of 120 at which roads are flown, less 5.
    EXPECT_NEAR(start.y, 115, 0.2f);
    EXPECT_LT(std::max(std::abs(start.x), std::abs(start.z)), 300);
    StepSeconds(10);
    const Vector3 later = Pos(Players(State())[0]);
    // 120 units in 10 s: the plane flies here at 12 a second, not at the 5 of LevelPlaneTest.
    EXPECT_NEAR(Distance(start, later), 120, 2);
    EXPECT_NEAR(later.y, 115, 0.2f);
    EXPECT_EQ(State()["faults"], 0);
}

TEST_F(LevelScenesTest, WaitingRoomGathersTheMatchOnTheSmallIsland) {
    Launch("GameField_Wait");
    ASSERT_TRUE(StepUntil([&] { return State()["fighters"].size() > 1; }, 1));
    // The room fills gradually, so this early count is kept to show below that more have come 4 s
    // later.
    const size_t first = State()["fighters"].size();
    EXPECT_GE(first, 2u);
    EXPECT_LE(first, 5u);
    // Not yet full: a full room loads the battle 5 s later.
    StepSeconds(4);
    const Json state = State();
    EXPECT_GT(state["fighters"].size(), first);
    EXPECT_TRUE(state["fog"].is_null());
    for (const Json& fighter : state["fighters"]) {
        EXPECT_EQ(fighter["state"], "wait");
        // Flat drops the height, leaving the distance over the ground from the middle;
        // WaitingIslandTest has bots appear within 100, and 5 more are allowed here.
        EXPECT_LE(Length(Flat(Pos(fighter))), 105);
    }
}

TEST_F(LevelScenesTest, LevelScenesBuildInOrderAndTheBattleHasFiveRoadsAndAFogOfFiveToEightMinutes) {
    // The battle must come last: the fog and plane checks after the loop read whichever scene was
    // opened last.
    for (const char* scene : {"GameField_Wait", "GameField_Battle"}) {
        SCOPED_TRACE(scene);
        Launch(scene);
        ASSERT_TRUE(StepUntilScene(scene));
        // The level manager uses the render control and the HUD at its creation.
        std::vector<std::string> roots;
        for (const auto& root : Scene::Roots()) roots.push_back(root->Name());
        // A missing root gives end(), which lies past LevelMgr, so the comparisons below fail for
        // an absent RenderCtrl or UI_Level as well as for a late one.
        const auto at = [&](const std::string& name) { return std::find(roots.begin(), roots.end(), name); };
        ASSERT_NE(at("LevelMgr"), roots.end());
        EXPECT_LT(at("RenderCtrl"), at("LevelMgr"));
        EXPECT_LT(at("UI_Level"), at("LevelMgr"));
    }

    Step();
    const Ref<G_PoisonFogCtrl> fog = Scene::FindComponent<G_PoisonFogCtrl>();
    ASSERT_TRUE(fog);
    ASSERT_EQ(fog->nShrink, 10);
    // The sums below walk 10 entries without a bounds check, so both lists must be proved long
    // enough first.
    ASSERT_GE(fog->ShrinkCT.size(), 10u);
    ASSERT_GE(fog->ShrinkTime.size(), 10u);
    const auto sum = [](const std::vector<float>& list, size_t count) {
        // The 0.0f start keeps the total a float; an int 0 would drop the fraction at every
        // addition.
        return std::accumulate(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count), 0.0f);
    };
    // The wait plus the first 8 entries of both lists; closed takes 10 of each and must fall
    // between 300 and 480 s.
    const float endVS = fog->waitFogTime + sum(fog->ShrinkCT, 8) + sum(fog->ShrinkTime, 8);
    const float closed = fog->waitFogTime + sum(fog->ShrinkCT, 10) + sum(fog->ShrinkTime, 10);
    EXPECT_LT(endVS, closed);
    EXPECT_GE(closed, 5 * 60);
    EXPECT_LE(closed, 8 * 60);
    const Ref<G_LevelPlane> plane = Scene::FindComponent<G_LevelPlane>();
    ASSERT_TRUE(plane);
    EXPECT_EQ(plane->RoadCount(), 5);
}

}  // namespace
