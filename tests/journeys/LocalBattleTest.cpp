// A whole local battle on the real scenes, played only through the screen: fingers in one journey, the keyboard and
// the mouse in the other. The test reads the game's state to decide where to go, as a player reads the screen.

#include "Data/Player/DP_Coin.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Core/Scene.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "UI/Hud/UI_Level.h"
#include "playtest/GameTest.h"

#include <cstdlib>
#include <limits>

namespace {

using TAVO_Data::ItemType;

constexpr int kMoveFinger = 1;
constexpr int kAimFinger = 2;
constexpr float kStickReach = 100;  // pixels from where a finger lands to a full push
constexpr float kLongestBattle = 15 * 60;
constexpr float kSteerSeconds = 0.25f;

Vector2 Flat(Vector3 v) {
    return {v.x, v.z};
}

class LocalBattleTest : public GameTest {
protected:
    LocalBattleTest() { options.render = false; }

    G_LevelMgr& Level() const { return *Scene::FindComponent<G_LevelMgr>(); }
    G_CharacterState& Owner() const { return *Level().MainPlayerState; }
    CharState OwnerState() const { return Owner().GetState(); }
    Vector3 OwnerPos() const { return Owner().Owner().Position(); }
    G_PoisonFogCtrl& Fog() const { return *Level().RelatePoisionFogCtrl; }
    int Coins() const { return TAVO_Data::Data_Player::Instance().Coin().Coin_Get(); }

    /// Where the pictures go when FOGFALL_SHOTS names a folder, for a person to look at.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }

    void StartBattle() {
        Launch("GameField_Battle");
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

    // The touch sticks: a finger lands in the stick's area and is pushed the way the fighter should go.

    Vector2 MoveStickCentre() const { return *FindControl("DirMove"); }

    void PushMoveStick(Vector2 worldDirection) {
        const Vector2 centre = MoveStickCentre();
        const Vector2 d = Normalized(worldDirection) * kStickReach;
        if (!moveHeld_) {
            game->Finger(kMoveFinger, Playtest::Touch::down, centre);
            Step();
            moveHeld_ = true;
        }
        game->Finger(kMoveFinger, Playtest::Touch::move, {centre.x + d.x, centre.y - d.y});
    }

    void ReleaseMoveStick() {
        if (!moveHeld_) return;
        game->Finger(kMoveFinger, Playtest::Touch::up, MoveStickCentre());
        moveHeld_ = false;
    }

    /// Walks with the move stick until the fighter is within `near` of `target` (flat), or `seconds` pass.
    bool WalkTo(Vector3 target, float near, float seconds) {
        const bool reached = StepUntil(
            [&] {
                const Vector2 d = Flat(target) - Flat(OwnerPos());
                if (Length(d) <= near) return true;
                PushMoveStick(d);
                return false;
            },
            seconds);
        ReleaseMoveStick();
        Step();
        return reached;
    }

    Ref<B_Item> NearestLying(ItemType type) const {
        Ref<B_Item> nearest;
        float best = std::numeric_limits<float>::max();
        for (const Ref<B_Item>& item : Level().Item()->GetLevelItemLandByType(type)) {
            const float d = Length(Flat(item->Owner().Position()) - Flat(OwnerPos()));
            if (d < best) {
                best = d;
                nearest = item;
            }
        }
        return nearest;
    }

    int WeaponsCarried() const { return static_cast<int>(Owner().mPack->GetWeaponAll().size()); }

    /// Keeps the fighter inside the safe circle, walking to the next one's centre, until `done` or the longest battle.
    bool SurviveUntil(const std::function<bool()>& done) {
        bool result = false;
        float steer = 0;
        result = StepUntil(
            [&] {
                if (done()) return true;
                steer -= kFrameSeconds;
                if (steer > 0) return false;
                steer = kSteerSeconds;
                const Vector2 toCentre = Flat(Fog().NextUsingCenter()) - Flat(OwnerPos());
                if (Length(toCentre) > std::max(2.0f, Fog().NextUsingRadius() * 0.3f)) {
                    PushMoveStick(toCentre);
                } else {
                    ReleaseMoveStick();
                }
                return false;
            },
            kLongestBattle);
        ReleaseMoveStick();
        return result;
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

    /// Between two lives: buys the first offer, places the next character and sends it in.
    void BuyAndReturn() {
        ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::buy; }, 4));
        Shot("battle-buy");
        const int coins = Coins();
        Tap("Btn_Buy");
        ASSERT_TRUE(StepUntil([&] { return Coins() < coins; }, 2)) << "the offer was not paid";
        Tap("Btn_ToSetPos");
        ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::setPos; }, 2));
        Shot("battle-setpos");
        Tap("Btn_ToLife");
        ASSERT_TRUE(StepUntil([&] { return OwnerState() == CharState::battle; }, 2));
    }

private:
    bool moveHeld_ = false;
};

TEST_F(LocalBattleTest, ByTouchAPlayerLandsArmsItselfOutlastsEveryoneAndIsPaid) {
    StartBattle();
    const int coinsBefore = Coins();
    JumpAndLand();

    const Ref<B_Item> gun = NearestLying(ItemType::weapon);
    ASSERT_TRUE(gun);
    const int carried = WeaponsCarried();
    ASSERT_TRUE(WalkTo(gun->Owner().Position(), 0.5f, 60));
    ASSERT_TRUE(StepUntil([&] { return WeaponsCarried() > carried; }, 2));
    Shot("battle-armed");

    ASSERT_TRUE(SurviveUntil([&] { return Level().IsOver || Owner().IsOver(); }));
    EXPECT_TRUE(Level().IsOver) << "the owner fell first";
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
        EXPECT_EQ(Owner().list_beKill.back().killerName, "毒雾");
        if (life == 2) break;
        BuyAndReturn();
        EXPECT_EQ(Owner().CharIndex, life + 1);
        EXPECT_GE(WeaponsCarried(), 2) << "the bought weapon is not in hand";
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
