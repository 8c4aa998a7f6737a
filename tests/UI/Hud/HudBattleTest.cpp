/*
 * Plays the battle scene through its HUD: taps go in by control name, frames are stepped until the
 * fighter reaches an expected state, and the HUD and the fighter are then compared. The tests
 * follow one chain of states, plane to jump to battle, and the last goes on through dead, buy and
 * setPos back to battle. A later state can't be reached without the taps before it, so the order
 * within a test is fixed. Every test runs once for touch and once for the mouse.
 */
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "UI/Framework/UI_Button.h"
#include "UI/Hud/Panel_LifeBuy.h"
#include "UI/Hud/Panel_LifePos.h"
#include "UI/Hud/Panel_MyDeadShow.h"
#include "UI/Hud/UI_Level.h"
#include "UI/Map/Panel_Map.h"
#include "playtest/GameTest.h"

#include <cstdlib>

namespace {

/// The HUD on the real battle, driven by a player's fingers or by the mouse alone.
class HudBattleTest : public GameTest, public testing::WithParamInterface<bool> {
protected:
    // The input option is set before Launch so that the game starts with it. A fatal failure in
    // SetUp makes GoogleTest skip the test body, so no test runs on tables that haven't loaded.
    void SetUp() override {
        options.game.keyboard = GetParam();
        Launch("GameField_Battle");
        ASSERT_TRUE(StepUntil([] { return TAVO_Data::Data_Asset::Instance().isInit; }));
    }
    // Dereferences the search result unchecked, so it needs a launched battle scene that already
    // has its main player.
    G_CharacterState& Owner() const { return *Scene::FindComponent<G_LevelMgr>()->MainPlayerState; }
    UI_Level& Hud() const { return *Scene::FindComponent<UI_Level>(); }
    std::string TextOf(std::string_view path) const { return Hud().Owner().Get<Label>(path).PlainText(); }
    /// Keeps a picture when FOGFALL_SHOTS names a folder.
    void Picture(const std::string& name) {
        const char* folder = std::getenv("FOGFALL_SHOTS");
        // The suffix keeps the two runs of a test from overwriting each other's picture.
        if (folder) game->Shot(std::string(folder) + "/" + name + (GetParam() ? "-mouse" : "-touch") + ".png");
    }
};

// The quick-fall button must be missing on the plane, and the jump button must go once the jump
// begins: the controls on offer follow the fighter's state.
TEST_P(HudBattleTest, TheJumpButtonsDropThePlayerFromThePlane) {
    ASSERT_EQ(Owner().GetState(), CharState::plane);
    EXPECT_FALSE(FindControl("Btn_JumpQuick"));
    Tap("Btn_Jump");
    ASSERT_TRUE(StepUntil([&] { return Owner().GetState() == CharState::jump; }, 2));
    EXPECT_FALSE(FindControl("Btn_Jump"));

    Tap("Btn_JumpQuick");
    Step();
    const Object& quick = Hud().Owner().At("Input/Btn_JumpQuick");
    EXPECT_FALSE(quick.Get<Button>().IsInteractable());  // a quick fall is asked for once
    EXPECT_TRUE(quick.At("Delay").IsActive());
    ASSERT_TRUE(StepUntil([&] { return Owner().GetState() == CharState::battle; }, 20));
    EXPECT_TRUE(Hud().Owner().At("Input/Weapons").IsActiveInScene());
    EXPECT_FALSE(FindControl("Btn_JumpQuick"));
}

// Healing is checked from both ends, the fighter's HP and the pack's stock, so a heal that costs
// nothing fails too.
TEST_P(HudBattleTest, TheHealingButtonHealsWhileHeldAndTheMapOpensAndCloses) {
    Tap("Btn_Jump");
    Tap("Btn_JumpQuick");
    ASSERT_TRUE(StepUntil([&] { return Owner().GetState() == CharState::battle; }, 20));
    G_CharacterPack& pack = *Owner().mPack;
    // The pack reports its own readiness apart from the fighter's state, so the stock is set only
    // after this wait.
    ASSERT_TRUE(StepUntil([&] { return pack.IsInit; }, 5));
    pack.Net_SetBloodNum(300);
    // The damage makes room for healing; at full HP the held button would have nothing to restore.
    Owner().SetHpDownByFog(400);
    ASSERT_EQ(TextOf("Input/Blood/Text"), "300");

    // The lookup can come back empty, so it is asserted before it is dereferenced below.
    const auto heal = FindControl("Input/Blood");
    ASSERT_TRUE(heal);
    // A tap would lift at once. Finger 0 is held down here instead and must be lifted by the same
    // number below.
    game->Finger(0, Playtest::Touch::down, *heal);
    Step(2);
    EXPECT_TRUE(pack.bloodIsUse);
    EXPECT_TRUE(Hud().Owner().Get<UI_Button>("Input/Blood").IsPress());
    Step(30);
    game->Finger(0, Playtest::Touch::up, *heal);
    Step(2);
    EXPECT_FALSE(pack.bloodIsUse);
    // Without healing, a fighter that was at full health would stand at exactly the maximum less
    // 400, so the comparison is strict.
    EXPECT_GT(Owner().HP, Owner().GetHPMax() - 400);
    EXPECT_LT(pack.blood, 300);

    Tap("Btn_MapToBig");
    EXPECT_EQ(Hud().panelMap->CurrentMode(), Panel_Map::Mode::big);
    Picture("battle-big-map");
    Tap("Btn_Close");
    EXPECT_EQ(Hud().panelMap->CurrentMode(), Panel_Map::Mode::mini);
}

TEST_P(HudBattleTest, ADeathLeadsThroughTheOffersAndTheRespawnBackIntoTheBattle) {
    Tap("Btn_Jump");
    Tap("Btn_JumpQuick");
    ASSERT_TRUE(StepUntil([&] { return Owner().GetState() == CharState::battle; }, 20));
    TAVO_Data::Data_Player::Instance().Coin().Local_Coin_Set(1000);

    // Damage equal to the full HP kills within the call: the state is checked with no step in
    // between.
    Owner().SetHpDownByFog(Owner().GetHPMax());
    ASSERT_EQ(Owner().GetState(), CharState::dead);
    Picture("battle-dead");
    EXPECT_TRUE(Hud().panelMyDeadShow->IsOpen());
    EXPECT_FALSE(Hud().Owner().At("Input").IsActive());
    EXPECT_TRUE(Hud().Owner().At("Main/MyInfo/Avatar0/Kill").IsActive());

    // No tap is made here; the dead state has to pass into the offers by itself.
    ASSERT_TRUE(StepUntil([&] { return Owner().GetState() == CharState::buy; }, 5));
    ASSERT_TRUE(Hud().panelLifeBuy->IsOpen());
    Picture("battle-buy");
    EXPECT_FALSE(Hud().panelMyDeadShow->IsOpen());
    // Coins and price are read before the taps. Two taps must cost one price: with 1000 coins and
    // a price of 100, 900 stay, not 800.
    const int before = TAVO_Data::Data_Player::Instance().Coin().coin;
    const int price = Owner().list_lifeBuy[0].price;
    EXPECT_TRUE(Shows(std::to_string(price)));
    Tap("Item0/Btn_Buy");
    Tap("Item0/Btn_Buy");
    EXPECT_EQ(TAVO_Data::Data_Player::Instance().Coin().coin, before - price);
    EXPECT_FALSE(Owner().list_buyed.empty());

    Tap("Btn_ToSetPos");
    ASSERT_EQ(Owner().GetState(), CharState::setPos);
    EXPECT_FALSE(Hud().panelLifeBuy->IsOpen());
    EXPECT_TRUE(Hud().panelLifePos->IsOpen());
    Picture("battle-setpos");
    Tap("Btn_ToLife");
    ASSERT_TRUE(StepUntil([&] { return Owner().GetState() == CharState::battle; }, 2));
    EXPECT_FALSE(Hud().panelLifePos->IsOpen());
    // Lives count from 0, so the first respawn gives index 1.
    EXPECT_EQ(Owner().CharIndex, 1);
    Step(30);
    Picture("battle-second-life");
}

// The parameter is the keyboard option: false names the run Touch, true names it Mouse.
INSTANTIATE_TEST_SUITE_P(TouchOrMouse, HudBattleTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mouse" : "Touch"; });

}  // namespace
