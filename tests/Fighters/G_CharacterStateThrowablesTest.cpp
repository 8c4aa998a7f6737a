/*
 * Throws grenades and fires rockets, then checks who is hurt, what ammunition is left and that
 * finished flights are forgotten. Each test gives the fixture's thrower its items through Make,
 * aims, fires and steps until the blast and its hits are over. A launch is recorded under an
 * index, and a later explosion counts only if its index has a flight. Damage is random within a
 * range, so the checks use the range's two ends.
 */
#include "FighterArena.h"

#include "Data/Settings/Data_Build.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

namespace {

using TAVO_Data::ItemType;

constexpr int kGrenade = 3000;  // thrown 14 at most, bursts 0.7 x 7 round, for 200 to 300
constexpr int kRocketLauncher = 1004;
constexpr int kRocket = 2004;  // bursts 5 round, for 220 to 320
constexpr int kRocketSlot = 1;
/// The flight, the blast's 0.25 s and the hits' 0.1 s, with room to spare.
constexpr float kBlastOver = 2.5f;
/// Before the emptied launcher has reloaded.
constexpr float kRocketOver = 1.5f;

class ThrowablesTest : public FighterArena {
protected:
    // Ready before each test, because the tests hand it items and fire straight away.
    void SetUp() override {
        thrower = Place(NetIdentity::owner, 0, {0, 0, 0});
        WaitReady(thrower);
    }

    // Creates a level item, casts it to the wanted class and lays it at the thrower's feet. `type`
    // has to match `Item`.
    template <class Item>
    Ref<Item> Make(ItemType type, int id, int count) {
        const Ref<Item> item = level->Item()->CreateLevelItem(type, -1, id, count).template As<Item>();
        item->Owner().SetPosition(thrower->Owner().Position());
        return item;
    }

