// A new account's guide, played by fingers alone on the touch sticks and the HUD's buttons: the loading screen sends
// a new account of the local server there; then the camp, the armoury (two guns and their rounds), the boars' pen,
// the throwing, rolling and healing yards, the duel in the arena, and on to the menu hub. The test reads the game's
// state to decide where to go and what to aim at, as a player reads the screen and its hints. FOGFALL_SHOTS keeps a
// picture of every lesson; FOGFALL_JOURNEY_SIZE=WxH plays it on another screen shape, FOGFALL_JOURNEY_SEED on another
// seed.

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/ControlList.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Guide/G_GuideMgr.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Server/LocalServer.h"
#include "UI/Menu/UI_Selection.h"
#include "playtest/TouchJourney.h"
#include "support/TempFolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <set>
#include <string>

namespace {

using TAVO_Data::ItemType;

constexpr float kCornerReach = 0.3f;
constexpr float kKeyCornerReach = 1;
constexpr float kPickNear = 0.8f;  // standing on an item, well within the reach of its pick-up
constexpr float kWalkSeconds = 40;
constexpr float kAimHoldSeconds = 0.4f;
constexpr float kCloseInShare = 0.7f;  // a target is approached until it is this share of the weapon's range away
constexpr float kStageSeconds = 120;
constexpr float kShortestDelay = 0.05f;
constexpr float kHealSeconds = 10;     // the longest wait for a full stock to heal
constexpr float kRoadSeconds = 30;     // from launch to the guide, and on to a usable hub
constexpr float kMouseReach = 200;     // pixels from the screen's middle to where the mouse aims
constexpr float kKeyDeadZone = 0.38f;  // a share of a way this small is walked without its key

// Where the lessons are, as a player finds them along the road.
const Vector3 kPen{0, 0, -22};
const Vector3 kRollYard{0, 0, 22};
const Vector3 kArena{0, 0, 84};

class GuideTouchTest : public TouchJourney {
protected:
    GuideTouchTest() : TouchJourney(kCornerReach) {
        if (const char* seed = std::getenv("FOGFALL_JOURNEY_SEED")) options.game.seed = std::stoull(seed);
        if (const char* size = std::getenv("FOGFALL_JOURNEY_SIZE")) {
            int width = 0, height = 0;
            if (std::sscanf(size, "%dx%d", &width, &height) == 2) options.game.size = {width, height};
        }
    }

    G_GuideMgr& Guide() const { return *Scene::FindComponent<G_GuideMgr>(); }
    int GuideStep() const { return Guide().GuideStep; }

    /// The information line as the player reads it; empty while it is closed.
    std::string Hint() const {
        for (const ControlInfo& control : ControlList::List()) {
            if (control.path.find("Panel_TextInfo/Show/Back/Text") != std::string::npos) return control.text;
        }
        return "";
    }

    // With keyboard and mouse the same moves are keys held and the mouse's left button held where the aim points.

    void PushMoveStick(Vector2 worldDirection) override {
        if (options.game.keyboard) return HoldMoveKeys(worldDirection);
        TouchJourney::PushMoveStick(worldDirection);
    }
    void ReleaseMoveStick() override {
        if (options.game.keyboard) return HoldMoveKeys({});
        TouchJourney::ReleaseMoveStick();
    }
    void PushAimStick(Vector2 worldDirection) override {
        if (!options.game.keyboard) return TouchJourney::PushAimStick(worldDirection);
        // The aim is the pointer's offset from the screen's middle; up on the screen is +z.
        const Vector2 d = Normalized(worldDirection) * kMouseReach;
        aimAt_ = Vector2(Screen::Width() / 2.0f + d.x, Screen::Height() / 2.0f - d.y);
        game->Finger(0, aimHeld_ ? Playtest::Touch::move : Playtest::Touch::down, aimAt_);
        aimHeld_ = true;
    }
    void ReleaseAimStick() override { ReleaseStick(options.game.keyboard ? 0 : kAimFinger, aimHeld_, aimAt_); }

