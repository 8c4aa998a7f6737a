/*
 * Puts a bot into a small yard and checks which action its brain chooses when items, rivals, fog
 * and its own pack change. The fixture sets a bot down with its brain off, so a test can lay out
 * the scene before the first decision. A test then either lets the brain think for single frames,
 * which keeps the bot almost in place, or leaves it on and steps the yard through time. Results
 * are read from the brain's own fields, such as its action, its marked item and its path, and some
 * tests overwrite those fields to force a known starting point.
 */
#include "Engine/Navigation/NavAgent.h"
#include "Fighters/Bots/BotYard.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Scenery/G_PathArea.h"

namespace {

using Brain = G_AI_CharacterCtrl;
using Action = G_AI_CharacterCtrl::ActionState;
using TAVO_Data::ItemType;

constexpr Vector3 kMiddleOfE{20, 0, -20};

class BotStatesTest : public BotYard {
protected:
    void SetUp() override { LaunchYard(); }

    /// A bot standing in area E whose brain has not started yet.
    Ref<G_CharacterState> Idle(Vector3 at = kMiddleOfE) {
        const Ref<G_CharacterState> bot = Place(NetIdentity::ai, at, 0, false);
        // This steps the whole yard, so bots placed one after another have stood there for
        // different times. With their brains off they decide nothing meanwhile.
        StepSeconds(1.1f);  // its map area
        return bot;
    }

    /// One frame of the brain's thinking.
    static void Think(const Ref<G_CharacterState>& bot, BotStatesTest& test) {
        // The brain is on for exactly one step. Switched off again, it leaves its fields as that
        // frame set them, and the test can read or reset them before the next call.
        BrainOf(bot).SetEnabled(true);
        test.Step();
        BrainOf(bot).SetEnabled(false);
    }

    /// Moves the fog's circles by hand: the yard's fog stands still.
    void SetFog(Vector3 centre, float radius, Vector3 nextCentre, float nextRadius) {
        // Only the circles change here. A test that depends on the shrink countdown must set
        // isWaitFog and CurrentShrinkCT itself.
        G_PoisonFogCtrl& fog = Fog();
        fog.FogCenter = centre;
        fog.CurrentRadius = radius;
        fog.mNextCenter = nextCentre;
        fog.mNextRadius = nextRadius;
    }
};

TEST_F(BotStatesTest, TheItemSearchMarksTheNearestItemThatThePackWouldTake) {
    const Ref<G_CharacterState> bot = Idle();
    Brain& brain = BrainOf(bot);
    // From the bot the cure lies 2 away, the armour 3, the rounds 4, the bomb 5 and the weapon 8.
    // As the pack fills up row by row, the expected mark moves outward in that order.
    const Ref<B_Item> weapon = Drop(ItemType::weapon, 1000, 1, kMiddleOfE + Vector3(8, 0, 0));
    const Ref<B_Item> cure = Drop(ItemType::blood, 5000, 100, kMiddleOfE + Vector3(0, 0, 2));
    const Ref<B_Item> armor = Drop(ItemType::armor, 4000, 200, kMiddleOfE + Vector3(3, 0, 0));
    const Ref<B_Item> bullet = Drop(ItemType::bullet, 2000, 30, kMiddleOfE + Vector3(-4, 0, 0));
    const Ref<B_Item> bomb = Drop(ItemType::bomb, 3000, 1, kMiddleOfE + Vector3(0, 0, -5));
    // Each row adds to the pack of the row before.
    const struct {
        const char* pack;
        std::function<void()> add;
        Ref<B_Item> marked;
    } rows[] = {
        {"a knife", [] {}, cure},
        {"a full healing store", [&] { Give(bot, ItemType::blood, 5001, 500); }, armor},
        {"armour of 5 points, which the pack keeps", [&] { Give(bot, ItemType::armor, 4000, 5); }, bullet},
        {"a full stack of pistol rounds", [&] { Give(bot, ItemType::bullet, 2000, 60); }, bomb},
        {"one grenade of that kind", [&] { Give(bot, ItemType::bomb, 3000, 1); }, bomb},
        {"three of them", [&] { bot->mPack->GetBomb()->num = 3; }, weapon},
        {"a throwable of another kind", [&] { Give(bot, ItemType::bomb, 3001, 1); }, weapon},
    };
    for (const auto& row : rows) {
        row.add();
        // Without the mark and the path of the row before, what is checked below comes from this
        // frame's search alone.
        brain.MarkItem = nullptr;
        brain.TarPos.clear();
        Think(bot, *this);
        EXPECT_EQ(brain.MarkItem, row.marked) << "with " << row.pack;
        EXPECT_EQ(brain.ActionCode, Action::SearchItem) << "with " << row.pack;
        // The distance to the cure is checked in every row, also once the healing store is full
        // and another item is marked. The tolerance covers the little the bot moves while it
        // thinks.
        EXPECT_NEAR(Length(brain.Dis2Cure), Distance(bot->Owner().Position(), cure->Owner().Position()), 0.2f);
    }
}

TEST_F(BotStatesTest, ABotNeverStandsOnAnItemThatItsPackRefuses) {
    const Ref<G_CharacterState> bot = Idle();
    // The pack now refuses both items dropped below: 5 points of worn armour are enough to turn
    // down 350, and a throwable of kind 3001 turns down one of kind 3000.
    Give(bot, ItemType::blood, 5001, 500);
    Give(bot, ItemType::armor, 4000, 5);
    Give(bot, ItemType::bomb, 3001, 1);
    const Ref<B_Item> armor = Drop(ItemType::armor, 4001, 350, kMiddleOfE + Vector3(3, 0, 0));
    const Ref<B_Item> bomb = Drop(ItemType::bomb, 3000, 1, kMiddleOfE + Vector3(-3, 0, 0));
    Brain& brain = BrainOf(bot);
    brain.SetEnabled(true);
    bool marked = false;
    // The condition returns false on purpose, so the yard runs for the full 6 seconds and the mark
    // is sampled all the way. A mark held for a single frame would still be remembered.
    StepUntil(
        [&] {
            marked = marked || brain.MarkItem;
            return false;
        },
        6);
    EXPECT_FALSE(marked);
    EXPECT_EQ(armor->state, B_Item::State::active);
    EXPECT_EQ(bomb->state, B_Item::State::active);
    // Nothing to fetch and no fog here: it goes on walking.
    EXPECT_GT(FlatDistance(bot->Owner().Position(), kMiddleOfE), 3);
}

TEST_F(BotStatesTest, ABotWalksToItsItemAndPicksItUp) {
    const Ref<G_CharacterState> bot = Idle();
    const Ref<B_Item> weapon = Drop(ItemType::weapon, 1001, 1, kMiddleOfE + Vector3(6, 0, 3));
    BrainOf(bot).SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return weapon->state == B_Item::State::hand; }, 5));
    EXPECT_EQ(weapon->charState, bot);
    // The brain gets one more frame after the pickup to let go of its mark.
    Step();
    EXPECT_FALSE(BrainOf(bot).MarkItem);
}

