// A whole local battle on the real scenes, played only through the screen: fingers in one journey, the keyboard and
// the mouse in the other. The test reads the game's state to decide where to go, as a player reads the screen.
// FOGFALL_JOURNEY_SEED plays them on another seed; FOGFALL_SHOTS keeps their pictures, the touch journey's fights
// among them.

#include "Data/Match/Data_Game.h"
#include "Data/Player/DP_Coin.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Platform/Screen.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "UI/Hud/UI_Level.h"
#include "playtest/TouchJourney.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace {

using TAVO_Data::ItemType;

constexpr float kLongestBattle = 15 * 60;
constexpr float kSteerSeconds = 0.25f;
// The touch journey's match: the player and two bots, so that a scripted player can win it by fighting.
constexpr int kSmallMatch = 3;
// A finger holds the aim this long before it lifts and fires; continuous weapons fire all the while.
constexpr float kAimHoldSeconds = 0.3f;
// A target is approached until it is this share of the weapon's range away.
constexpr float kCloseInShare = 0.8f;
constexpr int kFightPictures = 12;
// A corner of the way round walls and crates counts as passed this near.
constexpr float kCornerReach = 0.15f;
constexpr float kWayStride = 30;
constexpr float kPickNear = 1.5f;  // within the fighter's reach for picking up
constexpr int kAmmunitionTries = 3;
constexpr float kShortestDelay = 0.05f;
constexpr float kHealBelow = 0.6f;   // of the most hit points, with no enemy in sight
constexpr float kArmourDetour = 30;  // armour this near is worth the walk
constexpr float kPictureGapSeconds = 2;

bool Standing(const Ref<G_CharacterState>& fighter) {
    return fighter && fighter->GetState() == CharState::battle;
}

/// A battle in which the scripted touch player meets bots it can beat before the creatures find it.
constexpr uint64_t kTouchSeed = 7;

class LocalBattleTest : public TouchJourney {
protected:
    LocalBattleTest() : TouchJourney(kCornerReach) {
        options.render = false;
        if (const char* seed = std::getenv("FOGFALL_JOURNEY_SEED")) options.game.seed = std::stoull(seed);
    }

    CharState OwnerState() const { return Owner().GetState(); }
    G_PoisonFogCtrl& Fog() const { return *Level().RelatePoisionFogCtrl; }
    int Coins() const { return TAVO_Data::Data_Player::Instance().Coin().Coin_Get(); }

    /// Starts the battle with `fighters` in the match, or the game's own number when 0.
    void StartBattle(int fighters = 0) {
        Launch("GameField_Battle");
        if (fighters > 0) {
            // Before the battle scene builds: the match's size is read once, by the level manager's creation.
            TAVO_Data::Data_Game& match = TAVO_Data::Data_Game::Instance();
            match.PlayerMax = fighters;
            match.PlayerNum = fighters;
        }
        ASSERT_TRUE(StepUntilScene("GameField_Battle"));
        ASSERT_TRUE(StepUntil([&] { return Level().MainPlayerState && OwnerState() == CharState::plane; }));
    }

