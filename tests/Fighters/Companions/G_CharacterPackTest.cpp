/*
 * Exercises a fighter's inventory in a running level: weapon slots, round stacks, throwables,
 * armour, healing stock and what is left on the ground at death. The fixture launches the yard and
 * places one owner; items dropped at that fighter's feet are seen by the pick check as the level
 * steps, which either takes them or leaves them lying. Results are read from the pack's slots and
 * stacks and from the items still on the ground. Tests about bots and bosses place a further
 * fighter, hand it items directly or kill it, and look at what it keeps and leaves.
 */
#include "Fighters/Companions/CompanionYard.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

using TAVO_Data::ItemType;

namespace {

// Table rows: the starting knife, a pistol, a rifle and its rounds (150 to a stack), a submachine gun, a shotgun,
// two kinds of grenade (3 and 4 to a stack), armour and healing.
constexpr int kStartKnife = 1999;
constexpr int kPistol = 1000;
constexpr int kRifle = 1001;
constexpr int kSubgun = 1002;
constexpr int kShotgun = 1003;
constexpr int kRifleRounds = 2001;
constexpr int kRifleRoundsMax = 150;
constexpr int kGrenade = 3000;
constexpr int kStunGrenade = 3001;
constexpr int kVest = 4000;
constexpr int kSmallHeal = 5000;

const Vector3 kHere{0, 0, 0};

class G_CharacterPackTest : public CompanionYard {
protected:
    // The pack belongs to the placed fighter, so the yard is launched first, then the owner
    // placed, then the pack fetched. A test that launches the yard again has to renew both
    // references, as the bullet table does.
    void SetUp() override {
        LaunchYard();
        owner = Place(NetIdentity::owner, kHere);
        pack = owner->mPack;
    }

    /// Drops an item at the owner's feet and lets the pick check see it.
    Ref<B_Item> DropAtFeet(ItemType type, int itemId, int num) {
        // The reference is returned whether or not the item was picked, so a test can tell from
        // its state what became of it: active while it lies there, hand after a swap, destory once
        // it is used up.
        const Ref<B_Item> item = Drop(type, itemId, num, owner->Owner().Position());
        Step(2);
        return item;
    }
    // An empty slot gives -1, which is no row id used here. The slot is used as an index without a
    // check, so it has to be one that list_weapon holds.
    int SlotId(int slot) const {
        const Ref<G_Item_Weapon> weapon = pack->list_weapon[static_cast<size_t>(slot)];
        return weapon ? weapon->ItemId() : -1;
    }
    // Find gives a pointer to the stored reference, so both the entry and the stack behind it may
    // be missing. Either reads as 0 rounds, which lets a test ask about a fighter that has picked
    // up nothing.
    int StackOf(int bulletId) const {
        const Ref<G_Item_Bullet>* stack = pack->list_bullet.Find(bulletId);
        return stack && *stack ? (*stack)->num : 0;
    }

