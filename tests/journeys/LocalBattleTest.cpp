// A whole local battle on the real scenes, played only through the screen: fingers in one journey, the keyboard and
// the mouse in the other. The test reads the game's state to decide where to go, as a player reads the screen.
// FOGFALL_JOURNEY_SEED plays them on another seed; FOGFALL_SHOTS keeps their pictures, the touch journey's fights
// among them.

#include "Data/Match/Data_Game.h"
#include "Data/Player/DP_Coin.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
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
#include "Level/Items/G_LevelItem.h"
#include "UI/Hud/UI_Level.h"
#include "playtest/GameTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace {

using TAVO_Data::ItemType;

constexpr int kMoveFinger = 1;
constexpr int kAimFinger = 2;
constexpr float kStickReach = 100;  // pixels from where a finger lands to a full push
constexpr float kLongestBattle = 15 * 60;
constexpr float kSteerSeconds = 0.25f;
// The touch journey's match: the player and three bots, so that a scripted player can win it by fighting.
constexpr int kSmallMatch = 4;
// A finger holds the aim this long before it lifts and fires; continuous weapons fire all the while.
constexpr float kAimHoldSeconds = 0.3f;
// A target is approached until it is this share of the weapon's range away.
constexpr float kCloseInShare = 0.8f;
constexpr float kScreenMargin = 40;  // pixels: a fighter at the very edge is not yet seen
constexpr int kFightPictures = 12;
// The way round walls and crates is looked up again this often, and a corner counts as passed this near.
constexpr float kWaySeconds = 1;
constexpr float kCornerReach = 0.15f;
constexpr float kPickNear = 1.5f;  // within the fighter's reach for picking up
constexpr int kAmmunitionTries = 3;
constexpr float kPictureGapSeconds = 2;

Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

std::string Where(Vector3 v) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

bool Standing(const Ref<G_CharacterState>& fighter) {
    return fighter && fighter->GetState() == CharState::battle;
}

class LocalBattleTest : public GameTest {
protected:
    LocalBattleTest() {
        options.render = false;
        if (const char* seed = std::getenv("FOGFALL_JOURNEY_SEED")) options.game.seed = std::stoull(seed);
    }

    G_LevelMgr& Level() const { return *Scene::FindComponent<G_LevelMgr>(); }
    G_CharacterState& Owner() const { return *Level().MainPlayerState; }
    CharState OwnerState() const { return Owner().GetState(); }
    Vector3 OwnerPos() const { return Owner().Owner().Position(); }
    G_CharacterPack& Pack() const { return *Owner().mPack; }
    G_PoisonFogCtrl& Fog() const { return *Level().RelatePoisionFogCtrl; }
    int Coins() const { return TAVO_Data::Data_Player::Instance().Coin().Coin_Get(); }

    /// Where the pictures go when FOGFALL_SHOTS names a folder, for a person to look at.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }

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

    // The touch sticks: a finger lands in the stick's area and is pushed the way the fighter should go or aim. A
    // stick's direction is the world's flat direction: right is +x, up is +z.

    void PushStick(int finger, std::string_view stick, bool& held, Vector2 worldDirection) {
        const Vector2 centre = *FindControl(stick);
        const Vector2 d = Normalized(worldDirection) * kStickReach;
        if (!held) {
            game->Finger(finger, Playtest::Touch::down, centre);
            Step();
            held = true;
        }
        game->Finger(finger, Playtest::Touch::move, {centre.x + d.x, centre.y - d.y});
    }

    void ReleaseStick(int finger, std::string_view stick, bool& held) {
        if (!held) return;
        game->Finger(finger, Playtest::Touch::up, *FindControl(stick));
        held = false;
    }

    void PushMoveStick(Vector2 worldDirection) { PushStick(kMoveFinger, "DirMove", moveHeld_, worldDirection); }
    void ReleaseMoveStick() { ReleaseStick(kMoveFinger, "DirMove", moveHeld_); }
    void PushAimStick(Vector2 worldDirection) { PushStick(kAimFinger, "DirAim", aimHeld_, worldDirection); }
    void ReleaseAimStick() { ReleaseStick(kAimFinger, "DirAim", aimHeld_); }

    /// The flat direction in which to push the move stick for `target`: along the shortest way round what stands
    /// between, as a player walks round a wall, or straight at it off the mesh.
    Vector2 WayTo(Vector3 target) {
        wayAge_ += kFrameSeconds;
        if (wayAge_ >= kWaySeconds || Length(Flat(target) - Flat(wayTarget_)) > kCornerReach) {
            way_ = NavMesh::FindPath(OwnerPos(), target);
            wayTarget_ = target;
            wayAge_ = 0;
        }
        while (!way_.empty() && Length(Flat(way_.front()) - Flat(OwnerPos())) < kCornerReach) way_.erase(way_.begin());
        return Flat(way_.empty() ? target : way_.front()) - Flat(OwnerPos());
    }

    /// Walks with the move stick until the fighter is within `near` of `target` (flat), or `seconds` pass.
    bool WalkTo(Vector3 target, float near, float seconds) {
        const bool reached = StepUntil(
            [&] {
                if (Length(Flat(target) - Flat(OwnerPos())) <= near) return true;
                PushMoveStick(WayTo(target));
                return false;
            },
            seconds);
        ReleaseMoveStick();
        Step();
        return reached;
    }