    /// Jumps out of the plane, falls quickly and lands.
    void JumpAndLand() {
        StepSeconds(3);
        Shot("battle-plane");
        Tap("Btn_Jump");
        ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::jump; }, 2));
        StepSeconds(1);
        Shot("battle-jump");
        Tap("Btn_JumpQuick");
        ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::battle; }, 30));
        Shot("battle-landed");
    }

    /// The target, or for a far one a point on the ground a stride towards it: a search across the whole island
    /// can end at a dead end near the straight line, such as inside a house.
    Vector3 WayGoal(Vector3 target) const override {
        const Vector2 d = Flat(target) - Flat(OwnerPos());
        if (Length(d) <= kWayStride) return target;
        const Vector2 step = Normalized(d) * kWayStride;
        const Vector3 point = OwnerPos() + Vector3(step.x, 0, step.y);
        const std::optional<NavHit> ground = NavMesh::Sample(point, kWayStride / 2);
        return ground ? ground->position : point;
    }

    int WeaponsCarried() const { return static_cast<int>(Pack().GetWeaponAll().size()); }

    /// Whether the fighter's pack holds the item, by its id.
    bool Carries(int itemId) const {
        const G_CharacterPack& pack = Pack();
        switch (TAVO_Data::Data_Asset::GetItemTypeByID(itemId)) {
            case ItemType::weapon: {
                const auto weapons = pack.GetWeaponAll();
                return std::any_of(weapons.begin(), weapons.end(),
                                   [&](const auto& slot) { return slot.second->ItemId() == itemId; });
            }
            case ItemType::bullet: {
                const Ref<G_Item_Bullet>* stack = pack.list_bullet.Find(itemId);
                return stack && (*stack)->num > 0;
            }
            case ItemType::bomb:
                return pack.bomb && pack.bomb->ItemId() == itemId;
            case ItemType::armor:
                return pack.armor && pack.armor->ItemId() == itemId;
            case ItemType::blood:
                return pack.blood > 0;
            default:
                return false;
        }
    }

    /// Keeps the fighter inside the safe circle, walking to the next one's centre, until `done` or the longest battle.
    bool SurviveUntil(const std::function<bool()>& done) {
        float steer = 0;
        const bool result = StepUntil(
            [&] {
                if (done()) return true;
                steer -= kFrameSeconds;
                if (steer > 0) return false;
                steer = kSteerSeconds;
                KeepToTheCircle();
                return false;
            },
            kLongestBattle);
        ReleaseMoveStick();
        return result;
    }

    /// Heads for the next circle's centre, and stands still near it.
    void KeepToTheCircle() {
        const Vector2 toCentre = Flat(Fog().NextUsingCenter()) - Flat(OwnerPos());
        if (Length(toCentre) > std::max(2.0f, Fog().NextUsingRadius() * 0.3f)) {
            PushMoveStick(WayTo(Fog().NextUsingCenter()));
        } else {
            ReleaseMoveStick();
        }
    }

    // Fighting by touch: the player aims at the nearest bot that shows on its screen, holds the aim and lifts the
    // finger to fire, again and again; it closes in on a bot beyond its weapon's reach and otherwise keeps to the
    // safe circle.

    /// The nearest enemy on the screen: a bot, or a boss or creature that has come within the weapon's reach.
    Ref<G_CharacterState> NearestSeenEnemy() const {
        Ref<G_CharacterState> nearest;
        float best = std::numeric_limits<float>::max();
        const auto consider = [&](const Ref<G_CharacterState>& enemy, float within) {
            if (!Standing(enemy) || !OnScreen(*enemy)) return;
            const float d = Length(Flat(enemy->Owner().Position()) - Flat(OwnerPos()));
            if (d < best && d <= within) {
                best = d;
                nearest = enemy;
            }
        };
        for (const Ref<G_CharacterState>& bot : Level().AIPlayers) consider(bot, std::numeric_limits<float>::max());
        for (const Ref<G_CharacterState>& boss : Level().list_boss) consider(boss, Reach());
        return nearest;
    }

    /// One frame of the fight: the aim finger and, every steering period, the move finger.
    void FightStep(float& steer, float& aimed) {
        const Ref<G_CharacterState> target = NearestSeenEnemy();
        const Vector2 toTarget = target ? Flat(target->Owner().Position()) - Flat(OwnerPos()) : Vector2();
        const bool inReach = target && Length(toTarget) <= Reach();
        Heal(!target && Owner().HP < Owner().GetHPMax() * kHealBelow && Pack().blood > 0);
        if (inReach && aimed < kAimHoldSeconds) {
            PushAimStick(toTarget);
            aimed += kFrameSeconds;
        } else {
            // The lift fires a held aim; a short rest lets the next press start a new aim.
            ReleaseAimStick();
            aimed = 0;
        }
        steer -= kFrameSeconds;
        if (steer > 0) return;
        steer = kSteerSeconds;
        const bool safe = !Fog().CheckInFog(OwnerPos(), 1);
        // Bots that pass by are left to fight each other; only the last one is hunted down.
        const bool hunt = inReach || Level().PlayerNow <= 2;
        if (target && safe && hunt && Length(toTarget) > Reach() * kCloseInShare) {
            PushMoveStick(WayTo(target->Owner().Position()));
        } else if (target && safe) {
            ReleaseMoveStick();
        } else {
            KeepToTheCircle();
        }
    }

    /// Fights until `done`, the fighter's death or the longest battle, keeping pictures of the fights.
    bool FightUntil(const std::function<bool()>& done) {
        float steer = 0, aimed = 0, sinceShot = kPictureGapSeconds;
        int hp = Owner().HP, kills = Owner().killNum;
        const bool result = StepUntil(
            [&] {
                if (done() || OwnerState() != CharState::battle) return true;
                // A better gun picked up on the way is taken in hand between two aims.
                if (!aimHeld_ && GunSlot() != Pack().weaponActive) return true;
                FightStep(steer, aimed);
                sinceShot += kFrameSeconds;
                const bool firing = aimHeld_ && aimed > kAimHoldSeconds * 0.5f;
                const bool hurt = Owner().HP<hp, killed = Owner().killNum> kills;
                hp = Owner().HP;
                kills = Owner().killNum;
                if ((firing || hurt || killed) && fightPictures_ < kFightPictures &&
                    (killed || sinceShot >= kPictureGapSeconds)) {
                    Shot(fmt::format("battle-fight-{:02}-{}", fightPictures_++,
                                     killed ? "kill"
                                     : hurt ? "hit"
                                            : "shooting"));
                    sinceShot = 0;
                }
                return false;
            },
            kLongestBattle);
        ReleaseAimStick();
        ReleaseMoveStick();
        Heal(false);
        return result;
    }

    /// The slot of the gun that does the most damage a second with rounds to fire, else of any gun; -1 with none.
    /// Rocket launchers are left alone: at close range they hurt their shooter.
    int GunSlot() const {
        int slot = -1;
        float best = -1;
        for (const auto& [index, weapon] : Pack().GetWeaponAll()) {
            const TAVO_Data::WeaponInfo& info = weapon->weapon;
            if (info.type == TAVO_Data::WeaponType::knife || info.type == TAVO_Data::WeaponType::rpg) continue;
            const bool rounds = weapon->bulletNumNow > 0 || Pack().AI_GetBulletInfoByWeapon(weapon).num > 0;
            const float perSecond = (info.damage.x + info.damage.y) / 2 / std::max(info.fireDelay, kShortestDelay);
            const float score = rounds ? perSecond : 0;
            if (score > best) {
                best = score;
                slot = index;
            }
        }
        return slot;
    }

    /// Takes the nearest gun unless it holds one, makes it the weapon in hand and takes ammunition for it if it has
    /// none in reserve.
    void ArmYourself() {
        if (GunSlot() < 0) {
            const Ref<B_Item> gun = NearestLying(ItemType::weapon, [](const B_Item& item) {
                const Ref<G_Item_Weapon> weapon = item.Owner().GetComponent<G_Item_Weapon>();
                return weapon && weapon->weapon.type != TAVO_Data::WeaponType::knife;
            });
            ASSERT_TRUE(gun);
            const Vector3 gunAt = gun->Owner().Position();
            ASSERT_TRUE(WalkTo(gunAt, kPickNear, 60))
                << "from " << Where(OwnerPos()) << " to the gun at " << Where(gunAt);
            ASSERT_TRUE(StepUntil([&] { return GunSlot() >= 0; }, 2));
        }
        const int slot = GunSlot();
        if (Pack().weaponActive != slot) {
            Tap(fmt::format("Weapons/Slot{}", slot));
            ASSERT_TRUE(StepUntil([&] { return Pack().weaponActive == slot; }, 1));
        }
        const Ref<G_Item_Weapon> inHand = Pack().GetWeaponActive();
        if (Pack().AI_GetBulletInfoByWeapon(inHand).num > 0) return;
        const TAVO_Data::WeaponType kind = inHand->weapon.type;
        const auto hasRounds = [&] { return Pack().AI_GetBulletInfoByWeapon(inHand).num > 0; };
        // A bot may take the rounds first: the player tries the next nearest.
        for (int tries = 0; tries < kAmmunitionTries && !hasRounds(); ++tries) {
            const Ref<B_Item> rounds = NearestLying(ItemType::bullet, [&](const B_Item& item) {
                const Ref<G_Item_Bullet> bullet = item.Owner().GetComponent<G_Item_Bullet>();
                return bullet && bullet->bullet.weapon == kind;
            });
            ASSERT_TRUE(rounds) << "no ammunition for the gun";
            WalkTo(rounds->Owner().Position(), kPickNear / (tries + 1), 60);
            StepUntil(hasRounds, 1);
        }
        ASSERT_TRUE(hasRounds()) << "no ammunition taken for the gun";
        PutOnArmour();
    }

    /// Walks to armour lying near, when it wears none, and takes it with the HUD's armour button.
    void PutOnArmour() {
        if (Pack().armor && Pack().armor->amount > 0) return;
        const Ref<B_Item> armour = NearestLying(ItemType::armor);
        if (!armour || Length(Flat(armour->Owner().Position()) - Flat(OwnerPos())) > kArmourDetour) return;
        if (!WalkTo(armour->Owner().Position(), kPickNear, kArmourDetour)) return;
        if (Pack().item_canPick != armour) return;
        Tap("Armor");
        EXPECT_TRUE(StepUntil([&] { return Pack().armor && Pack().armor->amount > 0; }, 1)) << "the armour in reach";
    }

    /// After a death with lives left: skips the offers, places the next character and sends it in.
    void ReturnWithoutBuying() {
        Tap("Btn_ToSetPos");
        ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::setPos; }, 2));
        Tap("Btn_ToLife");
        ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::battle; }, 2));
    }

    /// Holds the arrow key that leads away from the safe circle's centre until the fighter is dead.
    bool WalkIntoTheFogUntilDead() {
        std::string held;
        const bool died = StepUntil(
            [&] {
                if (OwnerState() == CharState::dead) return true;
                const Vector2 away = Flat(OwnerPos()) - Flat(Fog().FogCenter);
                const std::string key =
                    std::abs(away.x) > std::abs(away.y) ? (away.x > 0 ? "D" : "A") : (away.y > 0 ? "W" : "S");
                if (key != held) {
                    if (!held.empty()) game->Key(held, false);
                    game->Key(key, true);
                    held = key;
                }
                return false;
            },
            kLongestBattle);
        if (!held.empty()) game->Key(held, false);
        return died;
    }

    /// Between two lives: buys the first offer, places the next character and sends it in. Returns what was bought.
    TAVO_Data::SceneItemOne BuyAndReturn() {
        TAVO_Data::SceneItemOne bought;
        [&] {
            ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::buy; }, 4));
            Shot("battle-buy");
            bought = Owner().list_lifeBuy.front().item;
            const int coins = Coins();
            Tap("Item0/Btn_Buy");
            ASSERT_TRUE(StepUntil([&] { return Coins() < coins; }, 2)) << "the offer was not paid";
            Tap("Btn_ToSetPos");
            ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::setPos; }, 2));
            Shot("battle-setpos");
            Tap("Btn_ToLife");
            ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::battle; }, 2));
        }();
        return bought;
    }

    /// The last death was the fog's or a fighter's of this battle.
    void ExpectKilledByTheFogOrAFighter() const {
        const G_CharacterState::BeKillInfo& death = Owner().list_beKill.back();
        if (death.killerCharId < 0) {
            EXPECT_EQ(death.killerName, "毒雾");
        } else {
            EXPECT_FALSE(death.killerName.empty()) << "killed by fighter " << death.killerCharId;
        }
    }