TEST_F(BotStatesTest, TheWeaponStateScoresRoundsArmourAndHealthAndArmsTheBestLoadedSlot) {
    const Ref<G_CharacterState> bot = Idle();
    Give(bot, ItemType::weapon, 1001, 1, 1);  // a rifle
    Give(bot, ItemType::weapon, 1002, 1, 2);  // a submachine gun
    Give(bot, ItemType::bullet, 2001, 150);   // rifle rounds: a full stack
    Give(bot, ItemType::bullet, 2002, 100);   // submachine gun rounds: 100 of 180
    Give(bot, ItemType::armor, 4000, 90);
    Brain& brain = BrainOf(bot);
    // The expected 35 is 10 for the full rifle, 15 for 90 points of armour and 10 for health. The
    // submachine gun with 100 of 180 rounds adds nothing.
    Think(bot, *this);
    // A well-loaded gun 10, worn armour 5 + 10 for 80 or more, over 500 hit points 10.
    EXPECT_FLOAT_EQ(brain.weaponState, 35);
    EXPECT_EQ(bot->mPack->weaponActive, 1);
    // The slot is already active after the first frame; CurrentWeapon is read after a second one.
    Think(bot, *this);
    ASSERT_TRUE(brain.CurrentWeapon);
    EXPECT_EQ(brain.CurrentWeapon->ItemId(), 1001);
    EXPECT_TRUE(brain.CurrentWeapon->isBulletUpload || brain.CurrentWeapon->bulletNumNow > 0);
    // The armour's score by its amount; none without it.
    for (const auto& [amount, score] : {std::pair{80, 35.0f}, {79, 33.0f}, {30, 33.0f}, {29, 28.0f}}) {
        // The amount is held both by the fighter and by the armour in its pack, so both are set to
        // keep them in agreement.
        bot->SetArmor(amount);
        bot->mPack->armor->amount = amount;
        Think(bot, *this);
        EXPECT_FLOAT_EQ(brain.weaponState, score) << amount;
    }
    // The wish adds AttRate, the weapon state and a share for LiftTime. The 28 is left over from
    // the loop's last row, 29 points of armour; the share is 5 below 40 and 10 from 40 on.
    brain.AttRate = 10;
    brain.LiftTime = 39.9f;
    EXPECT_FLOAT_EQ(brain.AttWish(), 10 + 28 + 5);
    brain.LiftTime = 40;
    EXPECT_FLOAT_EQ(brain.AttWish(), 10 + 28 + 10);
}

