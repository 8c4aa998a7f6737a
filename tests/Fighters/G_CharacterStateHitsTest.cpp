/*
 * Follows a shot from the shooter's calculation to the loss on the target. A shot begins with
 * FireOnce, which finds its hits from the weapon in hand, or enters through Net_Fire with hits
 * already worked out; either way the loss lands later, so the level is stepped before HP is read.
 * The fixture supplies an owner as shooter and a bot as target. Around this path the tests check
 * armour, overlapping hits, kills and their reward, aim assist, and how an aim ends.
 */
#include "FighterArena.h"

#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Asset.h"

#include <cmath>

#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

namespace {

constexpr int kKnife = 1999;
// A knife's shot costs between these two amounts, so firing it through FireOnce can only be
// checked against a range, while a hit made by HitOf has an exact loss.
constexpr int kKnifeLow = 60;
constexpr int kKnifeHigh = 90;
/// Long enough for a blade's hit to land: one frame to play the shot, then 0.1 s and a little travel.
constexpr float kHitLands = 0.5f;

class HitsTest : public FighterArena {
protected:
    // The target stands 2 units along z, straight ahead of a shot along kForward. Tests that need
    // another distance or angle move it.
    void SetUp() override {
        shooter = Place(NetIdentity::owner, 0, {0, 0, 0});
        target = Place(NetIdentity::ai, 1, {0, 0, 2});
    }

    /// A blade's hit of `damage` on the target as the shooter works it out now.
    FireOtherInfo HitOf(int damage) const {
        // The entry carries the HP and armour left after the hit, not the damage, so it depends on
        // the target's state at this moment. Two entries made before either lands start from the
        // same values.
        const Vector2Int after = shooter->Local_GetFireEndResult(damage, target->HP, target->Armor);
        return {target, after.x, after.y, 0, 0};
    }

    /// Puts a loaded gun of `weaponId` into the shooter's slot 1 and takes it in hand.
    void Arm(int weaponId, int bulletId) {
        // The inventory has to be ready before a gun and rounds can be put into it.
        WaitReady(shooter);
        G_LevelItem& items = *level->Item();
        const Ref<G_Item_Weapon> gun =
            items.CreateLevelItem(TAVO_Data::ItemType::weapon, -1, weaponId, 1).As<G_Item_Weapon>();
        shooter->mPack->Pick_Weapon(gun, 1);
        shooter->mPack->Pick_Bullet(
            items.CreateLevelItem(TAVO_Data::ItemType::bullet, -1, bulletId, 30).As<G_Item_Bullet>());
        // The gun loads once it is in hand with rounds in the pack, so the wait for it to be able
        // to fire comes last.
        shooter->mPack->SetWeaponActive(1);
        ASSERT_TRUE(StepUntil([&] { return gun->CheakCanFire(); }, 5));
    }