private:
    int fightPictures_ = 0;
};

// Whether the scripted player outlasts the bots depends on the seed and on how the bots fight, as for a person: the
// journey asks for a fight by touch alone (kills) to the end of the player's match, its result and its pay.
TEST_F(LocalBattleTest, ByTouchAPlayerLandsArmsItselfFightsToTheEndAndIsPaid) {
    if (!std::getenv("FOGFALL_JOURNEY_SEED")) options.game.seed = kTouchSeed;
    StartBattle(kSmallMatch);
    ASSERT_EQ(Level().PlayerNum, kSmallMatch);
    const int coinsBefore = Coins();
    JumpAndLand();
    const auto over = [&] { return Level().IsOver || Owner().IsOver(); };
    ArmYourself();
    if (HasFatalFailure()) return;
    Shot("battle-armed");
    for (;;) {
        ASSERT_TRUE(FightUntil(over));
        if (over()) break;
        if (OwnerState() != CharState::battle) {
            // Dead: the next life's offers come, or the end when none is left.
            ASSERT_TRUE(StepUntil([&] { return over() || OwnerState() == CharState::buy; }, 4));
            if (over()) break;
            ReturnWithoutBuying();
            if (HasFatalFailure()) return;
            Shot(fmt::format("battle-life-{}", Owner().CharIndex + 1));
        }
        ArmYourself();
        if (HasFatalFailure()) return;
    }
    std::cout << "the player " << (Level().IsOver ? "won" : "fell") << " with " << Owner().killNum << " kills and "
              << Owner().list_beKill.size() << " deaths\n";
    EXPECT_GE(Owner().killNum + Owner().killBoss, 1) << "the player never won a fight by touch";
    ASSERT_TRUE(StepUntil([&] { return Level().UILevel()->realOver; }, 2));
    StepSeconds(3);
    Shot("battle-result");
    EXPECT_GT(Coins(), coinsBefore);
}