TEST_F(BotStatesTest, ASwitchWaitsForItsCoolDown) {
    const Ref<G_CharacterState> bot = Idle();
    Give(bot, ItemType::weapon, 1001, 1, 1);
    Give(bot, ItemType::bullet, 2001, 150);
    Think(bot, *this);
    ASSERT_EQ(bot->mPack->weaponActive, 1);
    Give(bot, ItemType::weapon, 1002, 1, 2);
    Give(bot, ItemType::bullet, 2002, 180);
    // From here the brain runs without a break. The second gun, with a full stack, must stay
    // unused at 1.3 s and be active by 1.7 s.
    BrainOf(bot).SetEnabled(true);
    StepSeconds(1.3f);
    EXPECT_EQ(bot->mPack->weaponActive, 1);
    StepSeconds(0.4f);
    EXPECT_EQ(bot->mPack->weaponActive, 2);
}

TEST_F(BotStatesTest, ABotFightsWhenItsWishAllowsAndFleesWhenOutnumberedOrWeaker) {
    const Ref<G_CharacterState> bold = Idle({14, 0, -20});
    const Ref<G_CharacterState> shy = Idle({24, 0, -20});
    // Each has something to fetch, so that it decides while it searches.
    Drop(ItemType::blood, 5000, 100, {14, 0, -32});
    Drop(ItemType::blood, 5000, 100, {24, 0, -32});
    BrainOf(bold).SetEnabled(true);
    BrainOf(shy).SetEnabled(true);
    Step();
    // Past their first frame, which draws a personality: now the wishes are sure.
    for (const auto& [bot, rate] : {std::pair{bold, 1000.0f}, {shy, -1000.0f}}) {
        BrainOf(bot).AttRate = rate;
        // Both start again from a search without a path, whatever their first frame chose, so the
        // next decision rests on the rates set here.
        BrainOf(bot).ActionCode = Action::SearchItem;
        BrainOf(bot).TarPos.clear();
    }
    ASSERT_TRUE(StepUntil([&] { return BrainOf(bold).TargetPlayer && BrainOf(shy).TargetPlayer; }, 2));
    Step(2);
    EXPECT_EQ(BrainOf(bold).ActionCode, Action::SearchPlayer);
    EXPECT_EQ(BrainOf(shy).ActionCode, Action::Runaway);
    EXPECT_FALSE(BrainOf(shy).TarPos.empty());
    // Weaker than its target and below 200 hit points, the bold one flees too.
    bold->HP = 150;
    Step(2);
    EXPECT_EQ(BrainOf(bold).ActionCode, Action::Runaway);
}

TEST_F(BotStatesTest, ACrowdMakesEvenABoldBotFlee) {
    const Ref<G_CharacterState> bold = Idle({20, 0, -20});
    std::vector<Ref<G_CharacterState>> crowd;
    // The three stand 10, 8.5 and 8.5 from the bold bot. Their brains stay off, so their presence
    // alone has to outweigh its rate of 1000.
    for (float x : {12.0f, 14.0f, 26.0f}) crowd.push_back(Idle({x, 0, -26}));
    Drop(ItemType::blood, 5000, 100, {20, 0, -8});
    BrainOf(bold).SetEnabled(true);
    Step();
    BrainOf(bold).AttRate = 1000;
    ASSERT_TRUE(StepUntil([&] { return BrainOf(bold).ActionCode != Action::SearchItem; }, 3));
    EXPECT_EQ(BrainOf(bold).ActionCode, Action::Runaway);
}

TEST_F(BotStatesTest, InTheFogABotLosesFiveHitPointsEveryTenthOfASecondAndRushesToTheNextCircle) {
    const Ref<G_CharacterState> bot = Idle();
    AsBattle();
    Brain& brain = BrainOf(bot);
    brain.SetEnabled(true);
    Step();
    // The bot stands about 28 from the centre of a circle of radius 10, well inside the fog.
    SetFog({0, 0, 0}, 10, {-2, 0, 2}, 6);
    const int before = bot->HP;
    StepSeconds(1);
    // Ten ticks, or nine when a tick falls a hair after its tenth of a second.
    EXPECT_GE(before - bot->HP, 45);
    EXPECT_LE(before - bot->HP, 50);
    EXPECT_EQ(brain.ActionCode, Action::Rush2SafeArea);
    ASSERT_FALSE(brain.TarPos.empty());
    // The target must lie within 85 percent of the next circle's radius: 0.85 × 6 is 5.1, plus
    // half a unit of slack.
    EXPECT_LE(FlatDistance(brain.TarPos.front(), {-2, 0, 2}), 0.85f * 6 + 0.5f);
    EXPECT_GT(FlatDistance(bot->Owner().Position(), kMiddleOfE), 3);
}