    Ref<G_CharacterState> owner;
    Ref<G_CharacterPack> pack;
};

TEST_F(G_CharacterPackTest, ATeamCharacterStartsWithItsKnifeInHandAndABossWithItsWeapons) {
    EXPECT_EQ(SlotId(0), kStartKnife);
    EXPECT_EQ(pack->weaponActive, 0);
    EXPECT_EQ(pack->GetWeaponActive()->ItemId(), kStartKnife);
    EXPECT_EQ(pack->GetWeaponActiveType(), ItemType::weapon);
    EXPECT_EQ(pack->Weapon_CheakNull(), 1);

    // Character 1003 has room for one weapon, and its own weapon takes slot 0 where a team
    // character has the knife. A weaponActive of -1 means that no slot is in hand.
    const Ref<G_CharacterState> boar = Place(NetIdentity::boss, {8, 0, 0}, 1003);
    EXPECT_EQ(boar->mPack->weaponMax, 1);
    EXPECT_EQ(boar->mPack->list_weapon[0]->ItemId(), 1102);
    EXPECT_EQ(boar->mPack->weaponActive, -1) << "the bot brain chooses";
}

TEST_F(G_CharacterPackTest, WeaponsFillTheFreeSlotsThenTheHudOffersASwap) {
    // The knife holds slot 0, so these two drops take slots 1 and 2 and leave no room for a fourth
    // weapon.
    DropAtFeet(ItemType::weapon, kRifle, 1);
    DropAtFeet(ItemType::weapon, kShotgun, 1);
    EXPECT_EQ(SlotId(1), kRifle);
    EXPECT_EQ(SlotId(2), kShotgun);

    const Ref<B_Item> fourth = DropAtFeet(ItemType::weapon, kSubgun, 1);
    EXPECT_EQ(fourth->state, B_Item::State::active) << "three weapons held: no automatic pick";
    EXPECT_EQ(pack->item_canPick, fourth);

    pack->SetWeaponActive(2);
    Step();
    // The argument names the slot that gives way: the shotgun leaves slot 2 and the offered
    // submachine gun takes its place.
    pack->Weapon_PickChance(2);
    EXPECT_EQ(SlotId(2), kSubgun);
    EXPECT_EQ(fourth->state, B_Item::State::hand);
    const auto dropped = Lying(kShotgun);
    ASSERT_EQ(dropped.size(), 1u) << "the old weapon lies at the fighter's feet as a new item";
    EXPECT_LT(FlatDistance(dropped[0]->Owner().Position(), owner->Owner().Position()), 0.01f);
    EXPECT_EQ(dropped[0].As<G_Item_Weapon>()->bulletNumNow, 0);

    pack->Weapon_PickChance(0);
    EXPECT_EQ(SlotId(0), kStartKnife) << "slot 0 is never swapped";
}

TEST_F(G_CharacterPackTest, BulletsFillTheirStackAndWhatItCantHoldStays) {
    struct Case {
        int held, lying, stack, left;
    };
    // The cases cover an empty stack, one that overflows and one already full. With 140 held and
    // 25 lying the sum is 165, so 150 are kept and 15 stay on the ground.
    const Case cases[] = {
        {0, 25, 25, 0},
        {140, 25, kRifleRoundsMax, 15},
        {kRifleRoundsMax, 25, kRifleRoundsMax, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held << " held, " << c.lying << " lying");
        // Each case needs a new yard: otherwise the rounds left over from the case before would
        // still lie at the fighter's feet and spoil both counts.
        LaunchYard();
        owner = Place(NetIdentity::owner, kHere);
        pack = owner->mPack;
        if (c.held > 0) DropAtFeet(ItemType::bullet, kRifleRounds, c.held);
        // The last case reaches 150 with a single drop, so this also shows that a drop of exactly
        // the limit is taken whole.
        ASSERT_EQ(StackOf(kRifleRounds), c.held);
        DropAtFeet(ItemType::bullet, kRifleRounds, c.lying);
        EXPECT_EQ(StackOf(kRifleRounds), c.stack);
        // The remainder is a single item whose number was reduced, not a second one beside the
        // original.
        const auto left = Lying(kRifleRounds);
        if (c.left == 0) {
            EXPECT_TRUE(left.empty());
        } else {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(left[0].As<G_Item_Bullet>()->num, c.left);
        }
    }
}

TEST_F(G_CharacterPackTest, RoundsFeedTheWeaponsOfTheirKind) {
    DropAtFeet(ItemType::weapon, kRifle, 1);
    const Ref<G_Item_Weapon> rifle = pack->list_weapon[1];
    DropAtFeet(ItemType::bullet, kRifleRounds, 60);
    // The weapon has to refer to the very stack the pack holds, so that both see the same rounds.
    // The condition keeps a missing entry from being dereferenced.
    EXPECT_EQ(rifle->bullet, pack->list_bullet.Find(kRifleRounds) ? *pack->list_bullet.Find(kRifleRounds) : nullptr);

    pack->SetWeaponActive(1);
    ASSERT_TRUE(StepUntil([&] { return rifle->bulletNumNow > 0; }, 4)) << "an empty weapon in hand reloads";
    EXPECT_EQ(rifle->bulletNumNow, rifle->weapon.bulletMax);
    // Two counts of the same 60 rounds: what can still be loaded leaves out those in the magazine,
    // while the bot's view includes them and stays at 60 after the reload.
    EXPECT_EQ(pack->Bullet_GetCanUploadNum(rifle->bullet), 60 - rifle->weapon.bulletMax);
    EXPECT_EQ(pack->AI_GetBulletInfoByWeapon(rifle).num, 60);
    EXPECT_EQ(pack->AI_GetBulletInfoByWeapon(rifle).max, kRifleRoundsMax);
}

TEST_F(G_CharacterPackTest, ThrowablesStackByKindAndSwapWhenTheirSlotIsChosen) {
    DropAtFeet(ItemType::bomb, kGrenade, 1);
    DropAtFeet(ItemType::bomb, kGrenade, 1);
    EXPECT_EQ(pack->GetBombNum(), 2);

    const Ref<B_Item> other = DropAtFeet(ItemType::bomb, kStunGrenade, 1);
    EXPECT_EQ(other->state, B_Item::State::active) << "another kind is not picked by itself";
    EXPECT_EQ(pack->GetBombNum(), 2);

    // Choosing the throwable slot while another kind lies in reach makes the swap: both grenades
    // go out and the stun grenade comes in. GetWeaponActive is empty while a throwable is in hand,
    // so a caller has to allow for that.
    pack->SetWeaponActive(pack->bombIndex);
    EXPECT_EQ(pack->GetWeaponActiveType(), ItemType::bomb);
    EXPECT_FALSE(pack->GetWeaponActive());
    EXPECT_EQ(pack->GetBomb()->ItemId(), kStunGrenade);
    EXPECT_EQ(pack->GetBombNum(), 1);
    const auto dropped = Lying(kGrenade);
    ASSERT_EQ(dropped.size(), 2u) << "each held one lies as an item of its own";
    for (const Ref<B_Item>& grenade : dropped) {
        // Drops may land a little way off, so the distance is only bounded, here by 2.5 x 1.5 =
        // 3.75 around the fighter.
        EXPECT_LE(FlatDistance(grenade->Owner().Position(), kHere), 2.5f * 1.5f);
    }
}

TEST_F(G_CharacterPackTest, AnEmptiedThrowableMakesWayForAnyKind) {
    DropAtFeet(ItemType::bomb, kGrenade, 1);
    pack->GetBomb()->Fire();  // the last one thrown
    ASSERT_EQ(pack->GetBombNum(), 0);
    // The rule against mixing kinds holds only while a throwable is left. At 0 another kind is
    // taken without the slot being chosen.
    const Ref<B_Item> other = DropAtFeet(ItemType::bomb, kStunGrenade, 1);
    EXPECT_NE(other->state, B_Item::State::active) << "picked by itself";
    ASSERT_TRUE(pack->GetBomb());
    EXPECT_EQ(pack->GetBomb()->ItemId(), kStunGrenade);
    EXPECT_EQ(pack->GetBombNum(), 1);
    EXPECT_TRUE(Lying(kGrenade).empty()) << "nothing was left to drop";
}

TEST_F(G_CharacterPackTest, ArmourIsWornAndSwappedForWhatLiesInReach) {
    // The number given to the drop becomes the wearer's Armor, and the same number goes back to
    // the item when the vest is taken off unharmed.
    DropAtFeet(ItemType::armor, kVest, 150);
    EXPECT_EQ(owner->Armor, 150);
    const Ref<B_Item> better = DropAtFeet(ItemType::armor, 4002, 500);
    EXPECT_EQ(better->state, B_Item::State::active) << "worn armour is only swapped on request";

    pack->Armor_CheakAndPick();
    EXPECT_EQ(owner->Armor, 500);
    EXPECT_EQ(pack->armor->ItemId(), 4002);
    const auto old = Lying(kVest);
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].As<G_Item_Armor>()->amount, 150);
}