TEST_F(LocalBattleTest, ByKeyboardAndMouseAPlayerLosesThreeLivesBuyingBetweenThemAndIsPaid) {
    options.game.keyboard = true;
    StartBattle();
    TAVO_Data::Data_Player::Instance().Coin().Local_Coin_Set(1000);  // coins from earlier battles
    JumpAndLand();

    for (int life = 0; life < 3; ++life) {
        ASSERT_TRUE(WalkIntoTheFogUntilDead());
        ExpectKilledByTheFogOrAFighter();
        if (life == 2) break;
        const TAVO_Data::SceneItemOne bought = BuyAndReturn();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Owner().CharIndex, life + 1);
        EXPECT_TRUE(StepUntil([&] { return Carries(bought.ItemID); }, 1)) << "the bought item " << bought.ItemID;
        if (bought.ChildID >= 0) {
            EXPECT_TRUE(Carries(bought.ChildID)) << "what came with it, " << bought.ChildID;
        }
    }
    ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::over; }, 4));
    const int coins = Coins();
    ASSERT_TRUE(StepUntil([&] { return Level().UILevel()->realOver; }, 2));
    StepSeconds(3);
    Shot("battle-lost");
    EXPECT_FALSE(Level().IsOver);
    EXPECT_GT(Coins(), coins);
}

}  // namespace