    /// Holds the arrow keys of the letters that lead that way, and lets the others go.
    void HoldMoveKeys(Vector2 worldDirection) {
        const Vector2 d = Normalized(worldDirection);
        const std::pair<const char*, bool> keys[] = {{"W", d.y > kKeyDeadZone},
                                                     {"S", d.y < -kKeyDeadZone},
                                                     {"D", d.x > kKeyDeadZone},
                                                     {"A", d.x < -kKeyDeadZone}};
        for (const auto& [key, down] : keys) {
            if (down == (heldKeys_.count(key) > 0)) continue;
            game->Key(key, down);
            if (down) {
                heldKeys_.insert(key);
            } else {
                heldKeys_.erase(key);
            }
        }
    }

    bool WalkTo(Vector3 target, float near, float seconds = kWalkSeconds) {
        return TouchJourney::WalkTo(target, near, seconds);
    }

    /// Walks onto the nearest lying item of that id and waits for the pick-up to see it.
    void WalkOnto(ItemType type, int itemId) {
        const Ref<B_Item> item = NearestLying(type, [&](const B_Item& lying) { return lying.ItemId() == itemId; });
        ASSERT_TRUE(item) << "nothing of id " << itemId << " lies in the guide; the player at " << Where(OwnerPos())
                          << " carries a stock of " << Pack().blood;
        ASSERT_TRUE(WalkTo(item->Owner().Position(), kPickNear)) << "to the item " << itemId;
        ASSERT_TRUE(StepUntil([&] { return item->state != B_Item::State::active; }, 1)) << "picking up " << itemId;
    }

    int Rounds(int bulletId) const {
        const Ref<G_Item_Bullet>* stack = Pack().list_bullet.Find(bulletId);
        return stack ? (*stack)->num : 0;
    }

    // Fighting by touch: the player aims at the nearest opponent that shows on its screen, holds the aim and lifts
    // the finger to fire, again and again, closing in on one beyond its weapon's reach.

    /// The slot of the gun that does the most damage a second with rounds to fire; -1 with none.
    int GunSlot() const {
        int slot = -1;
        float best = -1;
        for (const auto& [index, weapon] : Pack().GetWeaponAll()) {
            const TAVO_Data::WeaponInfo& info = weapon->weapon;
            if (info.type == TAVO_Data::WeaponType::knife) continue;
            if (weapon->bulletNumNow <= 0 && Pack().AI_GetBulletInfoByWeapon(weapon).num <= 0) continue;
            const float perSecond = (info.damage.x + info.damage.y) / 2 / std::max(info.fireDelay, kShortestDelay);
            if (perSecond > best) {
                best = perSecond;
                slot = index;
            }
        }
        return slot;
    }

    /// Takes the best gun in hand with a tap on its slot, between two aims.
    void TakeBestGun() {
        const int slot = GunSlot();
        if (slot < 0 || Pack().weaponActive == slot) return;
        Tap(fmt::format("Weapons/Slot{}", slot));
        StepUntil([&] { return Pack().weaponActive == slot; }, 1);
    }

    void Heal(bool heal) override {
        if (!options.game.keyboard) return TouchJourney::Heal(heal);
        if (heal == healHeld_) return;
        game->Key("R", heal);
        healHeld_ = heal;
    }

    Ref<G_CharacterState> NearestSeen(const std::vector<Ref<G_CharacterState>>& opponents) const {
        Ref<G_CharacterState> nearest;
        float best = std::numeric_limits<float>::max();
        for (const Ref<G_CharacterState>& opponent : opponents) {
            if (!opponent || opponent->HP <= 0 || !OnScreen(*opponent)) continue;
            const float d = Length(Flat(opponent->Owner().Position()) - Flat(OwnerPos()));
            if (d < best) {
                best = d;
                nearest = opponent;
            }
        }
        return nearest;
    }