TEST_F(G_CharacterPackTest, HealingStockIsCappedAndHealsAHundredASecondUntilFull) {
    // The numbers in this test fit a cap of 500 and a full HP of 1000: 450 + 100 is cut to 500,
    // the first second of healing leaves about 400, and the 300 HP missing at 700 cost 300 in all,
    // which leaves 200.
    pack->blood = 450;
    const Ref<B_Item> flask = DropAtFeet(ItemType::blood, kSmallHeal, 100);
    EXPECT_EQ(pack->blood, pack->bloodMax);
    EXPECT_EQ(flask->state, B_Item::State::destory) << "the overflow is lost with the item";

    owner->SetHP(700);
    pack->Blood_Use(true);
    ASSERT_TRUE(pack->bloodIsUse);
    EXPECT_EQ(owner->MoveSpeed, 0) << "a healing fighter stands still";
    StepSeconds(1);
    // One second of stepping can end slightly off 100 points, hence the margin of 3. The values
    // after the further three seconds are exact, because healing ends by itself when HP is full.
    EXPECT_NEAR(owner->HP, 800, 3);
    EXPECT_NEAR(pack->blood, 400, 3);
    StepSeconds(3);
    EXPECT_EQ(owner->HP, owner->HPMax);
    EXPECT_EQ(pack->blood, 200);
    EXPECT_FALSE(pack->bloodIsUse) << "healing stops at full HP";
    EXPECT_EQ(owner->MoveSpeed, owner->MoveSpeedBase);

    pack->Blood_Use(true);
    EXPECT_FALSE(pack->bloodIsUse) << "nothing to heal";
}