TEST_F(BotStatesTest, ABotOutsideTheNextCircleRushesThereWhenTheShrinkIsNear) {
    const Ref<G_CharacterState> bot = Idle();
    AsBattle();
    Brain& brain = BrainOf(bot);
    brain.SetEnabled(true);
    Step();
    // The bot is 28 from the current centre, far within 150, but 100 from the next one, whose
    // radius is 20. It is therefore out of the fog now and would be in it after the shrink.
    SetFog({0, 0, 0}, 150, {-60, 0, 40}, 20);
    G_PoisonFogCtrl& fog = Fog();
    fog.isWaitFog = false;
    fog.CurrentShrinkCT = 30;
    StepSeconds(0.5f);
    // With 30 on the countdown the bot has no reason to rush yet; at 9.9 a single frame is enough
    // to change its action.
    EXPECT_NE(brain.ActionCode, Action::Rush2SafeArea);
    fog.CurrentShrinkCT = 9.9f;
    Step();
    EXPECT_EQ(brain.ActionCode, Action::Rush2SafeArea);
    ASSERT_FALSE(brain.TarPos.empty());
    EXPECT_LE(FlatDistance(brain.TarPos.front(), {-60, 0, 40}), 0.85f * 20 + 0.5f);
    // Full health shows that the coming shrink started the rush, not damage from the fog.
    EXPECT_EQ(bot->HP, bot->GetHPMax());
}

TEST_F(BotStatesTest, WithoutFogNothingLiesInTheFog) {
    const Ref<G_CharacterState> bot = Idle();
    AsBattle();
    Fog().Owner().Destroy();
    Step();
    const Ref<B_Item> cure = Drop(ItemType::blood, 5000, 100, kMiddleOfE + Vector3(5, 0, 0));
    Brain& brain = BrainOf(bot);
    brain.SetEnabled(true);
    StepSeconds(0.3f);
    EXPECT_EQ(brain.MarkItem, cure);
    EXPECT_EQ(brain.ActionCode, Action::SearchItem);
    ASSERT_TRUE(StepUntil([&] { return cure->state != B_Item::State::active; }, 3));
    EXPECT_EQ(bot->mPack->blood, 100);
    EXPECT_EQ(bot->HP, bot->GetHPMax());
}

TEST_F(BotStatesTest, WhenTheCircleIsSmallABotWithNothingToFetchHuntsWithinItsScreen) {
    const Ref<G_CharacterState> bot = Idle();
    const Ref<G_CharacterState> enemy = Idle({-60, 0, 40});  // far out of sight
    AsBattle();
    G_AI_CharacterCtrl& brain = BrainOf(bot);
    SetFog(kMiddleOfE, 60, kMiddleOfE, 40);
    brain.SetEnabled(true);
    Step(2);
    EXPECT_EQ(brain.ActionCode, Action::Hunt2Dead);
    // The whole circle would reach beyond the screen: the hunt looks as far as the personality's hunting sight.
    EXPECT_FLOAT_EQ(brain.CheckDisOnHunt, 1.25f * brain.CheckPlayerDis);
    ASSERT_FALSE(brain.TarPos.empty());
    EXPECT_LE(FlatDistance(brain.TarPos.front(), kMiddleOfE), 30 + 0.5f);
    // The hunt looks as far as the smaller of the circle's radius and 1.25 times CheckPlayerDis.
    // At 60 the sight was the limit; at 12 the circle is.
    Fog().CurrentRadius = 12;
    Step();
    EXPECT_FLOAT_EQ(brain.CheckDisOnHunt, 12);
    Fog().CurrentRadius = 60;
    // An enemy in sight turns the hunt into a fight, once the hunter's senses have taken it in.
    // It keeps 6 to the east of the hunter.
    ASSERT_TRUE(StepUntil(
        [&] {
            // The hunter keeps moving, so the enemy is put beside it again on every check. Left
            // standing, it could drop out of sight before it is noticed.
            enemy->CurrentNavAgent->Warp(bot->Owner().Position() + Vector3(6, 0, 0));
            return brain.ActionCode == Action::SearchPlayer;
        },
        7));
    EXPECT_EQ(brain.TargetPlayer, enemy);
}

TEST_F(BotStatesTest, WithNothingToFetchABotWalksToANeighbouringArea) {
    const Ref<G_CharacterState> bot = Idle();
    Brain& brain = BrainOf(bot);
    brain.SetEnabled(true);
    Step();
    EXPECT_EQ(brain.ActionCode, Action::GetNextArea);
    EXPECT_EQ(brain.NextArea, Area("AreaF"));
    // The return to SearchItem marks the end of the walk, so the position is checked only after
    // it.
    ASSERT_TRUE(StepUntil([&] { return brain.ActionCode == Action::SearchItem; }, 20));
    EXPECT_LT(FlatDistance(bot->Owner().Position(), Area("AreaF")->Owner().Position()), 25);
}

}  // namespace
