// The hub played by fingers alone from a fresh data folder: the player names themself, opens an egg with the coins
// that earlier battles paid, collects the reward of a task those battles finished, and finds all of it again after a
// restart; or drags the egg's new character into the team and lands as it. What a battle leaves behind (its coins, its
// task progress) is set as the result panel sets it; everything in the hub is tapped and typed.

#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Menu/Chart/Panel_Team.h"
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
constexpr int kSwipesAtMost = 8;
constexpr float kLoadSeconds = 20;
constexpr float kWaitingRoomSeconds = 120;
constexpr float kSwipe = 220;  // pixels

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

    /// Where the player's finger finds an object on the screen.
    static Vector2 WindowCentre(const Object& object) {
        const Vector2 centre = object.Get<WidgetRect>().ScreenBounds().Centre();
        return {centre.x, static_cast<float>(Screen::Height()) - centre.y};
    }
    /// Scrolls the team editor's list until the character's icon is well inside it.
    void ScrollToIcon(Panel_Team& team, int charId) {
        const Object& list = team.Show()->At("Back/HomeList");
        const Rect view = list.Get<WidgetRect>().ScreenBounds();
        for (int swipe = 0; swipe < kSwipesAtMost; ++swipe) {
            const Rect icon = team.IconOf(charId)->Owner().Get<WidgetRect>().ScreenBounds();
            if (icon.min.y >= view.min.y && icon.Max().y <= view.Max().y) return;
            const Vector2 middle = WindowCentre(list);
            const float up = icon.min.y < view.min.y ? -kSwipe : kSwipe;  // window y grows downward
            Drag(middle, middle + Vector2(0, up), 8);
            StepSeconds(1);  // the list coasts to a stop
        }
        ADD_FAILURE() << "the icon of " << charId << " never came into view";
    }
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

TEST_F(MenuEggAndTaskTest, TheEggsNewCharacterDraggedIntoTheTeamIsTheOneThatLands) {
    LaunchHub();
    ChooseName("山海");
    Coin().Local_Coin_Set(kEggPrice);  // a battle's pay
    Tap("Btn_OpenBox");
    TapThroughTheEgg();
    const int won = Hub().panelOpenBox->CharId;
    ASSERT_TRUE(Hub().panelOpenBox->IsNew);  // a fresh player owns no character that an egg gives
    ASSERT_TRUE(Player().Char_CheckHave(won));

    Tap("Btn_OpenTeam");
    Panel_Team& team = *Hub().panelTeam;
    ASSERT_TRUE(StepUntil([&] { return team.IsOpen() && team.IconOf(won); }, 2));
    StepSeconds(0.5f);
    ScrollToIcon(team, won);
    Picture("menu-team-before");
    const Object& first = team.Show()->At("Back/Team/List/Char0");
    Drag(WindowCentre(team.IconOf(won)->Owner()), WindowCentre(first), 40);
    ASSERT_TRUE(StepUntil([&] { return Player().Char_GetUse()[0] == won; }, 2));
    StepSeconds(0.5f);
    EXPECT_EQ(team.SlotOf(won), 0);
    Picture("menu-team-after");
    Tap("Btn_PanelClose");
    ASSERT_TRUE(StepUntil([&] { return !team.IsOpen(); }, 2));

    // The hub's first team place shows the new character's portrait.
    const Image& place = Hub().Main->Show()->Get<Image>("List_BtnRight/Btn_CharTeam/List/Char0/Image");
    const std::shared_ptr<Sprite> portrait = Sprite::Load(Data_Asset::Instance().GetCharById(won).icon);
    ASSERT_TRUE(portrait);
    ASSERT_TRUE(StepUntil([&] { return place.GetSprite() && place.GetSprite()->texture == portrait->texture; }, 2));

    // Without a server the start button plays at once: the waiting room, then the battle, from the plane down.
    Tap("Btn_StartGame");
    ASSERT_TRUE(StepUntilScene("GameField_Wait", kLoadSeconds));
    ASSERT_TRUE(StepUntilScene("GameField_Battle", kWaitingRoomSeconds));
    const auto owner = [] { return Scene::FindComponent<G_LevelMgr>()->MainPlayerState; };
    ASSERT_TRUE(StepUntil([&] { return owner() && owner()->GetState() == CharState::plane; }, kLoadSeconds));
    EXPECT_EQ(owner()->CharId, won);
    StepSeconds(3);
    Tap("Btn_Jump");
    ASSERT_TRUE(StepUntil([&] { return owner()->GetState() == CharState::jump; }, 2));
    StepSeconds(1);
    Tap("Btn_JumpQuick");
    ASSERT_TRUE(StepUntil([&] { return owner()->GetState() == CharState::battle; }, 30));
    EXPECT_EQ(owner()->CharId, won);
    Picture("menu-landed-as-the-egg");
}