    Ref<B_Item> NearestLying(ItemType type, const std::function<bool(const B_Item&)>& wanted = {}) const {
        Ref<B_Item> nearest;
        float best = std::numeric_limits<float>::max();
        for (const Ref<B_Item>& item : Level().Item()->GetLevelItemLandByType(type)) {
            if (wanted && !wanted(*item)) continue;
            const float d = Length(Flat(item->Owner().Position()) - Flat(OwnerPos()));
            if (d < best) {
                best = d;
                nearest = item;
            }
        }
        return nearest;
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

    bool OnScreen(const G_CharacterState& fighter) const {
        const Ref<Camera> camera = Camera::Main();
        if (!camera || !fighter.modelShow) return false;
        const Vector3 p = camera->WorldToScreenPoint(fighter.Owner().Position());
        return p.z > 0 && p.x > kScreenMargin && p.y > kScreenMargin && p.x < Screen::Width() - kScreenMargin &&
               p.y < Screen::Height() - kScreenMargin;
    }

    Ref<G_CharacterState> NearestSeenBot() const {
        Ref<G_CharacterState> nearest;
        float best = std::numeric_limits<float>::max();
        for (const Ref<G_CharacterState>& bot : Level().AIPlayers) {
            if (!Standing(bot) || !OnScreen(*bot)) continue;
            const float d = Length(Flat(bot->Owner().Position()) - Flat(OwnerPos()));
            if (d < best) {
                best = d;
                nearest = bot;
            }
        }
        return nearest;
    }

    float Reach() const {
        const Ref<G_Item_Weapon> weapon = Pack().GetWeaponActive();
        return weapon ? weapon->weapon.range : 0;
    }

    /// One frame of the fight: the aim finger and, every steering period, the move finger.
    void FightStep(float& steer, float& aimed) {
        const Ref<G_CharacterState> target = NearestSeenBot();
        const Vector2 toTarget = target ? Flat(target->Owner().Position()) - Flat(OwnerPos()) : Vector2();
        const bool inReach = target && Length(toTarget) <= Reach();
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
        if (target && safe && Length(toTarget) > Reach() * kCloseInShare) {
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
        int hp = Owner().HP, kills = Owner().killNum, shots = 0;
        const bool result = StepUntil(
            [&] {
                if (done() || OwnerState() != CharState::battle) return true;
                FightStep(steer, aimed);
                sinceShot += kFrameSeconds;
                const bool firing = aimHeld_ && aimed > kAimHoldSeconds * 0.5f;
                const bool hurt = Owner().HP<hp, killed = Owner().killNum> kills;
                hp = Owner().HP;
                kills = Owner().killNum;
                if ((firing || hurt || killed) && shots < kFightPictures &&
                    (killed || sinceShot >= kPictureGapSeconds)) {
                    Shot(fmt::format("battle-fight-{:02}-{}", shots++, killed ? "kill" : hurt ? "hit" : "shooting"));
                    sinceShot = 0;
                }
                return false;
            },
            kLongestBattle);
        ReleaseAimStick();
        ReleaseMoveStick();
        return result;
    }

    /// The first weapon slot that holds a gun, -1 with none.
    int GunSlot() const {
        for (const auto& [index, weapon] : Pack().GetWeaponAll()) {
            if (weapon->weapon.type != TAVO_Data::WeaponType::knife) return index;
        }
        return -1;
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
        Tap(fmt::format("Weapons/Slot{}", slot));
        ASSERT_TRUE(StepUntil([&] { return Pack().weaponActive == slot; }, 1));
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
    bool moveHeld_ = false;
    bool aimHeld_ = false;
    std::vector<Vector3> way_;
    Vector3 wayTarget_;
    float wayAge_ = kWaySeconds;
};

TEST_F(LocalBattleTest, ByTouchAPlayerLandsArmsItselfOutlastsEveryoneAndIsPaid) {
    StartBattle(kSmallMatch);
    ASSERT_EQ(Level().PlayerNum, kSmallMatch);
    const int coinsBefore = Coins();
    JumpAndLand();
    const auto over = [&] { return Level().IsOver || Owner().IsOver(); };
    for (int life = 1;; ++life) {
        ArmYourself();
        if (HasFatalFailure()) return;
        Shot(fmt::format("battle-armed-{}", life));
        ASSERT_TRUE(FightUntil(over));
        // Dead: the next life's offers come, or the end when none is left.
        ASSERT_TRUE(StepUntil([&] { return over() || OwnerState() == CharState::buy; }, 4));
        if (over()) break;
        ReturnWithoutBuying();
        if (HasFatalFailure()) return;
    }
    std::cout << "the player's kills: " << Owner().killNum << ", deaths: " << Owner().list_beKill.size() << "\n";
    EXPECT_TRUE(Level().IsOver) << "the owner fell first";
    EXPECT_GE(Owner().killNum, 1) << "the player won without fighting";
    ASSERT_TRUE(StepUntil([&] { return Level().UILevel()->realOver; }, 2));
    StepSeconds(3);
    Shot("battle-won");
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
