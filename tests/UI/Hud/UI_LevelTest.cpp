/*
 * Drives the battle HUD through its setters and reads the outcome back from the widget tree by
 * path, so renaming or moving a widget in the layout breaks these checks. A test launches the HUD,
 * pushes values as the level or fighter would, and compares texts, colours, fill amounts,
 * positions and active flags. Some results are read straight after the call; others are read after
 * frames have been stepped, as with the ammunition entries and the kill feed. Two tests feed the
 * HUD indirectly: one holds a finger on the aim stick, the other writes the fog controller's
 * fields and lets a frame carry them to the timer.
 */
#include "Data/Tables/Data_Asset.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "UI/Framework/TouchState.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Hud/HudFixture.h"
#include "UI/Hud/UI_Level.h"

using namespace TAVO_Data;

namespace {

class UI_LevelTest : public HudFixture {
protected:
    // Counts direct children by their active flag. Entries that are switched off stay out of the
    // count even while they remain in the tree.
    int ActiveChildren(std::string_view path) const {
        int count = 0;
        for (const auto& child : At(path).Children()) count += child->IsActive() ? 1 : 0;
        return count;
    }
    // Returns the label's text with its markup, for checks on colour and size tags. TextOf gives
    // the text as read on screen: "12/40" where this gives the tagged form.
    std::string RawText(std::string_view path) const { return At(path).Get<Label>().GetText(); }
};

TEST_F(UI_LevelTest, CountersShowWhatTheLevelAndFighterPush) {
    LaunchHud();
    Hud().Player_SetNum(12, 40);
    Hud().MyKill_SetNum(3);
    Hud().Net_SetNum(36);
    EXPECT_EQ(RawText("Main/Counters/Alive"), "<size=100>12</size><color=#FFFFFFC1>/40</color>");
    EXPECT_EQ(TextOf("Main/Counters/Alive"), "12/40");
    EXPECT_EQ(TextOf("Main/Counters/Kill"), "3");
    EXPECT_EQ(TextOf("Main/Counters/Net"), "36");
}

// The name holds real markup tags. Reading it back unchanged through TextOf shows that they were
// kept as characters and not applied as formatting.
TEST_F(UI_LevelTest, ANameIsShownAsWrittenAndLostCharactersAreMarked) {
    LaunchHud();
    const std::string name = "<color=red>Ann</color><b>";
    // An avatar of -1 leaves its slot empty: neither the picture nor the kill mark may show.
    Hud().MyInfo_SetName(name, {-1, -1, -1});
    EXPECT_EQ(TextOf("Main/MyInfo/Name"), name);
    for (const char* avatar : {"Avatar0", "Avatar1", "Avatar2"}) {
        EXPECT_FALSE(Visible(std::string("Main/MyInfo/") + avatar + "/Image"));
        EXPECT_FALSE(Visible(std::string("Main/MyInfo/") + avatar + "/Kill"));
    }
    Hud().MyInfo_KillChar(1);
    Hud().MyInfo_KillChar(7);  // no such team slot
    EXPECT_TRUE(Visible("Main/MyInfo/Avatar1/Kill"));
    EXPECT_FALSE(Visible("Main/MyInfo/Avatar2/Kill"));
}

// Colour indexes are clamped to the ends of the range: 9 gives the same red as 2, and -3 the same
// green as 0.
TEST_F(UI_LevelTest, SlotCountsAreTintedByTheirColourAndStrayIndexesIgnored) {
    LaunchHud();
    struct Case {
        int colour;
        const char* expected;
    };
    for (const Case& c : {Case{0, "<color=#1AFF1A>12</color>/90"}, Case{2, "<color=#FF4747>12</color>/90"},
                          Case{9, "<color=#FF4747>12</color>/90"}, Case{-3, "<color=#1AFF1A>12</color>/90"}}) {
        Hud().Weapon_Update(1, "12", "90", c.colour);
        EXPECT_EQ(RawText("Input/Weapons/Slot1/Text"), c.expected) << "colour " << c.colour;
    }
    // Slots 3, -1 and 5 do not exist. The calls must neither fail nor spill into a neighbour, so
    // slot 1 still reads "12/90" from the last case above.
    Hud().Weapon_Update(3, "1", "1", 0);
    Hud().Weapon_UpdateDelay(-1, 0.5f);
    Hud().Weapon_ShowDelay(5, true);
    EXPECT_EQ(TextOf("Input/Weapons/Slot1/Text"), "12/90");

    // The delay is a share of the full circle, so 1.7 is cut to 1.
    Hud().Weapon_UpdateDelay(2, 1.7f);
    EXPECT_FLOAT_EQ(At("Input/Weapons/Slot2/Delay").Get<Image>().fillAmount, 1);
    Hud().Bomb_Update(2, 1);
    EXPECT_EQ(RawText("Input/Weapons/Bomb/Text"), "<color=white>2</color>");
}

// Adding a kind that is already listed updates its entry: the first kind goes from 30 to 60 and
// keeps one line. The update for the unknown id -5 creates nothing, which leaves two entries.
TEST_F(UI_LevelTest, OneAmmunitionEntryPerBulletKind) {
    LaunchHud();
    const Data_Asset& data = Data_Asset::Instance();
    ASSERT_GE(data.list_bullet.size(), 2u);
    const BulletInfo first = data.list_bullet[0];
    const BulletInfo second = data.list_bullet[1];
    Hud().Bullet_Add(first, 30, 1);
    Hud().Bullet_Add(first, 60, 0);
    Hud().Bullet_Add(second, 5, 2);
    Hud().Bullet_Update(-5, 99, 0);
    Step();
    EXPECT_EQ(ActiveChildren("Input/Weapons/Bullets"), 2);
    // Each comparison adds 0 or 1, so the entries may stand in any order. A total of 1 rules out
    // both a missing entry and a doubled one.
    int shown60 = 0, shown5 = 0;
    for (const auto& entry : At("Input/Weapons/Bullets").Children()) {
        if (!entry->IsActive()) continue;
        const Label& text = entry->Get<Label>("Text");
        shown60 += text.GetText() == "60" && text.color == Hud().color_numColor[0];
        shown5 += text.GetText() == "5" && text.color == Hud().color_numColor[2];
    }
    EXPECT_EQ(shown60, 1);
    EXPECT_EQ(shown5, 1);

    Hud().UI_Show(CharState::dead);  // a dead fighter carries no ammunition
    Step();
    EXPECT_EQ(ActiveChildren("Input/Weapons/Bullets"), 0);
}

TEST_F(UI_LevelTest, ArmourAndHealingCounts) {
    LaunchHud();
    // Switched on by hand first, so that the check below proves the zero count hides it and does
    // not merely find it hidden from the start.
    At("Input/Armor/Image").SetActive(true);
    Hud().Armor_Num(0);
    EXPECT_FALSE(At("Input/Armor/Image").IsActive());
    EXPECT_EQ(TextOf("Input/Armor/Text"), "0");

    Hud().Blood_Num(250, 500);
    EXPECT_FLOAT_EQ(At("Input/Blood/Back/Bar").Get<Image>().fillAmount, 0.5f);
    EXPECT_EQ(TextOf("Input/Blood/Text"), "250");
    // The bar is health over maximum, held to 0..1: 250 of 500 fills half, and 900 of 500 would be
    // 1.8 but stops at 1.
    Hud().Blood_Num(900, 500);
    EXPECT_FLOAT_EQ(At("Input/Blood/Back/Bar").Get<Image>().fillAmount, 1);
    // A maximum of zero must give an empty bar, not the result of a division by zero.
    Hud().Blood_Num(10, 0);
    EXPECT_FLOAT_EQ(At("Input/Blood/Back/Bar").Get<Image>().fillAmount, 0);
}

TEST_F(UI_LevelTest, TheKillFeedKeepsTheFiveNewestLinesAndShowsNamesAsWritten) {
    LaunchHud();
    // Six lines go in, k0 to k5, one more than the feed holds, so k0 drops out and the rest keep
    // their order from oldest to newest.
    for (int i = 0; i < 6; ++i) Hud().Player_KillAdd("<b>k" + std::to_string(i), "v" + std::to_string(i), nullptr);
    Step();
    std::vector<std::string> killers;
    for (const auto& line : At("Main/KillFeed").Children()) {
        if (line->IsActive()) killers.push_back(line->Get<Label>("Back/Killer").PlainText());
    }
    EXPECT_THAT(killers, testing::ElementsAre("<b>k1", "<b>k2", "<b>k3", "<b>k4", "<b>k5"));
}

TEST_F(UI_LevelTest, AKillLineLaysOutItsPartsAndSlidesIn) {
    LaunchHud();
    const std::shared_ptr<Sprite> icon = Sprite::Load("UI/Hud/Poison");
    ASSERT_TRUE(icon);
    // A blank killer takes no room: the icon then starts at the left margin of 10.
    Hud().Player_KillAdd(" ", "Bob", icon);
    Hud().Player_KillAdd("Alice", "Bob", icon);
    Hud().Player_KillAdd("Fog", "", icon);  // a player who has no name yet
    // Long enough for the lines to finish sliding in; the checks below expect them at rest at (0,
    // 0).
    StepSeconds(0.3f);
    std::vector<Object*> lines;
    for (const auto& line : At("Main/KillFeed").Children()) {
        if (line->IsActive()) lines.push_back(line.get());
    }
    ASSERT_EQ(lines.size(), 3u);
    for (Object* line : lines) EXPECT_EQ(line->Get<WidgetRect>("Back").anchoredPosition, Vector2(0, 0));
    const auto x = [](Object& line, const char* part) { return line.Get<WidgetRect>(part).anchoredPosition.x; };
    EXPECT_EQ(x(*lines[0], "Back/Weapon"), 10);
    const WidgetRect& killer = lines[1]->Get<WidgetRect>("Back/Killer");
    EXPECT_GT(killer.Width(), 0);
    // The margin of 10, the killer's name, then a gap of 10. A name 80 wide puts the icon at 100.
    EXPECT_FLOAT_EQ(x(*lines[1], "Back/Weapon"), killer.Width() + 20);
    const WidgetRect& weapon = lines[1]->Get<WidgetRect>("Back/Weapon");
    const WidgetRect& victim = lines[1]->Get<WidgetRect>("Back/Deader");
    EXPECT_FLOAT_EQ(victim.anchoredPosition.x, weapon.anchoredPosition.x + weapon.Width() + 10);
    const WidgetRect& back = lines[1]->Get<WidgetRect>("Back");
    EXPECT_EQ(back.anchoredPosition, Vector2(0, 0));
    // The backing is fitted to its content: it ends 10 past the victim's name, so it widens with
    // longer names.
    EXPECT_FLOAT_EQ(back.Width(), victim.anchoredPosition.x + victim.Width() + 10);
    EXPECT_LE(weapon.Height(), 40);  // a large icon still fits its line
}

TEST_F(UI_LevelTest, EachFighterStateLaysOutTheHud) {
    LaunchHud();
    struct Case {
        CharState state;
        bool roots, combat, jump, jumpQuick, live;
    };
    // The columns follow the fields of Case. In dead and over the roots are off while combat is
    // on: IsActive reads a widget's own flag, not whether its parents let it show.
    const Case cases[] = {
        {CharState::wait, true, true, false, false, false},  {CharState::plane, true, false, true, false, false},
        {CharState::jump, true, false, false, true, false},  {CharState::battle, true, true, false, false, false},
        {CharState::dead, false, true, false, false, false}, {CharState::setPos, true, false, false, false, true},
        {CharState::over, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        // Going through battle first gives every case the same starting layout, so a row does not
        // depend on the one before it.
        Hud().UI_Show(CharState::battle);
        Hud().UI_Show(c.state);
        const std::string state(EnumName(c.state));
        EXPECT_EQ(At("Input").IsActive(), c.roots) << state;
        EXPECT_EQ(At("Main").IsActive(), c.roots) << state;
        EXPECT_EQ(At("Input/Weapons").IsActive(), c.combat) << state;
        EXPECT_EQ(At("Input/Control/Btn_Roll").IsActive(), c.combat) << state;
        EXPECT_EQ(At("Input/Blood").IsActive(), c.combat) << state;
        EXPECT_EQ(At("Input/Btn_Jump").IsActive(), c.jump) << state;
        EXPECT_EQ(At("Input/Btn_JumpQuick").IsActive(), c.jumpQuick) << state;
        EXPECT_EQ(At("Input/Btn_Live").IsActive(), c.live) << state;
        EXPECT_FALSE(At("Input/Control/AimNo").IsActive()) << state;
    }
    Hud().UI_Show(CharState::battle);
    Hud().SetAimNoShow(true);
    EXPECT_TRUE(Visible("Input/Control/AimNo"));
}

TEST_F(UI_LevelTest, DyingDropsAHeldAimAndEmptiesTheSlots) {
    LaunchHud();
    Hud().UI_Show(CharState::battle);
    Hud().Weapon_Reset(1, Data_Asset::Instance().GetWeaponById(Data_Asset::Instance().list_weapon[0].item.id));
    Hud().Bomb_Reset(Data_Asset::Instance().list_bomb[0]);
    Step();
    const Rect aim = At("Input/Control/DirAim").Get<WidgetRect>().ScreenBounds();
    // Screen bounds count y from the bottom, fingers from the top, hence the flip against the
    // screen height of 1080: a centre at 300 is touched at 780.
    const Vector2 centre(aim.Centre().x, 1080 - aim.Centre().y);
    game->Finger(1, Playtest::Touch::down, centre);
    Step();
    game->Finger(1, Playtest::Touch::move, centre + Vector2(60, -40));
    Step();
    // Without a held aim the zero direction checked after the death would prove nothing.
    ASSERT_GT(Length(Hud().dirAim->dir), 0);

    // The finger is still down here, so the stick's reset comes from the change of state and not
    // from a release.
    Hud().UI_Show(CharState::dead);
    EXPECT_EQ(Hud().dirAim->dir, Vector2(0, 0));
    EXPECT_EQ(Hud().dirAim->touch, TouchState::wait);
    EXPECT_TRUE(Hud().dirAim->IsActive());
    EXPECT_TRUE(At("Input/Weapons/Slot0").IsActive());
    EXPECT_FALSE(At("Input/Weapons/Slot1").IsActive());
    EXPECT_FALSE(At("Input/Weapons/Bomb").IsActive());
    EXPECT_EQ(TextOf("Input/Blood/Text"), "0");
    game->Finger(1, Playtest::Touch::up, centre);
    Step();
}

TEST_F(UI_LevelTest, TheSwapOfferShowsTheWeaponAtHand) {
    LaunchHud();
    Hud().UI_Show(CharState::battle);
    EXPECT_FALSE(At("Input/Weapons/Slot1/Chance").IsActive());
    const WeaponInfo weapon = Data_Asset::Instance().list_weapon.back();
    Hud().Weapon_ShowCanChance(true, weapon);
    for (const char* marker : {"Input/Weapons/Slot1/Chance", "Input/Weapons/Slot2/Chance"}) {
        EXPECT_TRUE(At(marker).IsActive()) << marker;
        // Stars are shown as a share of three: a weapon of two stars fills two thirds of the
        // picture.
        EXPECT_FLOAT_EQ(At(marker).Get<Image>("Back/Star").fillAmount, weapon.star / 3.0f) << marker;
    }
    Hud().Weapon_ShowCanChance(false, WeaponInfo{});
    EXPECT_FALSE(At("Input/Weapons/Slot2/Chance").IsActive());
}

TEST_F(UI_LevelTest, TheWaitingRoomShowsItsCaptionAndCountdown) {
    LaunchHud("wait");
    EXPECT_TRUE(Visible("Main/Wait"));
    Hud().Wait_SetState(false);
    EXPECT_EQ(TextOf("Main/Wait/Text"), "战场集结");
    EXPECT_EQ(At("Main/Wait/Text").Get<Label>().color, Hud().color_numColor[0]);
    Hud().Wait_SetState(true);
    EXPECT_EQ(TextOf("Main/Wait/Text"), "即将进入战场");
    EXPECT_EQ(At("Main/Wait/Text").Get<Label>().color, Hud().color_numColor[2]);
    // Seconds are cut, not rounded, so 12.7 shows 12, and a time below zero shows 0.
    Hud().Wait_SetTime(12.7f);
    EXPECT_EQ(TextOf("Main/Wait"), "12");
    Hud().Wait_SetTime(-3);
    EXPECT_EQ(TextOf("Main/Wait"), "0");

    Hud().ToGameOver(1);  // no result outside the battle
    // Gives a result that opens with a delay time to appear before the flags are checked.
    StepSeconds(0.2f);
    EXPECT_FALSE(Hud().isOver);
    EXPECT_FALSE(Hud().realOver);
}

TEST_F(UI_LevelTest, ABattleShowsNoWaitingRoom) {
    LaunchHud("game");
    EXPECT_FALSE(Visible("Main/Wait"));
    EXPECT_TRUE(Visible("Input/Btn_Jump"));  // a battle starts on the plane
}

}  // namespace

namespace {

TEST_F(UI_LevelTest, ThePoisonTimerCountsTheShrinkOrTheWaitAndPointsToTheNextCircle) {
    LaunchHud("game", {1920, 1080}, true);
    G_PoisonFogCtrl& fog = Fog();
    Step();
    EXPECT_FALSE(Visible("Main/Poison"));  // the fog has not started yet

    const Ref<Object> body = Object::Create("Fighter");
    body->SetActive(false);
    // East of the next centre, with equal z, so the way there is purely west. The height of 3 must
    // not tilt the arrow.
    body->SetPosition({10, 3, 0});
    Level().MainPlayerState = body->AddComponent<G_CharacterState>();
    fog.isWaitFog = false;
    fog.mNextCenter = {0, 0, 0};
    struct Case {
        bool shrinking;
        int shrink;
        float spent, waitLeft;
        const char* shown;
    };
    // While shrinking, the timer shows the phase's length less the time spent; otherwise it shows
    // the wait left. Fractions are cut (25.9 reads "25") and overdue times stop at "0", as with -2
    // or with 30 spent at index 9.
    for (const Case& c : {Case{true, 0, 7.3f, 0, "12"}, Case{false, 1, 0, 25.9f, "25"}, Case{false, 1, 0, -2, "0"},
                          Case{true, 2, 3.5f, 0, "11"}, Case{true, 9, 30, 0, "0"}}) {
        fog.bInShrink = c.shrinking;
        fog.CurrentShrink = c.shrink;
        fog.CurrentShrinkTime = c.spent;
        fog.CurrentShrinkCT = c.waitLeft;
        Step();
        EXPECT_TRUE(Visible("Main/Poison"));
        EXPECT_EQ(TextOf("Main/Poison/Text"), c.shown) << "shrink " << c.shrink;
        // Colour 0 marks a shrink under way and colour 1 the wait; the picture and its text must
        // change together.
        const Color colour = Hud().color_numColor[c.shrinking ? 0 : 1];
        EXPECT_EQ(At("Main/Poison").Get<Image>().color, colour);
        EXPECT_EQ(At("Main/Poison/Text").Get<Label>().color, colour);
    }
    // Due east of the next centre, the arrow points west: a heading of 270.
    const Vector3 arrow = At("Main/Poison/Pos").LocalRotation() * kUp;
    EXPECT_NEAR(arrow.x, -1, 1e-4f);
    EXPECT_NEAR(arrow.y, 0, 1e-4f);
}

}  // namespace
