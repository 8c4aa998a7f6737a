/*
 * Plays a local fighter through simulated keys, mouse and touch sticks, and checks the fire state,
 * aim, movement and items that result. Start launches the yard in keyboard or touch mode and keeps
 * the fighter with its input and pack; the touch fixture reuses it and adds helpers that turn
 * stick travel into window pixels. An input event is queued first and takes effect when a frame is
 * stepped, so the order of events and Step calls is part of what is tested. A release shows up as
 * a fire state in one frame, and the weapon's delay is checked a frame later.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/SyntheticInput.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Fighters/Companions/CompanionYard.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/Companions/G_CharacterMSCtrl.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Hud/UI_Level.h"

using FireState = G_CharacterInput::FireState;
using TAVO_Data::ItemType;

namespace {

// These are item ids in the game's tables; the drops below use them to put a particular item at
// the fighter's feet.
constexpr int kRifle = 1001;
constexpr int kRifleRounds = 2001;
constexpr int kGrenade = 3000;
constexpr float kSpeed = 6;

class G_CharacterInputTest : public CompanionYard {
protected:
    // The keyboard flag picks the control scheme for the whole yard, so it can't change within a
    // test without another launch.
    void Start(bool keyboard) {
        LaunchYard(keyboard, true);
        owner = Place(NetIdentity::owner, {0, 0, 0});
        input = owner->mInput;
        pack = owner->mPack;
    }
    /// Holds a key for `seconds` and gives how far the fighter went.
    Vector3 HoldKey(std::string_view key, float seconds) {
        const Vector3 from = owner->Owner().Position();
        game->Key(key, true);
        StepSeconds(seconds);
        game->Key(key, false);
        // One more frame lets the release be seen, so the fighter isn't still walking when the
        // next part of a test begins.
        Step();
        return owner->Owner().Position() - from;
    }
    // Key down and key up each get a frame of their own. Without the Step between them the press
    // could come and go unseen, and without the last one a second press of the same key might look
    // like one long hold.
    void PressKey(std::string_view key) {
        game->Key(key, true);
        Step();
        game->Key(key, false);
        Step();
    }
    // Null when the chosen slot holds a bomb, which the reload test relies on.
    Ref<G_Item_Weapon> Active() const { return pack->GetWeaponActive(); }

    Ref<G_CharacterState> owner;
    Ref<G_CharacterInput> input;
    Ref<G_CharacterPack> pack;
};

// Keyboard and mouse

TEST_F(G_CharacterInputTest, KeysMoveAtFullSpeedOverTheMesh) {
    Start(true);
    const Vector3 right = HoldKey("D", 1);
    EXPECT_NEAR(right.x, kSpeed, 0.3f);
    EXPECT_NEAR(right.z, 0, 0.01f);
    EXPECT_NEAR(owner->Owner().Position().y, 0, 0.01f) << "on the ground";
    // HoldKey handles one key at a time, so the two keys are held by hand here. The combined
    // direction must be cut to length 1: at speed 6, a second covers 6 units and not the 8.5 that
    // two full axes would add up to.
    const Vector3 diagonal = [&] {
        const Vector3 from = owner->Owner().Position();
        game->Key("W", true);
        game->Key("A", true);
        StepSeconds(1);
        game->Key("W", false);
        game->Key("A", false);
        Step();
        return owner->Owner().Position() - from;
    }();
    EXPECT_NEAR(Length(Flat(diagonal)), kSpeed, 0.3f) << "a diagonal is no faster";
    EXPECT_LT(diagonal.x, 0);
    EXPECT_GT(diagonal.z, 0);
    EXPECT_NEAR(Length(owner->CurrentAim), 1, 0.01f) << "the aim follows the walk";
}

TEST_F(G_CharacterInputTest, APushIntoAWallSlidesAlongItAndRoundItsEnd) {
    // The yard's wall runs from x -5 to 5 at z 13.5 to 14.5; the fighter starts below it and pushes up and to the
    // right, as a player heading for a door beside a wall's end does.
    LaunchYard(true, true);
    // Start isn't used because the fighter has to begin one unit below the wall. It has 3 units to
    // slide to reach the end at x 5, well within two seconds at speed 6, and then room to climb
    // past z 14.5.
    owner = Place(NetIdentity::owner, {2, 0, 12.5f});
    game->Key("W", true);
    game->Key("D", true);
    StepSeconds(2);
    game->Key("W", false);
    game->Key("D", false);
    Step();
    const Vector3 end = owner->Owner().Position();
    EXPECT_GT(end.x, 5) << "it stopped at the wall";
    EXPECT_GT(end.z, 14.5f) << "it didn't come round the wall's end";
}

TEST_F(G_CharacterInputTest, NumberKeysChooseSlotsAndTheFirstPressedWins) {
    Start(true);
    Drop(ItemType::weapon, kRifle, 1, {0, 0, 0});
    Drop(ItemType::weapon, 1003, 1, {0, 0, 0});
    // The drops lie at the fighter's feet and are picked up as frames pass. The knife it starts
    // with keeps slot 0, so the two weapons land in slots 1 and 2.
    Step(3);
    ASSERT_TRUE(pack->list_weapon[2]);
    PressKey("3");
    EXPECT_EQ(pack->weaponActive, 2);
    PressKey("2");
    EXPECT_EQ(pack->weaponActive, 1);
    // Both keys go down before the same frame, so time can't settle which came first and the lower
    // number wins. Slot 1 is in hand beforehand, so a win for key 2 would leave 1 and be noticed.
    game->Key("1", true);
    game->Key("2", true);
    Step();
    game->Key("1", false);
    game->Key("2", false);
    Step();
    EXPECT_EQ(pack->weaponActive, 0);
}

TEST_F(G_CharacterInputTest, QReloadsTheWeaponInHandAndDoesNothingWithoutOne) {
    Start(true);
    Drop(ItemType::weapon, kRifle, 1, {0, 0, 0});
    Drop(ItemType::bullet, kRifleRounds, 90, {0, 0, 0});
    Step(3);
    PressKey("2");
    const Ref<G_Item_Weapon> rifle = Active();
    // A dropped rifle fills itself once it is in hand, without Q. The test waits for that first
    // reload to end so that it can't be mistaken for the one Q starts.
    ASSERT_TRUE(StepUntil([&] { return rifle->bulletNumNow == rifle->weapon.bulletMax; }, 4));
    // A partly filled magazine gives Q something to do.
    rifle->bulletNumNow = 3;
    PressKey("Q");
    EXPECT_TRUE(rifle->isBulletUpload);
    ASSERT_TRUE(StepUntil([&] { return !rifle->isBulletUpload; }, 4));
    EXPECT_EQ(rifle->bulletNumNow, rifle->weapon.bulletMax);

    Drop(ItemType::bomb, kGrenade, 1, {0, 0, 0});
    Step(2);
    // Choosing the bomb slot makes the active weapon null while the rifle stays in the pack, so
    // the rifle can still be watched.
    pack->SetWeaponActive(pack->bombIndex);
    ASSERT_FALSE(Active());
    PressKey("Q");
    EXPECT_FALSE(rifle->isBulletUpload) << "no weapon in hand: nothing reloads";
}

TEST_F(G_CharacterInputTest, TheMouseAimsWhileHeldFiresOnReleaseAndTheRightButtonCancelsTheAim) {
    Start(true);
    // Window positions count down from the top, so 0.3 of the height lies above the centre and
    // aims towards positive z.
    const Vector2 rightOfCentre{Screen::Width() * 0.8f, Screen::Height() * 0.3f};
    const Ref<G_Item_Weapon> knife = Active();

    game->Finger(0, Playtest::Touch::down, rightOfCentre);
    Step(2);
    EXPECT_EQ(input->fire, FireState::staySide);
    EXPECT_TRUE(owner->isAimFire);
    EXPECT_GT(owner->CurrentAim.x, 0.8f) << "towards the pointer";
    EXPECT_GT(owner->CurrentAim.z, 0) << "the pointer is above the centre";
    // The pointer's distance from the centre, 0.8 - 0.5 = 0.3 of the width, is scaled by 0.03
    // units a pixel. In a window 1000 pixels wide that is 300 pixels, or 9 units.
    EXPECT_NEAR(owner->CurrentAimPos.pos.x, (Screen::Width() * 0.3f) * 0.03f, 0.1f);
    game->Finger(0, Playtest::Touch::up, rightOfCentre);
    Step();
    EXPECT_EQ(input->fire, FireState::up);
    // The release is only recorded in the frame before; the shot's delay is looked for after this
    // one.
    Step();
    EXPECT_GT(knife->fireDelay, 0) << "one shot on the release";
    EXPECT_FALSE(owner->isAimFire);

    // A second's wait lets the first shot run its course before the second aim.
    StepSeconds(1);
    game->Finger(0, Playtest::Touch::down, rightOfCentre);
    Step(2);
    SyntheticInput::MouseButton(1, true, rightOfCentre);
    Step();
    EXPECT_EQ(input->fire, FireState::stayNo);
    EXPECT_FALSE(owner->isAimFire);
    // Letting go of the right button must not bring the aim back while the left one is still down.
    SyntheticInput::MouseButton(1, false, rightOfCentre);
    Step(2);
    EXPECT_EQ(input->fire, FireState::stayNo) << "cancelled until the left button lets go";
    game->Finger(0, Playtest::Touch::up, rightOfCentre);
    Step();
    EXPECT_EQ(input->fire, FireState::up) << "the left button's release still counts";
}

TEST_F(G_CharacterInputTest, AClickOnTheHudNeitherAimsNorFires) {
    Start(true);
    Drop(ItemType::weapon, kRifle, 1, {0, 0, 0});
    Step(3);
    const auto slot = FindControl("Slot1");
    ASSERT_TRUE(slot);
    // Taken before the click, because the click changes the active weapon and a stray shot would
    // come from the knife.
    const Ref<G_Item_Weapon> knife = Active();
    // The press begins on a control, so the pointer belongs to the HUD: the fire state stays at
    // wait for the whole hold, and the slot changes once the finger is up.
    game->Finger(0, Playtest::Touch::down, *slot);
    Step(2);
    EXPECT_EQ(input->fire, FireState::wait);
    EXPECT_FALSE(owner->isAimFire);
    game->Finger(0, Playtest::Touch::up, *slot);
    Step(2);
    EXPECT_EQ(pack->weaponActive, 1) << "the slot was chosen";
    EXPECT_EQ(knife->fireDelay, 0) << "and nothing was fired";
}

TEST_F(G_CharacterInputTest, KeysRollAndHealAndTakeArmour) {
    Start(true);
    StepSeconds(1.1f);  // a fighter's first roll waits a second
    PressKey("Space");
    EXPECT_TRUE(owner->IsRoll);
    const Vector3 from = owner->Owner().Position();
    StepSeconds(0.3f);
    EXPECT_GT(Distance(owner->Owner().Position(), from), 1) << "a roll without input goes straight ahead";
    // The roll has to be over before healing is tried.
    StepSeconds(1.5f);

    owner->SetHP(600);
    pack->blood = 300;
    // Healing lasts as long as the key is held, so the state is checked during the hold and again
    // after the release.
    game->Key("R", true);
    Step(2);
    EXPECT_TRUE(pack->bloodIsUse);
    StepSeconds(0.5f);
    game->Key("R", false);
    Step();
    EXPECT_FALSE(pack->bloodIsUse);
    EXPECT_GT(owner->HP, 600);

    // The roll has carried the fighter away from the origin, so the armour is dropped where it
    // stands now.
    const Vector3 feet = owner->Owner().Position();
    Drop(ItemType::armor, 4000, 100, feet);
    Step(2);
    // The first armour is put on without a key because the fighter wears none. The second, though
    // better, waits on the ground until E is pressed.
    Drop(ItemType::armor, 4001, 350, feet);
    Step(2);
    EXPECT_EQ(owner->Armor, 100);
    PressKey("E");
    EXPECT_EQ(owner->Armor, 350);
}

TEST_F(G_CharacterInputTest, NothingButMovementActsOutsideTheFireStates) {
    Start(true);
    // Dead is the state tried here; aiming and walking are asked for together and neither may act.
    owner->Net_State_ToDead(nullptr, 0, false);
    Step();
    const Vector3 from = owner->Owner().Position();
    game->Finger(0, Playtest::Touch::down, {Screen::Width() * 0.8f, Screen::Height() * 0.3f});
    game->Key("D", true);
    Step(10);
    EXPECT_EQ(input->fire, FireState::wait);
    EXPECT_EQ(Distance(owner->Owner().Position(), from), 0) << "the dead don't walk";
    EXPECT_EQ(owner->MoveSpeedReal, 0);
    game->Key("D", false);
    game->Finger(0, Playtest::Touch::up, {Screen::Width() * 0.8f, Screen::Height() * 0.3f});
    Step();
}

TEST_F(G_CharacterInputTest, TheTestVehicleComesOnVAndTurnsWithTheFighter) {
    Start(true);
    PressKey("V");
    ASSERT_TRUE(owner->CurrentV);
    // The test vehicle is a child object with its own controller, which points back to the fighter
    // that drives it.
    const Ref<G_CharacterMSCtrl> tank = owner->CurrentV->GetComponent<G_CharacterMSCtrl>();
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->mState, owner);
    // The hull turns over time, so the key is held for 1.5 s before its direction is compared.
    HoldKey("D", 1.5f);
    EXPECT_GT(owner->CurrentV->Forward().x, 0.95f) << "the hull turns to the way it goes";
    const Ref<Animator> anim = owner->CurrentV->GetComponent<Animator>();
    const Vector2 somewhere{Screen::Width() * 0.8f, Screen::Height() * 0.3f};
    game->Finger(0, Playtest::Touch::down, somewhere);
    Step();
    game->Finger(0, Playtest::Touch::up, somewhere);
    Step();
    EXPECT_TRUE(anim->GetBool("bFire"));
    StepSeconds(0.3f);
    EXPECT_FALSE(anim->GetBool("bFire")) << "a quarter of a second";
    // Pressing V again may not leave two vehicles on the fighter, so the controllers below it are
    // counted.
    PressKey("V");
    EXPECT_EQ(owner->Owner().GetComponentsInTree<G_CharacterMSCtrl>().size(), 1u) << "one at a time";
}

// Touch

class G_CharacterTouchTest : public G_CharacterInputTest {
protected:
    void SetUp() override { Start(false); }

    UI_Input_DirFree& Stick(bool aim) const {
        const Ref<UI_Level> hud = level->UILevel();
        return aim ? *hud->dirAim : *hud->dirMove;
    }
    /// Window pixels of a stick's centre, and of its knob's full travel.
    Vector2 Centre(bool aim) const {
        const Rect bounds = Stick(aim).Owner().Get<WidgetRect>().ScreenBounds();
        // Widget bounds count up from the bottom of the screen and finger positions count down
        // from the top, so y is turned over.
        return {bounds.Centre().x, Screen::Height() - bounds.Centre().y};
    }
    float Travel(bool aim) const {
        // The knob's full travel is 0.28 of the background's width: a background 200 pixels wide
        // gives 56 pixels.
        return 0.28f * Stick(aim).Owner().At("Back").Get<WidgetRect>().ScreenBounds().size.x;
    }
    /// A finger pressed on a stick and pulled right by `share` of its travel; held there.
    void Pull(int finger, bool aim, float share) {
        const Vector2 from = Centre(aim);
        game->Finger(finger, Playtest::Touch::down, from);
        Step();
        const Vector2 to = from + Vector2(share * Travel(aim), 0);
        // The finger stops halfway for a frame, so the stick sees a drag and not a single leap.
        game->Finger(finger, Playtest::Touch::move, Lerp(from, to, 0.5f));
        Step();
        game->Finger(finger, Playtest::Touch::move, to);
        Step();
        // Lift releases at this position. It is shared by all fingers, so a Lift belongs to the
        // latest Pull.
        held = to;
    }
    void Lift(int finger) {
        game->Finger(finger, Playtest::Touch::up, held);
        Step();
    }

    Vector2 held;
};

TEST_F(G_CharacterTouchTest, TheMoveStickMovesAtFullSpeedPastItsDeadZone) {
    // 0.3 of the travel is just past the dead zone; speed doesn't grow with travel beyond it.
    Pull(1, false, 0.3f);
    const Vector3 from = owner->Owner().Position();
    StepSeconds(1);
    EXPECT_NEAR(owner->Owner().Position().x - from.x, kSpeed, 0.4f) << "travel 0.3 moves at full speed";
    Lift(1);
    const Vector3 stopped = owner->Owner().Position();
    Step(5);
    EXPECT_NEAR(Distance(owner->Owner().Position(), stopped), 0, 0.01f);
}

TEST_F(G_CharacterTouchTest, TheAimSticksTravelDecidesTheFireState) {
    struct Case {
        float share;
        FireState held;
    };
    // The travel beyond the dead zone of 0.2 is rescaled to 0..1 and compared with 0.8.
    const Case cases[] = {
        {0.15f, FireState::stayNo}, {0.5f, FireState::stay}, {0.83f, FireState::stay}, {0.9f, FireState::staySide}};
    // 0.15 is inside the dead zone. 0.5 gives (0.5 - 0.2) / 0.8 = 0.375 and 0.83 gives 0.7875,
    // both below 0.8, while 0.9 gives 0.875 and crosses it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Pull(2, true, c.share);
        EXPECT_EQ(input->fire, c.held);
        if (c.held == FireState::stay) {
            // The stick's own reading is used, since whole window pixels or the widget's scale may
            // shift it slightly from the share asked for.
            const float travel = Length(Stick(true).dir);
            EXPECT_NEAR(Length(owner->CurrentAimPos.pos), (travel - 0.2f) / 0.8f, 0.01f);
            EXPECT_GT(owner->CurrentAim.x, 0.99f);
        }
        // The stick goes back to its centre before the lift, and the wait that follows keeps the
        // effects of one case out of the next.
        game->Finger(2, Playtest::Touch::move, Centre(true));
        Step();
        Lift(2);
        StepSeconds(1.5f);
    }
}

TEST_F(G_CharacterTouchTest, AReleaseFiresAimedAndATapFiresByItself) {
    const Ref<G_Item_Weapon> knife = Active();
    Pull(2, true, 0.6f);
    Lift(2);
    EXPECT_EQ(input->fire, FireState::up);
    Step();
    EXPECT_GT(knife->fireDelay, 0) << "an aimed release fires";
    EXPECT_EQ(Stick(true).touch, TouchState::wait) << "the release is consumed";

    StepSeconds(1);
    // A travel of 0.1 never leaves the dead zone, so the release counts as a tap and gives Auto
    // instead of up.
    Pull(2, true, 0.1f);
    Lift(2);
    EXPECT_EQ(input->fire, FireState::Auto) << "a tap";
    Step();
    EXPECT_EQ(knife->fireDelay, 0) << "a single-shot weapon fires nothing on a tap";
}

TEST_F(G_CharacterTouchTest, AThrowIsAimedWithTheStickAndLandsWhereTheMarkerWas) {
    Drop(ItemType::bomb, kGrenade, 1, {0, 0, 0});
    Step(2);
    pack->SetWeaponActive(pack->bombIndex);
    const Ref<G_Item_Bomb> grenade = pack->GetBomb();
    ASSERT_TRUE(grenade);
    Pull(2, true, 0.6f);
    EXPECT_TRUE(owner->isBombShow);
    EXPECT_EQ(owner->MoveSpeed, 0) << "a thrower stands still while aiming";
    const Vector3 aimed = owner->GetBombLocalPos(grenade->bomb);
    // The throw distance grows with the rescaled travel: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, half
    // of the bomb's flyDis.
    EXPECT_NEAR(aimed.x, (Length(Stick(true).dir) - 0.2f) / 0.8f * grenade->bomb.flyDis, 0.05f);
    Lift(2);
    EXPECT_TRUE(StepUntil([&] { return pack->GetBombNum() == 0; }, 1)) << "thrown";
}

}  // namespace