    /// Fights the opponents of a stage until `done`, walking towards `seek` while none is in sight.
    bool FightUntil(const std::vector<Ref<G_CharacterState>>& opponents, Vector3 seek,
                    const std::function<bool()>& done) {
        float aimed = 0;
        const bool result = StepUntil(
            [&] {
                if (done() || Owner().HP <= 0) return true;
                if (!aimHeld_) TakeBestGun();
                const Ref<G_CharacterState> target = NearestSeen(opponents);
                const Vector2 toTarget = target ? Flat(target->Owner().Position()) - Flat(OwnerPos()) : Vector2();
                const bool inReach = target && Length(toTarget) <= Reach();
                Heal(!target && Owner().HP < Owner().GetHPMax() / 2 && Pack().blood > 0);
                if (inReach && aimed < kAimHoldSeconds) {
                    PushAimStick(toTarget);
                    aimed += kFrameSeconds;
                } else {
                    ReleaseAimStick();
                    aimed = 0;
                }
                if (target && Length(toTarget) > Reach() * kCloseInShare) {
                    PushMoveStick(WayTo(target->Owner().Position()));
                } else if (target) {
                    ReleaseMoveStick();
                } else {
                    PushMoveStick(WayTo(seek));
                }
                return false;
            },
            kStageSeconds);
        ReleaseAimStick();
        ReleaseMoveStick();
        Heal(false);
        return result;
    }

    /// Every lesson of the guide, from the camp on, by touch; ends as the hub is asked for.
    void PlayTheGuide() {
        ASSERT_TRUE(StepUntil([&] { return Level().MainPlayerState && GuideStep() == 2; }, 2));
        StepSeconds(1);
        Shot("guide-1-camp");
        EXPECT_FALSE(Hint().empty()) << "no hint at the start";

        // The armoury: the rounds first, then the guns lying beyond them; two guns fill the slots.
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::bullet, 2001));
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::weapon, 1001));
        Shot("guide-2-armoury");
        EXPECT_EQ(GuideStep(), 2);
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::bullet, 2002));
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::weapon, 1002));
        ASSERT_TRUE(StepUntil([&] { return GuideStep() >= 3; }, 1)) << "two guns in hand should bring out the boars";
        EXPECT_GT(Rounds(2001), 0);
        EXPECT_GT(Rounds(2002), 0);

        // The pen: three boars, fought with the aim stick.
        ASSERT_TRUE(StepUntil([&] { return Guide().WildEmList.size() == 3; }, 1));
        const std::vector<Ref<G_CharacterState>> boars = Guide().WildEmList;
        StepSeconds(0.5f);
        Shot("guide-3-boars");
        ASSERT_TRUE(FightUntil(boars, kPen, [&] { return GuideStep() >= 5; })) << "the boars outlasted the fight";
        ASSERT_GT(Owner().HP, 0) << "the boars won";
        Shot("guide-4-boars-beaten");

        // The throwing yard: a grenade picked up, taken in hand from its slot and thrown with the aim stick.
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::bomb, 3000));
        ASSERT_TRUE(Pack().bomb);
        const int grenades = Pack().GetBombNum();
        Tap("Weapons/Bomb");
        ASSERT_TRUE(StepUntil([&] { return Pack().weaponActive == Pack().bombIndex; }, 1)) << "the grenade in hand";
        PushAimStick({0, 1});
        StepSeconds(0.5f);
        Shot("guide-5-throwing");
        ReleaseAimStick();
        EXPECT_TRUE(StepUntil([&] { return Pack().GetBombNum() < grenades; }, 2)) << "the grenade was not thrown";

        // The rolling yard: a tap on the roll button, or the space bar.
        ASSERT_TRUE(WalkTo(kRollYard, 2));
        StepSeconds(1);
        Shot("guide-6-rolling");
        if (options.game.keyboard) {
            Press("Space");
        } else {
            Tap("Btn_Roll");
        }
        EXPECT_TRUE(StepUntil([&] { return Owner().IsRoll; }, 0.5f)) << "the roll button did nothing";

        // The healing yard: bandages and a kit into the stock, the armour on, and the stock used while the button is
        // held, until the player is whole again or the stock is gone.
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::blood, 5000));
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::blood, 5001));
        ASSERT_NO_FATAL_FAILURE(WalkOnto(ItemType::armor, 4000));
        EXPECT_GT(Owner().Armor, 0);
        EXPECT_GT(Pack().blood, 0);
        StepSeconds(1);
        Shot("guide-7-healing");
        if (Owner().HP < Owner().GetHPMax()) {
            const int hp = Owner().HP;
            Heal(true);
            StepUntil([&] { return Owner().HP >= Owner().GetHPMax() || Pack().blood <= 0; }, kHealSeconds);
            Heal(false);
            EXPECT_GT(Owner().HP, hp) << "holding the heal button healed nothing";
        }

        // The arena: walking in after the boars calls the training bot.
        ASSERT_EQ(GuideStep(), 6);
        ASSERT_TRUE(WalkTo(kArena, 20)) << "stuck at " << Where(OwnerPos());
        ASSERT_TRUE(StepUntil([&] { return !Guide().AIEmList.empty(); }, 2)) << "no bot in the arena";
        const std::vector<Ref<G_CharacterState>> bot = Guide().AIEmList;
        StepSeconds(0.5f);
        Shot("guide-8-duel");
        ASSERT_TRUE(FightUntil(bot, kArena, [&] { return GuideStep() >= 9; })) << "the duel did not end";
        ASSERT_GT(Owner().HP, 0) << "the training bot won";
        EXPECT_EQ(Owner().killNum, 1);
        StepSeconds(1);
        Shot("guide-9-done");
    }

    std::set<std::string> heldKeys_;