TEST_F(G_CharacterPackTest, AHealingEventThatArrivesLateCatchesUp) {
    pack->blood = 300;
    owner->SetHP(500);
    // An event stamped 500 ms ago owes half a second of healing at 100 a second. The 50 points are
    // applied within the call, before any step: HP goes from 500 to 550 and the stock from 300 to
    // 250.
    pack->Net_BloodUse(true, level->GetTime() - 500);
    EXPECT_EQ(owner->HP, 550);
    EXPECT_EQ(pack->blood, 250);
    // Healing is switched off so that the values below are set on a fighter that is not healing.
    pack->Net_BloodUse(false, 0);

    // The catch-up heals no more than the stock holds, nor more than the fighter misses.
    struct Case {
        int stock, hp, lateMs, hpAfter, stockAfter;
    };
    const int full = owner->HPMax;
    // Both cases owe 50 points. The first is limited by its stock of 30 and ends at 530 with
    // nothing left; the second misses only 20, so it ends full with 280 of 300 left.
    for (const Case c : {Case{30, 500, 500, 530, 0}, Case{300, full - 20, 500, full, 280}}) {
        pack->blood = c.stock;
        owner->SetHP(c.hp);
        pack->Net_BloodUse(true, level->GetTime() - c.lateMs);
        EXPECT_EQ(owner->HP, c.hpAfter) << "stock " << c.stock << ", HP " << c.hp;
        EXPECT_EQ(pack->blood, c.stockAfter) << "stock " << c.stock << ", HP " << c.hp;
        pack->Net_BloodUse(false, 0);
    }

    pack->Net_SetBloodNum(9000);
    EXPECT_EQ(pack->blood, pack->bloodMax);
}

TEST_F(G_CharacterPackTest, ABotPicksAWeaponIntoItsActiveSlotWhateverIsThere) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, {6, 0, 0});
    const Ref<G_CharacterPack> botPack = bot->mPack;
    ASSERT_EQ(botPack->weaponActive, 0);
    // The item is handed over directly, so no step is needed. Slot 0 is in hand but may not give
    // up the knife, so the rifle goes to slot 1.
    botPack->Pick_CheakByAI(Drop(ItemType::weapon, kRifle, 1, {6, 0, 0}));
    EXPECT_EQ(botPack->list_weapon[1]->ItemId(), kRifle) << "slot 0 keeps the knife";
    botPack->SetWeaponActive(1);
    // With slot 1 in hand the pistol replaces the rifle there, whereas the owner's automatic pick
    // looks for a free slot.
    botPack->Pick_CheakByAI(Drop(ItemType::weapon, kPistol, 1, {6, 0, 0}));
    EXPECT_EQ(botPack->list_weapon[1]->ItemId(), kPistol) << "even with slot 2 empty";
    EXPECT_FALSE(botPack->list_weapon[2]);
}

