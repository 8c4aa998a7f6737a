/*
 * Opens the HUD's panels one at a time, by a direct call or through the HUD's state, and checks
 * their texts, visible parts, payments and closing times. The fighter and level manager stay
 * switched off, so a test supplies the kills, killers, coins and offers itself before it opens a
 * panel. Timers are pinned from both sides: still open shortly before the expected end, closed
 * shortly after.
 */
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "UI/Hud/HudFixture.h"
#include "UI/Hud/Panel_EndVS.h"
#include "UI/Hud/Panel_GameOver.h"
#include "UI/Hud/Panel_LifeBuy.h"
#include "UI/Hud/Panel_LifePos.h"
#include "UI/Hud/Panel_MyDeadShow.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Hud/UI_Level.h"

#include <set>

using namespace TAVO_Data;

namespace {

class HudPanelsTest : public HudFixture {
protected:
    /// A fighter that is never switched on: the result panel only reads its record.
    Ref<G_CharacterState> IdleFighter() {
        const Ref<Object> object = Object::Create("Fighter");
        // Switched off before the component is added, so that the fighter isn't active for even a
        // moment.
        object->SetActive(false);
        return object->AddComponent<G_CharacterState>();
    }
    DP_Coin& Coin() const { return Data_Player::Instance().Coin(); }
    // The item's id and count are narrowed to 16 bits, so both must stay within 32767.
    static LifeBuyInfo Offer(int id, int price, int itemId, int itemNum = 1) {
        LifeBuyInfo offer;
        offer.id = id;
        offer.price = price;
        offer.item.ItemID = static_cast<int16_t>(itemId);
        offer.item.ItemNum = static_cast<int16_t>(itemNum);
        return offer;
    }
    Button& BuyButton(int card) const {
        // Cards count from 0. The path finds the button whether or not it can be pressed, which a
        // tap on a disabled card couldn't tell.
        return At("Panels/Panel_LifeBuy/Show/Back/List/Item" + std::to_string(card) + "/Btn_Buy").Get<Button>();
    }
    std::string Card(int card, std::string_view part) const {
        return "Panels/Panel_LifeBuy/Show/Back/List/Item" + std::to_string(card) + "/" + std::string(part);
    }
};

TEST_F(HudPanelsTest, TheWinnerIsPaidOnceAndSeesBothRewardsCountUp) {
    LaunchHud();
    // Filled in beforehand so that finding it empty later proves that the result cleared it.
    Preferences::SetString("lastDomain", "room.example");
    const Ref<G_CharacterState> fighter = IdleFighter();
    fighter->killNum = 3;
    // ToGameOver receives only the rank, so the fighter with the kills must be in place before the
    // call.
    Level().MainPlayerState = fighter;
    const Data_Asset& data = Data_Asset::Instance();
    const int rankReward = data.LevelReward_Rank(1);
    const int killReward = data.LevelReward_Kill(3);
    // With a reward of 0 the payment and the counting up would prove nothing.
    ASSERT_GT(rankReward, 0);
    const int before = Coin().coin;

    Hud().ToGameOver(1);
    Hud().ToGameOver(4);  // a later death changes nothing
    EXPECT_TRUE(Hud().isOver);
    // The end comes in two stages: isOver is set within the call, realOver only some frames later.
    EXPECT_FALSE(Hud().realOver);
    EXPECT_FALSE(Visible("Input"));
    StepSeconds(0.1f);
    EXPECT_TRUE(Hud().realOver);
    Panel_GameOver& panel = *Hud().panelGameOver;
    panel.ToGameOver(fighter, 1);  // and a second filling pays nothing
    EXPECT_TRUE(panel.IsOpen());
    EXPECT_EQ(Coin().coin, before + rankReward + killReward);
    EXPECT_TRUE(Preferences::GetString("lastDomain").empty());
    // First place has no killer to name, so the win part replaces the kill part.
    EXPECT_TRUE(Visible("Panels/Panel_GameOver/Show/Back/Win"));
    EXPECT_FALSE(Visible("Panels/Panel_GameOver/Show/Back/Kill"));
    EXPECT_EQ(TextOf("Panels/Panel_GameOver/Show/Back/Info0"), "你的名次: 第 1 名");
    EXPECT_EQ(TextOf("Panels/Panel_GameOver/Show/Back/Info1"), "击败数量: 3");

    std::set<std::string> rankShown;
    const std::string back = "Panels/Panel_GameOver/Show/Back/Btn_Back";
    ASSERT_TRUE(StepUntil(
        [&] {
            // Gathers the reward text on every check while waiting. The set drops repeats, so its
            // size is the number of different values shown; a jump straight to the end would leave
            // only one or two.
            rankShown.insert(TextOf("Panels/Panel_GameOver/Show/Back/Info0/Reward"));
            return Visible(back);
        },
        5));
    EXPECT_GE(rankShown.size(), 10u);  // about ten steps, from 0
    EXPECT_EQ(TextOf("Panels/Panel_GameOver/Show/Back/Info0/Reward"), std::to_string(rankReward));
    EXPECT_EQ(TextOf("Panels/Panel_GameOver/Show/Back/Info1/Reward"), std::to_string(killReward));
    EXPECT_EQ(panel.step, Panel_GameOver::OverStep::next);
    // The counting is display only: the coins are the same as before it began.
    EXPECT_EQ(Coin().coin, before + rankReward + killReward);
    Picture("hud-result-win");
}

TEST_F(HudPanelsTest, ADeathWithoutKillerShowsItsCauseAndTheNameAsWritten) {
    LaunchHud();
    const Ref<G_CharacterState> fighter = IdleFighter();
    const std::shared_ptr<Sprite> cause = Sprite::Load("UI/Hud/Fog");
    // Two entries show that the last one counts: the older name must not appear.
    fighter->list_beKill.push_back({"<i>old</i>", -1, nullptr, 0});
    fighter->list_beKill.push_back({"毒雾<b>", -1, cause, 0});
    Level().MainPlayerState = fighter;
    Hud().ToGameOver(6);
    StepSeconds(1);
    EXPECT_FALSE(Visible("Panels/Panel_GameOver/Show/Back/Win"));
    EXPECT_TRUE(Visible("Panels/Panel_GameOver/Show/Back/Kill"));
    // TextOf leaves out tags that the label understands, so a <b> that survives shows that the
    // name was taken as plain text.
    EXPECT_EQ(TextOf("Panels/Panel_GameOver/Show/Back/Kill/Text"), "毒雾<b>   击败了你!");
    EXPECT_EQ(At("Panels/Panel_GameOver/Show/Back/Kill/Icon/Image").Get<Image>().GetSprite(), cause);
    Picture("hud-result-defeat");
}

TEST_F(HudPanelsTest, AKillersNameShowsAtOnceAndTheirPortraitWhenItHasLoaded) {
    LaunchHud();
    const Ref<G_CharacterState> fighter = IdleFighter();
    const int killer = Data_Asset::Instance().GetCharByIndex(0).id;
    fighter->list_beKill.push_back({"Kai", killer, nullptr, 0});
    Level().MainPlayerState = fighter;
    Hud().ToGameOver(3);
    StepSeconds(0.1f);
    EXPECT_EQ(TextOf("Panels/Panel_GameOver/Show/Back/Kill/Text"), "Kai   击败了你!");
    const std::string icon = Data_Asset::Instance().GetCharById(killer).icon;
    // The expectation follows from whether the picture loads, so the test holds with or without a
    // portrait for this fighter.
    const bool hasPortrait = Sprite::Load(icon) != nullptr;
    StepSeconds(0.2f);
    EXPECT_EQ(Visible("Panels/Panel_GameOver/Show/Back/Kill/Icon/Image"), hasPortrait) << icon;
}

TEST_F(HudPanelsTest, OffersShowTheirPricesAndOnlyWhatThePlayerCanPayIsBuyable) {
    LaunchHud();
    Coin().Local_Coin_Set(150);
    const Data_Asset& data = Data_Asset::Instance();
    // With 150 coins, the offers at 100 and 50 can be paid and the one at 200 can't. Real table
    // ids give the cards items to show.
    const std::vector<LifeBuyInfo> offers = {Offer(1, 100, data.list_weapon[1].item.id),
                                             Offer(2, 200, data.list_armor[0].item.id),
                                             Offer(3, 50, data.list_blood[0].item.id, 2)};
    Hud().panelLifeBuy->PanelShow(offers);
    Step();
    EXPECT_TRUE(Hud().panelLifeBuy->IsOpen());
    EXPECT_EQ(TextOf("Panels/Panel_LifeBuy/Show/Coin/Num"), "150");
    EXPECT_EQ(TextOf(Card(0, "Price")), "100");
    EXPECT_EQ(TextOf(Card(1, "Price")), "200");
    EXPECT_EQ(TextOf(Card(2, "Price")), "50");
    EXPECT_TRUE(BuyButton(0).IsInteractable());
    EXPECT_FALSE(BuyButton(1).IsInteractable());
    EXPECT_EQ(At(Card(1, "Price")).Get<Label>().color, Data_UI::Instance().ui_red);
    EXPECT_FALSE(Visible(Card(0, "Back/BulletNum")));  // a weapon without bullets
    EXPECT_EQ(TextOf(Card(2, "Back/BulletNum")), "2");
    EXPECT_FALSE(Visible(Card(2, "Back/Star")));
    EXPECT_EQ(TextOf("Panels/Panel_LifeBuy/Show/Back/Btn_Start/Text"), "7秒后 自动开始");
    Picture("hud-lifebuy");

    Tap("Item0/Btn_Buy");
    Tap("Item0/Btn_Buy");  // a double tap pays once
    EXPECT_EQ(Coin().coin, 50);
    EXPECT_FALSE(BuyButton(0).IsInteractable());
    // Exactly 50 coins are left for a price of 50: an equal amount is enough. Buying it leaves 0.
    EXPECT_TRUE(BuyButton(2).IsInteractable());
    Tap("Item2/Btn_Buy");
    EXPECT_EQ(Coin().coin, 0);
    EXPECT_EQ(TextOf("Panels/Panel_LifeBuy/Show/Coin/Num"), "0");
    EXPECT_FALSE(BuyButton(2).IsInteractable());
}

TEST_F(HudPanelsTest, FewerOffersHideTheSpareCardsAndTheCountdownMovesOn) {
    LaunchHud();
    // Covers both ways a card stays empty: the second offer has id -1, and the third card has no
    // offer at all.
    const std::vector<LifeBuyInfo> two = {Offer(1, 10, Data_Asset::Instance().list_bomb[0].item.id), Offer(-1, 10, 0)};
    Hud().panelLifeBuy->PanelShow(two);
    Step();
    EXPECT_TRUE(Visible(Card(0, "Btn_Buy")));
    EXPECT_FALSE(Visible(Card(1, "Btn_Buy")));
    EXPECT_FALSE(Visible(Card(2, "Btn_Buy")));
    // The panel lasts about 8 seconds: open after 7.5, closed after 8.1. One frame after opening
    // the text already reads 7, since only whole seconds left are shown.
    StepSeconds(7.5f);
    EXPECT_TRUE(Hud().panelLifeBuy->IsOpen());
    StepSeconds(0.6f);
    EXPECT_FALSE(Hud().panelLifeBuy->IsOpen());
}

TEST_F(HudPanelsTest, TheRespawnCountdownCountsDownAndCloses) {
    LaunchHud();
    Hud().panelLifePos->PanelShow();
    Step();
    EXPECT_EQ(TextOf("Panels/Panel_LifePos/Show/Back/Info"), "4秒后自动复活");
    // The same scheme with about 5 seconds: the text starts at 4, the panel is open after 4.5 and
    // closed after 5.1.
    StepSeconds(4.5f);
    EXPECT_TRUE(Hud().panelLifePos->IsOpen());
    StepSeconds(0.6f);
    EXPECT_FALSE(Hud().panelLifePos->IsOpen());
}

TEST_F(HudPanelsTest, TheRespawnStateOpensTheCountdownAndTheNextStateClosesIt) {
    LaunchHud();
    Hud().UI_Show(CharState::setPos);
    EXPECT_TRUE(Hud().panelLifePos->IsOpen());
    EXPECT_TRUE(Visible("Input/Btn_Live"));
    Picture("hud-setpos");
    // No time passes between the two states, so it is the change of state that closes the panel,
    // not its countdown.
    Hud().UI_Show(CharState::battle);
    EXPECT_FALSE(Hud().panelLifePos->IsOpen());
}

TEST_F(HudPanelsTest, TheFinalDuelBannerShowsItsBonusOnlyWhenThereIsOne) {
    LaunchHud();
    // A bonus of 0 hides the line; 0.5 further down is shown as 50%.
    Hud().panelEndVS->PanelShow(0);
    EXPECT_TRUE(Hud().panelEndVS->IsOpen());
    EXPECT_FALSE(Visible("Panels/Panel_EndVS/Show/Back/Add"));
    EXPECT_EQ(TextOf("Panels/Panel_EndVS/Show/Back/Text"), "巅峰对决");
    StepSeconds(1.5f);
    Hud().panelEndVS->PanelShow(0.5f);  // a new showing restarts the close timer
    EXPECT_EQ(TextOf("Panels/Panel_EndVS/Show/Back/Add"), "伤害加成 50%");
    Picture("hud-endvs");
    // Now 3 seconds after the first showing but 1.5 after the second. A showing ends within 2.1
    // seconds, so the first timer would have closed the banner by now had it kept running.
    StepSeconds(1.5f);
    EXPECT_TRUE(Hud().panelEndVS->IsOpen());
    StepSeconds(0.6f);
    EXPECT_FALSE(Hud().panelEndVS->IsOpen());
}

TEST_F(HudPanelsTest, TheKillerPopupNamesTheKillerAsWrittenAndClosesItself) {
    LaunchHud();
    // The tag is left unclosed on purpose: it must appear letter for letter and not colour the
    // rest of the line.
    Hud().panelMyDeadShow->PanelShow(Sprite::Load("UI/Hud/Kills"), "<color=red>Zed");
    EXPECT_EQ(TextOf("Panels/Panel_MyDeadShow/Show/Back/Text"), "<color=red>Zed  击败了你!");
    Picture("hud-killed-you");
    StepSeconds(2.1f);
    EXPECT_FALSE(Hud().panelMyDeadShow->IsOpen());
}

TEST_F(HudPanelsTest, TheInformationLineKeepsAnEarlierCloseTimer) {
    LaunchHud();
    Panel_TextInfo& info = *Hud().panelTextInfo;
    info.PanelShow("第一行", 1);
    StepSeconds(0.5f);
    // Without a time, the new text replaces the old but leaves the pending timer alone: the line
    // closes 1.1 seconds after the first call, which asked for 1.
    info.PanelShow("第二行");
    Picture("hud-textinfo");
    EXPECT_EQ(TextOf("Panels/Panel_TextInfo/Show/Back/Text"), "第二行");
    StepSeconds(0.6f);
    EXPECT_FALSE(info.IsOpen());
    // With no timer pending and no time given, the line stays open.
    info.PanelShow("第三行");
    StepSeconds(3);
    EXPECT_TRUE(info.IsOpen());
}

}  // namespace