private:
    // Keys walk in eight directions only: a corner counts as passed a little further off.
    float CornerReach() const override { return options.game.keyboard ? kKeyCornerReach : kCornerReach; }
};

TEST_F(GuideTouchTest, ANewAccountIsTaughtEveryLessonByTouchAndComesToTheHub) {
    // A fresh installation signs in to the local server as a new account, which the loading screen sends here.
    TempFolder accounts;
    LocalServer server({.webPort = 0, .battlePort = 0, .accountPort = 0, .dataDir = accounts.Path()});
    server.Start();
    options.game.serverHost = "127.0.0.1";
    options.game.serverPort = server.Ports().web;
    Launch();
    ASSERT_TRUE(WaitUntil([] { return Scene::Name() == "GameField_Guide"; }, kRoadSeconds));
    ASSERT_NO_FATAL_FAILURE(PlayTheGuide());
    ASSERT_TRUE(StepUntilScene("Selection", 4));
    std::cout << "the guide took " << Time::Now() << " s of game time\n";
    // The hub takes over without a fault.
    ASSERT_TRUE(WaitUntil(
        [] {
            const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
            return hub && hub->isInit;
        },
        kRoadSeconds));
    Shot("guide-10-hub");
}

TEST_F(GuideTouchTest, ByKeyboardAndMouseAPlayerLearnsEveryLessonAndComesToTheHub) {
    options.game.keyboard = true;
    Launch("GameField_Guide");
    ASSERT_TRUE(StepUntilScene("GameField_Guide"));
    ASSERT_NO_FATAL_FAILURE(PlayTheGuide());
    ASSERT_TRUE(StepUntilScene("Selection", 4));
}

TEST_F(GuideTouchTest, TheSkipButtonLeadsStraightToTheHub) {
    Launch("GameField_Guide");
    ASSERT_TRUE(StepUntil([&] { return Scene::Name() == "GameField_Guide" && FindControl("跳过教学"); }, 2));
    Tap("跳过教学");
    ASSERT_TRUE(StepUntilScene("Selection", 1));
    StepSeconds(1);
}

}  // namespace