TEST_F(G_CharacterPackTest, ADeadBotLeavesItsWeaponsRoundsAndArmourButNotItsKnifeOrGrenades) {
    const Vector3 where{-6, 0, 3};
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, where);
    const Ref<G_CharacterPack> botPack = bot->mPack;
    botPack->Pick_CheakByAI(Drop(ItemType::weapon, kRifle, 1, where));
    botPack->Pick_CheakByAI(Drop(ItemType::bullet, kRifleRounds, 60, where));
    botPack->Pick_CheakByAI(Drop(ItemType::armor, kVest, 20, where));
    botPack->Pick_CheakByAI(Drop(ItemType::bomb, kGrenade, 1, where));
    // Armour and grenade are checked before the death, since their absence afterwards would prove
    // nothing if they had never been picked up.
    ASSERT_EQ(bot->Armor, 20);
    ASSERT_EQ(botPack->GetBombNum(), 1);

    bot->Net_State_ToDead(nullptr, 0, false);
    Step();
    EXPECT_EQ(botPack->list_weapon[0]->ItemId(), kStartKnife);
    EXPECT_FALSE(botPack->list_weapon[1]);
    EXPECT_EQ(botPack->weaponActive, -1);
    EXPECT_FALSE(botPack->GetBomb());
    EXPECT_TRUE(botPack->list_bullet.empty());
    EXPECT_EQ(bot->Armor, 0);
    EXPECT_TRUE(Lying(kGrenade).empty()) << "a grenade is never dropped";
    // One table serves three item types. A cast that does not fit gives an empty reference, so
    // rounds are compared by num, armour by amount, and the rifle's number is not checked.
    for (const auto& [id, num] : {std::pair{kRifle, 1}, std::pair{kRifleRounds, 60}, std::pair{kVest, 20}}) {
        const auto found = Lying(id);
        ASSERT_EQ(found.size(), 1u) << id;
        EXPECT_LE(FlatDistance(found[0]->Owner().Position(), where), 2.5f * 1.5f) << id;
        if (const Ref<G_Item_Bullet> rounds = found[0].As<G_Item_Bullet>()) {
            EXPECT_EQ(rounds->num, num);
        }
        if (const Ref<G_Item_Armor> vest = found[0].As<G_Item_Armor>()) {
            EXPECT_EQ(vest->amount, num);
        }
    }
}

TEST_F(G_CharacterPackTest, ADeadCreatureLeavesWhatItsTableDrawsAndKeepsItsWeapon) {
    const Vector3 where{8, 0, -4};
    const Ref<G_CharacterState> boar = Place(NetIdentity::boss, where, 1003);
    // Items may already lie in the yard, so only the growth counts. The loop below takes the new
    // items from the end of the list, which relies on additions going behind the older entries.
    const size_t lyingBefore = level->Item()->GetLevelItemLandAll().size();
    boar->Net_State_ToDead(nullptr, 0, false);
    Step();
    const auto lying = level->Item()->GetLevelItemLandAll();
    const auto drawn = lying.size() - lyingBefore;
    EXPECT_GE(drawn, 1u) << "the boar's table draws one or two drops";
    EXPECT_LE(drawn, 2u);
    for (size_t i = lyingBefore; i < lying.size(); ++i) {
        EXPECT_LE(FlatDistance(lying[i]->Owner().Position(), where), 2.5f * 1.5f);
    }
    EXPECT_EQ(boar->mPack->list_weapon[0]->ItemId(), 1102);
}

TEST_F(G_CharacterPackTest, SlotsSwitchOnlyToWhatIsHeldAndOnlyInBattle) {
    pack->SetWeaponActive(2);
    EXPECT_EQ(pack->weaponActive, 0) << "an empty slot";
    pack->SetWeaponActive(pack->bombIndex);
    EXPECT_EQ(pack->weaponActive, 0) << "no throwable held";
    pack->SetWeaponActive(-1);
    EXPECT_EQ(pack->weaponActive, 0);

    // The pistol fills slot 1, so the refusal below comes from the fighter's death and not from an
    // empty slot.
    DropAtFeet(ItemType::weapon, kPistol, 1);
    owner->Net_State_ToDead(nullptr, 0, false);
    pack->SetWeaponActive(1);
    EXPECT_EQ(pack->weaponActive, -1) << "the dead switch nothing";
}

}  // namespace
