// Weapons and throwables in a fighter's hands: what a boss's hands ignore, the family's quicker reloads, the
// rocket family's chance to keep its rocket, and the layer that a carried item is drawn on.

#include "Data/Match/Data_Game.h"
#include "Engine/Render/ParticleSystem.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Items/ItemTest.h"

namespace {

using namespace TAVO_Data;

// These ids have to match the tables: the tests pass those from 1000 as weapons, those from 2000
// as bullets and 3000 as a bomb. The launcher 1004 is fed with the rockets 2004.
constexpr int kPistol = 1000;
constexpr int kRifle = 1001;
constexpr int kSubgun = 1002;
constexpr int kRocketLauncher = 1004;
constexpr int kRockets = 2004;
constexpr int kGrenade = 3000;
constexpr int kPistolRounds = 2000;

// Makes a bare fighter and puts items straight into its hands, so a test sets by hand just the
// links it needs: the rounds of a weapon, the pack of a holder.
class ItemHolderTest : public ItemTest {
protected:
    ItemHolderTest() { LoadTables(); }

    // The holder has an identity and a home skill but no pack; a test that reloads from a reserve
    // adds one. Layer 8 matters to the last test, which expects carried items to take it.
    Ref<G_CharacterState> Holder(NetIdentity identity) {
        const Ref<Object> object = Spawn(R"({"name": "Holder", "layer": 8})");
        const Ref<G_CharacterState> holder = object->AddComponent<G_CharacterState>();
        holder->Identity = identity;
        holder->mHomeSkill = object->GetOrAddComponent<G_CharHomeSkill>();
        return holder;
    }
    // The item goes from creation directly into the hand and never lies on the ground. `num` is
    // the size of the stack, such as 30 for a reserve of rounds.
    template <class T>
    Ref<T> InHand(ItemType type, int itemId, const Ref<G_CharacterState>& holder, int num = 1) {
        const Ref<T> item = Registry().CreateLevelItem(type, -1, itemId, num).template As<T>();
        item->ToHand(holder);
        return item;
    }
};

TEST_F(ItemHolderTest, ABossFiresAndThrowsWithNothingLoaded) {
    const Ref<G_CharacterState> boss = Holder(NetIdentity::boss);
    const Ref<G_Item_Weapon> rifle = InHand<G_Item_Weapon>(ItemType::weapon, kRifle, boss);
    EXPECT_EQ(rifle->charState, boss);
    EXPECT_EQ(rifle->Owner().Parent(), Ref<Object>(boss->Owner()));
    // No rounds are linked and none are loaded, yet a boss may fire.
    EXPECT_TRUE(rifle->CheakCanFire());
    rifle->Fire(true);
    EXPECT_EQ(rifle->bulletNumNow, 0);
    // An empty magazine starts no reload for a boss, unlike the pistol of an ordinary fighter
    // further down.
    EXPECT_FALSE(rifle->isBulletUpload);
    EXPECT_FALSE(rifle->CheakCanFire());
    // The fire delay alone held back the next shot; the extra 0.05 s carries the steps past its
    // end.
    StepSeconds(rifle->weapon.fireDelay + 0.05f);
    EXPECT_TRUE(rifle->CheakCanFire());

    const Ref<G_Item_Bomb> grenade = InHand<G_Item_Bomb>(ItemType::bomb, kGrenade, boss);
    EXPECT_TRUE(grenade->CheakCanFire());
    grenade->Fire();
    EXPECT_EQ(grenade->num, 0);
}

TEST_F(ItemHolderTest, TheFamilysReloadFactorSpeedsPistolsAndSubgunsOnly) {
    const Ref<G_CharacterState> holder = Holder(NetIdentity::ai);
    // Set before the weapons are made and taken up, as their reload time is read right after that.
    // With a load delay of 2 s, a pistol would reload in 1 s and a rifle still in 2 s.
    holder->mHomeSkill->home8_reload = 0.5f;
    const struct {
        int weapon;
        float factor;
    } cases[] = {{kPistol, 0.5f}, {kSubgun, 0.5f}, {kRifle, 1}, {kRocketLauncher, 1}};
    for (const auto& c : cases) {
        const Ref<G_Item_Weapon> weapon = InHand<G_Item_Weapon>(ItemType::weapon, c.weapon, holder);
        EXPECT_FLOAT_EQ(weapon->bulletUploadMax, weapon->weapon.bulletLoadDelay * c.factor) << c.weapon;
    }
}

TEST_F(ItemHolderTest, ARocketFamilyKeepsAboutItsShareOfRocketsInALocalMatchOnly) {
    const Ref<G_CharacterState> holder = Holder(NetIdentity::ai);
    holder->mHomeSkill->home2_rgb = 0.25f;
    const Ref<G_Item_Weapon> launcher = InHand<G_Item_Weapon>(ItemType::weapon, kRocketLauncher, holder);
    const Ref<G_Item_Bullet> rockets = InHand<G_Item_Bullet>(ItemType::bullet, kRockets, holder, 0);
    launcher->bullet = rockets;
    constexpr int kShots = 400;
    // Fires 400 times and counts the shots that left the reserve at 5; a spent rocket leaves 4. No
    // frame runs in between and the fire delay isn't cleared, so the count relies on Fire not
    // waiting for it: a refused shot would also leave 5 and count as kept.
    const auto kept = [&] {
        int keptCount = 0;
        for (int i = 0; i < kShots; ++i) {
            launcher->bulletNumNow = 1;
            rockets->num = 5;
            launcher->Fire(true);
            keptCount += rockets->num == 5;
        }
        return keptCount;
    };
    const int local = kept();
    // A share of 0.25 of 400 shots gives 100 on average, with a standard deviation of about 8.7.
    // The bounds let 61 to 139 pass, more than four deviations to either side, so chance alone
    // hardly ever fails the test.
    EXPECT_GT(local, kShots / 4 - 40);
    EXPECT_LT(local, kShots / 4 + 40);
    // Data_Game is one shared instance, so the local count has to be taken before this switch.
    Data_Game::Instance().IsNet = true;
    EXPECT_EQ(kept(), 0);
}

TEST_F(ItemHolderTest, AnEmptiedPistolReloadsFromTheReserveLeftOverByWhatIsLoaded) {
    const Ref<G_CharacterState> holder = Holder(NetIdentity::ai);
    const Ref<G_CharacterPack> pack = holder->Owner().AddComponent<G_CharacterPack>();
    holder->mPack = pack;
    const Ref<G_Item_Weapon> pistol = InHand<G_Item_Weapon>(ItemType::weapon, kPistol, holder);
    const Ref<G_Item_Bullet> rounds = InHand<G_Item_Bullet>(ItemType::bullet, kPistolRounds, holder, 30);
    // The pack knows the pistol and the pistol knows its rounds: these links tie the magazine to
    // the reserve.
    pack->list_weapon[1] = pistol;
    pistol->bullet = rounds;
    pistol->bulletNumNow = 12;

    pistol->Fire(true);
    EXPECT_EQ(pistol->bulletNumNow, 11);
    EXPECT_EQ(rounds->num, 29);
    // The reserve counts the loaded rounds too: of 29, 11 are in the magazine, so 18 are left to
    // load.
    EXPECT_EQ(pack->Bullet_GetCanUploadNum(rounds), 18);
    // Mid-way through the magazine no reload starts by itself.
    EXPECT_FALSE(pistol->isBulletUpload);

    for (int shot = 0; shot < 11; ++shot) {
        // Clears the delay by hand, so that the 11 shots need no time between them.
        pistol->fireDelay = 0;
        pistol->Fire(true);
    }
    EXPECT_EQ(pistol->bulletNumNow, 0);
    EXPECT_EQ(rounds->num, 18);
    // Nothing here called BulletUpload: the shot that emptied the magazine started the reload.
    EXPECT_TRUE(pistol->isBulletUpload);
    EXPECT_FALSE(pistol->CheakCanFire());
    StepSeconds(pistol->bulletUploadMax - 0.1f);
    // The rounds arrive together at the end of the reload, so just before it there are still none.
    EXPECT_EQ(pistol->bulletNumNow, 0);
    StepSeconds(0.15f);
    EXPECT_FALSE(pistol->isBulletUpload);
    EXPECT_EQ(pistol->bulletNumNow, 12);
    // Loading takes nothing from the reserve. Its 18 now include the 12 in the magazine, which
    // leaves 6 for later.
    EXPECT_EQ(rounds->num, 18);

    // The last 6 of the reserve fill the magazine no further than they go.
    rounds->num = 6;
    pistol->bulletNumNow = 0;
    pistol->BulletUpload();
    StepSeconds(pistol->bulletUploadMax + 0.05f);
    EXPECT_EQ(pistol->bulletNumNow, 6);
    // The magazine is only half full, but all 6 rounds of the reserve are in it: 6 - 6 leaves
    // nothing to load.
    pistol->BulletUpload();
    EXPECT_FALSE(pistol->isBulletUpload) << "no reserve left";
}

TEST_F(ItemHolderTest, APistolPutDownMidReloadStopsAndReloadsOnceTakenUpAgain) {
    const Ref<G_CharacterState> holder = Holder(NetIdentity::ai);
    const Ref<G_CharacterPack> pack = holder->Owner().AddComponent<G_CharacterPack>();
    holder->mPack = pack;
    const Ref<G_Item_Weapon> pistol = InHand<G_Item_Weapon>(ItemType::weapon, kPistol, holder);
    const Ref<G_Item_Bullet> rounds = InHand<G_Item_Bullet>(ItemType::bullet, kPistolRounds, holder, 30);
    pack->list_weapon[1] = pistol;
    pistol->bullet = rounds;
    pistol->BulletUpload();
    ASSERT_TRUE(pistol->isBulletUpload);

    pistol->ToActive(Vector3(3, 0, 3));
    Step();
    EXPECT_FALSE(pistol->isBulletUpload) << "a lying pistol doesn't reload";
    // Waits out a whole reload time, to show that the reload was dropped and doesn't finish on the
    // ground.
    StepSeconds(pistol->bulletUploadMax + 0.05f);
    EXPECT_EQ(pistol->bulletNumNow, 0);

    // Taken up, put down and taken up again within one frame: it is updated once a frame all the same.
    pistol->ToHand(holder);
    pistol->ToActive(Vector3(3, 0, 3));
    pistol->ToHand(holder);
    pistol->bullet = rounds;  // putting it down let go of its rounds
    pistol->BulletUpload();
    // If taking it up twice led to two updates a frame, the time would run down twice as fast: a
    // reload of 2 s would be over after 1 s, well before this look at 1.9 s.
    StepSeconds(pistol->bulletUploadMax - 0.1f);
    EXPECT_TRUE(pistol->isBulletUpload) << "no faster for having been taken twice";
    StepSeconds(0.15f);
    EXPECT_FALSE(pistol->isBulletUpload);
    EXPECT_EQ(pistol->bulletNumNow, 12);
}

}  // namespace