    Ref<G_CharacterState> thrower;
};

TEST_F(ThrowablesTest, AGrenadeHurtsEveryoneInItsBlastButTheThrower) {
    thrower->mPack->Pick_Bomb(Make<G_Item_Bomb>(ItemType::bomb, kGrenade, 1));
    thrower->mPack->SetWeaponActive(thrower->mPack->bombIndex);
    ASSERT_EQ(thrower->mPack->GetWeaponActiveType(), ItemType::bomb);
    // The grenade bursts at (0, 0, 3) with a radius of 4.9. This fighter is 2 away from it, the
    // other one 9.
    const Ref<G_CharacterState> inside = Place(NetIdentity::ai, 1, {2, 0, 3});
    const Ref<G_CharacterState> outside = Place(NetIdentity::ai, 2, {0, 0, 12});
    inside->SetArmor(50);
    // A touch stick half way lands the throw 7 ahead; the thrower stands 3 from where it bursts.
    thrower->CurrentAimPos = {TAVO_Data::BuildControl::Touch, {0, 0, 3.0f / 14}};
    thrower->FireOnce();
    StepSeconds(kBlastOver);
    // The thrower stands 3 from the burst, well inside the radius, so only being the thrower
    // spares it.
    EXPECT_EQ(thrower->HP, thrower->HPMax);
    EXPECT_EQ(outside->HP, outside->HPMax);
    EXPECT_EQ(inside->Armor, 0);
    // Armour takes the first 50 of the damage, so 200 to 300 costs between 150 and 250 hit points.
    EXPECT_GE(inside->HP, inside->HPMax + 50 - 300);
    EXPECT_LE(inside->HP, inside->HPMax + 50 - 200);
    EXPECT_EQ(thrower->mPack->GetBombNum(), 0);
    EXPECT_TRUE(thrower->dic_bombFly.empty());
}

TEST_F(ThrowablesTest, ARocketBurstsAtTheFirstFighterOnItsWay) {
    const Ref<G_Item_Weapon> launcher = Make<G_Item_Weapon>(ItemType::weapon, kRocketLauncher, 1);
    thrower->mPack->Pick_Weapon(launcher, kRocketSlot);
    thrower->mPack->Pick_Bullet(Make<G_Item_Bullet>(ItemType::bullet, kRocket, 3));
    thrower->mPack->SetWeaponActive(kRocketSlot);
    // The launcher holds one rocket and has to load it from the pack before it can fire.
    ASSERT_TRUE(StepUntil([&] { return launcher->bulletNumNow == 1; }, 5));
    thrower->mHomeSkill->home2_rgb = 0;  // every rocket is used
    const Ref<G_CharacterState> first = Place(NetIdentity::ai, 1, {0, 0, 10});
    // 8 behind the first fighter and so outside the blast of 5: it is hurt only if the rocket
    // flies on.
    const Ref<G_CharacterState> behind = Place(NetIdentity::ai, 2, {0, 0, 18});
    thrower->CurrentAim = kForward;
    thrower->FireOnce();
    EXPECT_EQ(thrower->dic_bulletFly.size(), 1u);
    StepSeconds(kRocketOver);
    EXPECT_LE(first->HP, first->HPMax - 220);
    EXPECT_GE(first->HP, first->HPMax - 320);
    EXPECT_EQ(behind->HP, behind->HPMax);
    EXPECT_EQ(thrower->HP, thrower->HPMax);
    EXPECT_EQ(launcher->bulletNumNow, 0);
    // Loading does not lower the pack's count, firing does: three picked up, one fired, two left.
    // The empty launcher is seen because the wait ends before it reloads.
    EXPECT_EQ(thrower->mPack->AI_GetBulletInfoByWeapon(launcher).num, 2);
    EXPECT_TRUE(thrower->dic_bulletFly.empty());
}

TEST_F(ThrowablesTest, TheRocketFamilyKeepsItsRocketByItsChance) {
    const Ref<G_Item_Weapon> launcher = Make<G_Item_Weapon>(ItemType::weapon, kRocketLauncher, 1);
    thrower->mPack->Pick_Weapon(launcher, kRocketSlot);
    thrower->mPack->Pick_Bullet(Make<G_Item_Bullet>(ItemType::bullet, kRocket, 3));
    thrower->mPack->SetWeaponActive(kRocketSlot);
    ASSERT_TRUE(StepUntil([&] { return launcher->bulletNumNow == 1; }, 5));
    // At 1 every rocket is kept, where the test above sets 0 to have each one used. Fixing the
    // chance at its ends takes the luck out of both tests.
    thrower->mHomeSkill->home2_rgb = 1;
    for (int shot = 0; shot < 3; ++shot) {
        thrower->CurrentAim = kForward;
        thrower->FireOnce();
        // The launch index rises with each shot, even when the rocket itself is kept.
        ASSERT_EQ(thrower->bulletIndexNum, shot + 1);
        Step();  // the launch is played
        ASSERT_TRUE(StepUntil([&] { return launcher->CheakCanFire(); }, 5));
    }
    EXPECT_EQ(launcher->bulletNumNow, 1);
    EXPECT_EQ(thrower->mPack->AI_GetBulletInfoByWeapon(launcher).num, 3);
    EXPECT_EQ(thrower->bulletIndexNum, 3) << "three rockets went";
}

TEST_F(ThrowablesTest, ALateLaunchStartsAsFarAlongAsItIsLate) {
    struct Case {
        const char* what;
        int lateMs;
        bool nearHit, farHit;
    };
    // The rocket covers 30 a second, so 0.6 s late means starting at 18: beyond the fighter at 12,
    // short of the one at 24. A stamp from the future counts as no delay and must not start the
    // rocket behind the thrower.
    const Case cases[] = {
        {"on time", 0, true, false},
        {"0.6 s late: 18 along, past the near one", 600, false, true},
        {"stamped ahead of the clock", -800, true, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Away from the yard's wall.
        const Ref<G_CharacterState> nearer = Place(NetIdentity::ai, 1, {0, 0, -12});
        const Ref<G_CharacterState> farther = Place(NetIdentity::ai, 2, {0, 0, -24});
        // Each launch gets an index of its own, so no round can meet the flight of the one before.
        thrower->Net_FireStart(kRocketLauncher, index++, {0, 0, 0}, -kForward, 25, 0, level->GetTime() - c.lateMs);
        StepSeconds(kRocketOver);
        EXPECT_EQ(nearer->HP < nearer->HPMax, c.nearHit) << c.what;
        EXPECT_EQ(farther->HP < farther->HPMax, c.farHit) << c.what;
        nearer->Owner().Destroy();
        farther->Owner().Destroy();
        Step();
    }
}

TEST_F(ThrowablesTest, ABlastWithoutItsFlightDoesNothing) {
    const Ref<G_CharacterState> target = Place(NetIdentity::ai, 1, {0, 0, 6});
    // No launch used index 99. Both messages name the target as hit, yet without a flight they
    // must not hurt it.
    thrower->Net_FireExp(kRocket, 99, {0, 0, 6}, {FireOtherInfo{target, 0, 0, 0, 0}});
    thrower->Net_BombExp(kGrenade, 99, {0, 0, 6}, {FireOtherInfo{target, 0, 0, 0, 0}});
    StepSeconds(1);
    EXPECT_EQ(target->HP, target->HPMax);
}

}  // namespace
