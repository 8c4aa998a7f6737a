// The hub played by fingers alone from a fresh data folder: the player names themself, opens an egg with the coins
// that earlier battles paid, collects the reward of a task those battles finished, and finds all of it again after a
// restart. What a battle leaves behind (its coins, its task progress) is set as the result panel sets it; everything
// in the hub is tapped and typed.

#include "Data/Player/Data_Player.h"
#include "Engine/Core/Scene.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Menu/UI_Task.h"
#include "playtest/GameTest.h"

#include <cstdlib>
#include <vector>

using namespace TAVO_Data;

namespace {

constexpr int kThreeGames = 0;  // the task of three battles, 300 coins
constexpr int kEggPrice = 1000;
constexpr int kTaskCoins = 300;
constexpr float kPanelSeconds = 10;

class MenuEggAndTaskTest : public GameTest {
protected:
    void LaunchHub() {
        Launch("Selection");
        ASSERT_TRUE(StepUntil([] {
            const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
            return hub && hub->isInit;
        }));
        Step();
    }
    void ChooseName(const std::string& name) {
        ASSERT_TRUE(FindControl("Name_InputField")) << "a new player is asked for a name first";
        Tap("Name_InputField");
        game->Type(name);
        Step(2);
        Tap("Btn_SetName");
        ASSERT_TRUE(StepUntil([&] { return Player().playerName == name && !FindControl("Name_InputField"); }));
    }
    static UI_Selection& Hub() { return UI_Selection::Instance(); }
    static Data_Player& Player() { return Data_Player::Instance(); }
    static DP_Coin& Coin() { return Player().Coin(); }
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }
    /// Taps the egg panel on until it closes, as often as the player may.
    void TapThroughTheEgg() {
        const Ref<Panel_OpenBox> panel = Hub().panelOpenBox;
        ASSERT_TRUE(StepUntil([&] { return panel->IsOpen(); }, 2)) << "the egg panel did not open";
        StepSeconds(1);
        Picture("menu-egg-fall");
        ASSERT_TRUE(StepUntil(
            [&] {
                if (panel->Step() == Panel_OpenBox::OpenBoxStep::showClip) Picture("menu-egg-reveal");
                if (const auto next = FindControl("Btn_NextStep")) Tap(*next);
                return !panel->IsOpen();
            },
            kPanelSeconds));
    }
    std::vector<int> Owned() const { return Player().Char_AllHave(); }
};

TEST_F(MenuEggAndTaskTest, APlayerOpensAnEggAndCollectsATaskAndBothStay) {
    LaunchHub();
    Picture("menu-fresh");
    ChooseName("雾落");
    EXPECT_TRUE(Shows("雾落"));

    // Three battles: their coins and their count of games.
    Coin().Local_Coin_Set(kEggPrice + 200);
    Player().Task_AddByType(TaskType::games, 3, 0);
    Step();
    Picture("menu-after-battles");

    const std::vector<int> before = Owned();
    Tap("Btn_OpenBox");
    TapThroughTheEgg();
    const std::vector<int> after = Owned();
    const bool gotNew = after.size() == before.size() + 1;
    EXPECT_EQ(Coin().coin, 200 + (gotNew ? 0 : kEggPrice / 2));
    EXPECT_TRUE(Hub().obj_charShow->IsActive());  // back to the show character once the egg is done
    Picture("menu-after-egg");

    Tap("Btn_ToTask");
    Step(10);
    Picture("menu-tasks");
    const int coins = Coin().coin;
    Tap("Btn_GetReward");
    ASSERT_TRUE(StepUntil([&] { return Player().Task_GetById(kThreeGames).isOk > 0; }));
    EXPECT_EQ(Coin().coin, coins + kTaskCoins);
    EXPECT_TRUE(Shows("已领取"));
    Tap("Btn_Back");
    Step(10);
    EXPECT_TRUE(Hub().Main->IsOpen());

    // Everything is still there after a restart.
    const int coinsLeft = Coin().coin;
    LaunchHub();
    EXPECT_EQ(Player().playerName, "雾落");
    EXPECT_EQ(Coin().coin, coinsLeft);
    EXPECT_EQ(Owned(), after);
    EXPECT_GT(Player().Task_GetById(kThreeGames).isOk, 0);
    EXPECT_FALSE(FindControl("Name_InputField"));
}

}  // namespace