namespace {

// Out of the player's sight the picture keeps neither fighters nor what they hold: a carried weapon, its model and a
// thrown bomb's model take the holder's layer, while the flash, with a layer of its own, keeps it.
TEST_F(ItemHolderTest, ACarriedItemHidesWithItsHolder) {
    constexpr int kFightersLayer = 8;
    constexpr int kEffectsLayer = 18;
    const Ref<G_CharacterState> holder = Holder(NetIdentity::ai);
    const Ref<G_Item_Weapon> rifle = InHand<G_Item_Weapon>(ItemType::weapon, kRifle, holder);
    const Ref<G_Item_Bomb> grenade = InHand<G_Item_Bomb>(ItemType::bomb, kGrenade, holder);
    rifle->Fire(false);
    // Models and the flash arrive some frames after they are asked for. Without the wait the walk
    // below could miss them and pass.
    ASSERT_TRUE(StepUntil([&] { return rifle->model && rifle->efx_fire && grenade->model; }, 1));
    for (const Object* item : {&rifle->Owner(), &grenade->Owner()}) {
        std::vector<const Object*> open = {item};
        while (!open.empty()) {
            const Object* at = open.back();
            open.pop_back();
            bool flash = false;
            // Climbs from the object through its parents. Meeting the flash's object on the way
            // means that this is the flash or a part of it, which keeps layer 18; anything else
            // must be on the holder's layer 8.
            for (Ref<Object> up = Ref<Object>(const_cast<Object*>(at)); up && !flash; up = up->Parent()) {
                flash = up == Ref<Object>(rifle->efx_fire->Owner());
            }
            EXPECT_EQ(at->Layer(), flash ? kEffectsLayer : kFightersLayer) << at->Name();
            for (const auto& child : at->Children()) open.push_back(child.get());
        }
    }
}

}  // namespace