    Ref<G_CharacterState> shooter;
    Ref<G_CharacterState> target;
};

// While there is armour, familyArmor comes off the damage first; the rest is taken from armor and
// then from hp.
struct ArmourCase {
    int damage, hp, armor, familyArmor;
    int hpAfter, armorAfter;
};

TEST_F(HitsTest, ArmourAbsorbsFirstAndTheFamilyReductionStopsAtZero) {
    const ArmourCase cases[] = {
        {80, 500, 50, 10, 480, 0},  // 70 after the reduction: 50 absorbed, 20 to HP
        {80, 500, 0, 10, 420, 0},   // no armour, no reduction
        {30, 500, 50, 0, 500, 20},  // all absorbed
        {5, 500, 50, 10, 500, 50},  // the reduction leaves nothing, and adds no armour
        {120, 40, 0, 0, -80, 0},    // HP may fall below 0 here
    };
    for (const ArmourCase& c : cases) {
        // The reduction is read from the fighter whose method is called, while HP and armour are
        // passed as arguments, so no target is needed here.
        shooter->mHomeSkill->home1_armor = c.familyArmor;
        EXPECT_EQ(shooter->Local_GetFireEndResult(c.damage, c.hp, c.armor), Vector2Int(c.hpAfter, c.armorAfter))
            << c.damage << " on " << c.hp << "/" << c.armor;
    }
}

// The healBetween amount is both missing from the target's HP when the hits are worked out and
// given back while they fly.
struct StackCase {
    const char* what;
    int armor;
    std::vector<int> hits;
    int healBetween;
    int hpAfter, armorAfter;
};

TEST_F(HitsTest, HitsInFlightTogetherEachTakeTheirLoss) {
    // With 50 armour, two hits of 100 cost 200 in all: 50 from the armour and 150 from HP, which
    // leaves 850. Three hits of 20 cost 60, so 10 get past the armour.
    const StackCase cases[] = {
        {"two hits of 100", 0, {100, 100}, 0, 800, 0},
        {"armour takes the first", 50, {100, 100}, 0, 850, 0},
        {"three small hits on armour", 50, {20, 20, 20}, 0, 990, 0},
        {"healing while it flies stays", 0, {100}, 200, 900, 0},
    };
    for (const StackCase& c : cases) {
        target->SetHP(target->HPMax);
        target->SetArmor(c.armor);
        if (c.healBetween) target->SetHP(target->HPMax - c.healBetween);
        // The whole volley is worked out before anything is fired. Two hits of 100 on 1000 HP both
        // say 900, so writing that value twice would leave 900 instead of 800; each hit has to
        // apply its own loss.
        std::vector<FireOtherInfo> volley;
        for (int damage : c.hits) volley.push_back(HitOf(damage));
        for (const FireOtherInfo& hit : volley) shooter->Net_Fire(kKnife, {0, 0, 0}, kForward, 3, {hit});
        // The healing arrives after the shot and before the hit: 800 + 200 = 1000, less 100 gives
        // 900. Writing the stored result of 700 would wipe out the healing.
        if (c.healBetween) target->UpdateHP(c.healBetween);
        StepSeconds(kHitLands);
        EXPECT_EQ(target->HP, c.hpAfter) << c.what;
        EXPECT_EQ(target->Armor, c.armorAfter) << c.what;
    }
}

TEST_F(HitsTest, AHitLandsATenthOfASecondAfterTheBulletsFlight) {
    struct Case {
        int weaponId;
        float distance;
        float lands;  // seconds after the shot is played
    };
    constexpr int kSubgun = 1002;  // its bullets fly 100 a second
    constexpr int kRifle = 1001;   // 120 a second
    const auto& tables = TAVO_Data::Data_Asset::Instance();
    // The speeds are checked first, so that a change in the tables shows up here and not as a
    // puzzling landing time.
    ASSERT_FLOAT_EQ(tables.GetWeaponCanUseBullet(kSubgun).flySpeed, 100);
    ASSERT_FLOAT_EQ(tables.GetWeaponCanUseBullet(kRifle).flySpeed, 120);
    // The first term is the flight, distance over speed: 20 / 100 = 0.2, 5 / 100 = 0.05 and 36 /
    // 120 = 0.3.
    const Case cases[] = {
        {kSubgun, 20, 0.2f + 0.1f + 0.1f},
        {kSubgun, 5, 0.05f + 0.1f + 0.1f},
        {kRifle, 36, 0.3f + 0.1f + 0.1f},
    };
    // The loss must be absent this long before the expected moment and present this long after it,
    // which leaves room for the moment to fall between two frames.
    constexpr float kMargin = 0.04f;
    for (const Case& c : cases) {
        target->SetHP(target->HPMax);
        target->Owner().SetPosition({0, 0, c.distance});
        shooter->Net_Fire(c.weaponId, {0, 0, 0}, kForward, 40, {HitOf(100)});
        Step();  // the shot is played
        StepSeconds(c.lands - kMargin);
        EXPECT_EQ(target->HP, target->HPMax) << c.weaponId << " over " << c.distance;
        StepSeconds(2 * kMargin);
        EXPECT_EQ(target->HP, target->HPMax - 100) << c.weaponId << " over " << c.distance;
    }
}

TEST_F(HitsTest, AHitToZeroOrBelowKillsAndCountsForTheShooter) {
    shooter->mHomeSkill->home7_killHp = 30;
    shooter->SetHP(500);
    target->SetHP(100);
    // The hit is worked out as 100 - 130 = -30, yet the target's HP ends at 0.
    shooter->Net_Fire(kKnife, {0, 0, 0}, kForward, 3, {HitOf(130)});
    StepSeconds(kHitLands);
    EXPECT_EQ(target->HP, 0);
    EXPECT_EQ(target->GetState(), CharState::dead);
    ASSERT_EQ(target->list_beKill.size(), 1u);
    EXPECT_EQ(target->list_beKill[0].killerName, "Tester");
    EXPECT_EQ(target->list_beKill[0].killerCharId, shooter->CharId);
    EXPECT_EQ(shooter->killNum, 1);
    EXPECT_EQ(shooter->HP, 530);  // the family's kill heal
}

TEST_F(HitsTest, InANetworkBattleAKillCountsAtOnceButOnlyTheServerKills) {
    const Ref<G_CharacterState> lost = Place(NetIdentity::ai, -1001, {30, 0, 0});
    TAVO_Data::Data_Game::Instance().IsNet = true;
    AsBattle();
    shooter->mHomeSkill->home7_killHp = 30;
    shooter->SetHP(500);
    target->SetHP(100);
    // FireRes hands over the server's values: the target falls to 0.
    shooter->Net_Fire(kKnife, {0, 0, 0}, kForward, 3, {FireOtherInfo{target, 0, 0, 0, 0}});
    StepSeconds(kHitLands);
    EXPECT_EQ(target->HP, 0);
    EXPECT_EQ(target->GetState(), CharState::battle) << "the death waits for the server's event";
    EXPECT_EQ(shooter->killNum, 1);
    EXPECT_EQ(shooter->HP, 500) << "the kill reward is the server's too";
    // A loss without a shooter follows the same rule: HP reaches 0 at once, but the state does not
    // change by itself, even after another second.
    lost->SetHpDownByFog(lost->HP);
    EXPECT_EQ(lost->HP, 0);
    StepSeconds(1);
    EXPECT_EQ(lost->GetState(), CharState::battle);
}

TEST_F(HitsTest, ATargetThatLeftTheBattleKeepsItsHitPoints) {
    target->SetHP(600);
    // The hit is worked out as 600 - 700 = -100 and is still in flight when the fog takes the
    // target. The single entry in list_beKill shows that the late hit does not kill it a second
    // time.
    shooter->Net_Fire(kKnife, {0, 0, 0}, kForward, 3, {HitOf(700)});
    target->SetHpDownByFog(target->HP);  // the fog takes it first
    StepSeconds(kHitLands);
    EXPECT_EQ(target->list_beKill.size(), 1u);
    EXPECT_EQ(shooter->killNum, 0);
}

TEST_F(HitsTest, AnEntryWithoutAFighterIsSkipped) {
    std::vector<FireOtherInfo> hits{FireOtherInfo{}, HitOf(100)};
    shooter->Net_Fire(kKnife, {0, 0, 0}, kForward, 3, hits);
    // The target goes while the hit is in flight, so by the time it lands neither entry has a
    // fighter.
    target->Owner().Destroy();
    StepSeconds(kHitLands);
    const Ref<G_CharacterState> other = Place(NetIdentity::ai, 2, {2, 0, 0});
    // The empty entry comes first, so the hits have to be worked through past it for the second
    // one to bring the other fighter to 900.
    shooter->Net_Fire(kKnife, {0, 0, 0}, kForward, 3, {FireOtherInfo{}, FireOtherInfo{other, 900, 0, 0, 0}});
    StepSeconds(kHitLands);
    EXPECT_EQ(other->HP, 900);
}

TEST_F(HitsTest, TheBladeInHandHitsAFighterAheadThroughTheWholeShot) {
    WaitReady(shooter);
    // No gun is given here: the starting knife is already in hand once the inventory is ready.
    ASSERT_TRUE(shooter->mPack->GetWeaponActive());
    shooter->CurrentAim = kForward;
    shooter->FireOnce();
    // FireOnce only marks the shot as waiting; the next step plays it and clears the mark, and the
    // loss follows later still.
    EXPECT_TRUE(shooter->waitFireNet);
    Step();
    EXPECT_FALSE(shooter->waitFireNet);
    StepSeconds(kHitLands);
    EXPECT_GE(target->HP, target->HPMax - kKnifeHigh);
    EXPECT_LE(target->HP, target->HPMax - kKnifeLow);
    shooter->FireOnce();  // the blade's cool-down
    EXPECT_FALSE(shooter->waitFireNet);
}

TEST_F(HitsTest, AShotgunHitsHardestAtTheMuzzleAndIgnoresTheEndPhase) {
    constexpr int kShotgun = 1003;  // 40 to 180 over a range of 10, in a fan of 30 degrees
    constexpr int kShells = 2003;
    struct Case {
        float distance, family, endVS;
        int loss;
    };
    // The loss falls evenly from 180 at the muzzle to 40 at the full range of 10. At 7.5 a quarter
    // of the span is left: 40 + 140 x 0.25 = 75. The factor 1.5 turns 145 into 217.5, which is cut
    // to 217.
    const Case cases[] = {
        {2.5f, 1, 1, 145},     // 40 + 140 x 0.75
        {2.5f, 1.5f, 1, 217},  // the family's shotgun factor
        {7.5f, 1, 1, 75},
        {7.5f, 1, 1.3f, 75},  // the end phase leaves a shotgun's shot alone
    };
    Arm(kShotgun, kShells);
    for (const Case& c : cases) {
        target->Owner().SetPosition({0, 0, c.distance});
        target->SetHP(target->HPMax);
        shooter->mHomeSkill->home3_shotgun = c.family;
        shooter->fireEndVSUp = c.endVS;
        shooter->CurrentAim = kForward;
        // The shot of the case before has to be over and the gun ready again, or FireOnce would do
        // nothing.
        ASSERT_TRUE(StepUntil([&] { return shooter->mPack->GetWeaponActive()->CheakCanFire(); }, 5));
        shooter->FireOnce();
        StepSeconds(kHitLands);
        EXPECT_EQ(target->HPMax - target->HP, c.loss) << c.distance << " " << c.family << " " << c.endVS;
    }
}

TEST_F(HitsTest, TheLocalPlayersAimedShotTakesTheFighterNearestInAngle) {
    constexpr int kPistol = 1000;  // 40 to 55, a line of 16
    constexpr int kRounds = 2000;
    Arm(kPistol, kRounds);
    // The nearer one stands 18 degrees off the aim, the farther one 6: aim assist turns to the farther.
    target->Owner().SetPosition({3 * std::sin(18 * kDegToRad), 0, 3 * std::cos(18 * kDegToRad)});
    // Sine and cosine turn a distance and an angle from the aim into a position: 8 units at -6
    // degrees here, 3 units at 18 degrees for the target.
    const Ref<G_CharacterState> aside =
        Place(NetIdentity::ai, 4, {8 * std::sin(-6 * kDegToRad), 0, 8 * std::cos(-6 * kDegToRad)});
    shooter->CurrentAim = kForward;
    shooter->FireOnce();
    StepSeconds(kHitLands);
    EXPECT_EQ(target->HP, target->HPMax);
    EXPECT_LT(aside->HP, aside->HPMax);
    // The aim itself is turned to the chosen fighter. Its position can serve as the direction
    // because the shooter stands at the origin.
    EXPECT_LT(AngleBetween(shooter->CurrentAim, aside->Owner().Position()), 0.5f);
}

TEST_F(HitsTest, AnAimedGunFreesTheFighterWhenLetGoEvenAfterACancel) {
    constexpr int kPistol = 1000;
    constexpr int kRounds = 2000;
    Arm(kPistol, kRounds);
    target->Owner().SetPosition({6, 0, 0});  // out of the line of fire
    const float base = shooter->MoveSpeedBase;
    // With a base speed of 0, standing still and moving freely would look the same and the checks
    // below would prove nothing.
    ASSERT_GT(base, 0);
    for (const bool cancelled : {false, true}) {
        shooter->CurrentAim = kForward;
        ASSERT_TRUE(StepUntil([&] { return shooter->mPack->GetWeaponActive()->CheakCanFire(); }, 5));
        shooter->FireStay(true, false);
        EXPECT_TRUE(shooter->isAimFire);
        EXPECT_EQ(shooter->MoveSpeed, 0) << "an aiming fighter stands still";
        if (cancelled) {
            // Ending the aim does not yet give the speed back, because the control is still held.
            shooter->FireStay(false, false);  // held over the cancel area
            EXPECT_FALSE(shooter->isAimFire);
            EXPECT_EQ(shooter->MoveSpeed, 0) << "still held";
            shooter->FireAuto();  // let go over the cancel area: fires nothing
        } else {
            shooter->FireOnce();
        }
        // Both paths end with FireUp, after which the fighter has its base speed again whether or
        // not a shot was fired.
        shooter->FireUp();
        EXPECT_EQ(shooter->MoveSpeed, base) << (cancelled ? "after a cancel" : "after the shot");
        StepSeconds(kHitLands);
    }
    EXPECT_EQ(target->HP, target->HPMax);
    // Death ends the aim too.
    ASSERT_TRUE(StepUntil([&] { return shooter->mPack->GetWeaponActive()->CheakCanFire(); }, 5));
    shooter->FireStay(true, false);
    ASSERT_TRUE(shooter->isAimFire);
    // No FireUp follows here, so the death itself has to end the aim and restore the speed.
    shooter->SetHpDownByFog(shooter->HP);
    EXPECT_FALSE(shooter->isAimFire);
    EXPECT_EQ(shooter->MoveSpeed, base);
}

TEST_F(HitsTest, AShooterOutsideTheBattleHitsNobody) {
    // The scene is changed before the fighter is placed, because a fighter takes its first state
    // from the level.
    level->scene = G_LevelMgr::SceneType::wait;
    const Ref<G_CharacterState> waiting = Place(NetIdentity::ai, 3, {0, 0, -2});
    ASSERT_EQ(waiting->GetState(), CharState::wait);
    // The hit is worked out by the fixture's shooter but fired by the waiting fighter, so the
    // entry is a valid one and only the state of the one who fires holds the loss back.
    waiting->Net_Fire(kKnife, {0, 0, -2}, kForward, 3, {HitOf(100)});
    StepSeconds(kHitLands);
    EXPECT_EQ(target->HP, target->HPMax);
}

}  // namespace
