// The fight in a match against the local server: shots and the armour, deaths and the store between lives, picking
// items up where the clients lay them, rockets, grenades and healing.

#include "BattleTestKit.h"

#include "Net/Wire/BattlefieldStore.h"

namespace {

using namespace BattleMsg;
using namespace std::chrono_literals;

TEST_F(BattleTest, AStabHurtsArmourFirstAndADeathTellsTheNextLife) {
    StartServer();
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});

    // Bob wears armour of 200.
    const auto armour = FindItem(bob, 4000);
    ASSERT_TRUE(armour);
    const auto picked = PickUp(bob, *armour);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->count, 200);
    EXPECT_FALSE(picked->exchanged);

    // And a pistol, which he will leave when he falls.
    const auto pistol = FindItem(bob, 1000);
    ASSERT_TRUE(pistol);
    ASSERT_TRUE(PickUp(bob, *pistol, 1));

    // Ann stands before him with her knife (60 to 90, a reach of 3) and stabs along +z.
    Move(ann, armour->x, armour->z - 2);
    Move(bob, armour->x, armour->z);
    std::this_thread::sleep_for(50ms);
    ann.link->Send(FireReq{ann.id, 0, 1, {bob.id}});
    const auto stab = bob.link->Next<FireRes>();
    ASSERT_TRUE(stab);
    EXPECT_EQ(stab->shooter, ann.id);
    EXPECT_EQ(stab->weaponId, 1999);
    ASSERT_EQ(stab->targets.size(), 1u);
    EXPECT_EQ(stab->targets[0].hp, 1000);
    EXPECT_GE(stab->targets[0].armor, 200 - 90);
    EXPECT_LE(stab->targets[0].armor, 200 - 60);

    // A target behind her, or out of reach, is not hit.
    ann.link->Send(FireReq{ann.id, 0, -1, {bob.id}});
    const auto miss = bob.link->Next<FireRes>();
    ASSERT_TRUE(miss);
    EXPECT_TRUE(miss->targets.empty());

    // With a rifle and its rounds, until he falls: the armour goes, then the hit points; the death comes once
    // the hit has been played.
    const auto rifle = FindItem(ann, 1001);
    ASSERT_TRUE(rifle);
    ASSERT_TRUE(PickUp(ann, *rifle, 1));
    const auto rounds = FindItem(ann, 2001);
    ASSERT_TRUE(rounds);
    ASSERT_TRUE(PickUp(ann, *rounds));
    ann.link->Send(SwitchWeaponReq{ann.id, 1});
    ASSERT_TRUE(bob.link->Next<SwitchWeaponRes>());
    Move(ann, armour->x, armour->z - 10);
    std::optional<PlayerDeathRes> death;
    for (int shots = 0; shots < 80 && !death; ++shots) {
        ann.link->Send(FireReq{ann.id, 0, 1, {bob.id}});
        death = bob.link->Next<PlayerDeathRes>({}, 130ms);
    }
    ASSERT_TRUE(death);
    EXPECT_EQ(death->victim, bob.id);
    EXPECT_EQ(death->killer, ann.id);
    EXPECT_EQ(death->next, 1);           // his second character comes
    ASSERT_EQ(death->drops.size(), 1u);  // the armour is used up; the knife stays
    EXPECT_EQ(death->drops[0].itemId, 1000);
    // The last shot that hit him left him 0; later ones hit nothing.
    std::vector<FireRes> shots;
    for (const auto& frame : bob.link->Take(TCPMsgType::FireRes)) shots.push_back(Decode<FireRes>(frame.Data));
    const auto last =
        std::find_if(shots.rbegin(), shots.rend(), [](const FireRes& shot) { return !shot.targets.empty(); });
    ASSERT_NE(last, shots.rend());
    EXPECT_EQ(last->targets[0].hp, 0);
    EXPECT_TRUE(ann.link->Next<PlayerDeathRes>());

    // A dead fighter can't be hurt.
    ann.link->Take(TCPMsgType::FireRes);
    ann.link->Send(FireReq{ann.id, 0, 1, {bob.id}});
    const auto late = ann.link->Next<FireRes>({}, 2s);
    if (late) {
        EXPECT_TRUE(late->targets.empty());
    }

    // The store offers three goods between lives; what he buys comes with the next character.
    bob.link->Send(GetBattlefieldGoodsReq{});
    const auto goods = bob.link->Next<GetBattlefieldGoodsRes>();
    ASSERT_TRUE(goods);
    const auto offers = BattlefieldStore::ReadGoods(goods->json);
    ASSERT_EQ(offers.size(), 3u);
    bob.link->Send(BuyBattlefieldGoodsReq{bob.id, {2}});
    const auto bought = ann.link->Next<BuyBattlefieldGoodsRes>();
    ASSERT_TRUE(bought);
    const BuyResult result = BattlefieldStore::ReadBuyResult(bought->json);
    EXPECT_EQ(result.Pid, bob.id);
    EXPECT_EQ(result.Error, "ok");
    ASSERT_FALSE(result.items.empty());
    EXPECT_EQ(result.items.begin()->second.ID, offers[2].ID);
    ASSERT_TRUE(bob.link->Next<BuyBattlefieldGoodsRes>());
    bob.link->Send(BuyBattlefieldGoodsReq{bob.id, {2}});
    const auto again = bob.link->Next<BuyBattlefieldGoodsRes>();
    ASSERT_TRUE(again);
    EXPECT_EQ(BattlefieldStore::ReadBuyResult(again->json).Error, "not_offered");

    bob.link->Send(PlayerRespawnReq{bob.id});
    const auto respawn = ann.link->Next<PlayerRespawnRes>();
    ASSERT_TRUE(respawn);
    EXPECT_EQ(respawn->player, bob.id);
    EXPECT_TRUE(bob.link->Next<RespawnRes>());
    EXPECT_FALSE(ann.link->Receives(TCPMsgType::RespawnRes, 300ms));
}

// The knife swings over 120 degrees within a reach of 3: the server grants a body's breadth of range and ten degrees
// either side, and a body that touches the swinger is hit from any side.
TEST_F(BattleTest, ASwingHitsInsideItsArcAndReachAndABodyThatTouches) {
    StartServer();
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});
    struct Case {
        float degrees;  // from ann's aim along +z
        float distance;
        bool hit;
    };
    const Case cases[] = {{0, 4.4f, true},   {0, 4.7f, false},  {65, 2.5f, true},
                          {-65, 2.5f, true}, {75, 2.5f, false}, {180, 1.2f, true}};
    Move(ann, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees at " << c.distance);
        const float radians = c.degrees * 3.14159265f / 180;
        Move(bob, c.distance * std::sin(radians), c.distance * std::cos(radians));
        std::this_thread::sleep_for(700ms);  // the knife's rate of fire, and the move's arrival
        ann.link->Send(FireReq{ann.id, 0, 1, {bob.id}});
        const auto swing = ann.link->Next<FireRes>();
        ASSERT_TRUE(swing);
        EXPECT_EQ(swing->targets.size(), c.hit ? 1u : 0u);
    }
}

TEST_F(BattleTest, ADroppedItemIsPickedWhereTheClientsLayItAndAPlacedOneOnlyWhereItLies) {
    auto options = ShortRooms();
    options.cheats = true;
    StartServer(options);
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});
    const auto pick = [&](int32_t sceneId, float x, float z) {
        Move(ann, x, z);
        ann.link->Send(PickItemReq{ann.id, sceneId, 1});
        return ann.link->Next<PickItemRes>([&](const auto& p) { return p.sceneId == sceneId; }, 300ms).has_value();
    };
    // The drink's items lie in a drop list, which every client scatters around its point and onto the ground.
    Move(ann, 0, 0);
    ann.link->Send(GiveMeADrinkReq{});
    const auto drink = ann.link->Next<GiveMeADrinkRes>();
    ASSERT_TRUE(drink);
    EXPECT_TRUE(pick(drink->sceneIds[4], 7, 0));
    EXPECT_FALSE(pick(drink->sceneIds[5], 12, 0));
    const auto armour = FindItem(ann, 4000);
    ASSERT_TRUE(armour);
    EXPECT_FALSE(pick(armour->sceneId, armour->x + 7, armour->z));
    EXPECT_TRUE(pick(armour->sceneId, armour->x + 4, armour->z));
}

TEST_F(BattleTest, RocketsAndGrenadesBurstOnceNearWhereTheyWereSentAndHealingTakesTheStock) {
    StartServer();
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});

    const auto launcher = FindItem(ann, 1004);
    const auto rockets = FindItem(ann, 2004);
    const auto grenade = FindItem(ann, 3000);
    ASSERT_TRUE(launcher && rockets && grenade);
    ASSERT_TRUE(PickUp(ann, *launcher, 1));
    ASSERT_TRUE(PickUp(ann, *rockets));
    const auto thrown = PickUp(ann, *grenade);
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->count, 1);

    // Without the launcher in hand, no rocket leaves.
    Move(ann, 0, 0);
    Move(bob, 0, 10);
    ann.link->Send(RocketLaunchReq{ann.id, 0, 10, 1});
    EXPECT_FALSE(bob.link->Receives(TCPMsgType::RocketLaunchRes, 300ms));
    ann.link->Send(SwitchWeaponReq{ann.id, 1});
    ASSERT_TRUE(bob.link->Next<SwitchWeaponRes>());
    // The launcher came unloaded: a rocket before its reload time is refused.
    const auto switched = std::chrono::steady_clock::now();
    ann.link->Send(RocketLaunchReq{ann.id, 0, 10, 1});
    EXPECT_FALSE(bob.link->Receives(TCPMsgType::RocketLaunchRes, 300ms));
    std::this_thread::sleep_until(switched + 2800ms);  // its reload time
    ann.link->Send(RocketLaunchReq{ann.id, 0, 10, 1});
    const auto launch = bob.link->Next<RocketLaunchRes>();
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->weaponId, 1004);
    EXPECT_EQ(launch->bulletCount, rockets->count - 1);
    // It bursts once: 220 to 320 at the blast, on Bob who wears nothing; a second burst of the same rocket is void.
    ann.link->Send(RocketExplosionReq{ann.id, 1, 0, 10, {bob.id}});
    ann.link->Send(RocketExplosionReq{ann.id, 1, 0, 10, {bob.id}});
    const auto blast = bob.link->Next<RocketExplosionRes>();
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->itemId, 2004);
    ASSERT_EQ(blast->targets.size(), 1u);
    EXPECT_GE(blast->targets[0].hp, 1000 - 320);
    EXPECT_LE(blast->targets[0].hp, 1000 - 220);
    EXPECT_FALSE(bob.link->Receives(TCPMsgType::RocketExplosionRes, 300ms));

    // A grenade thrown farther than it flies is refused; one within reach bursts where it lands.
    ann.link->Send(ThrowGrenadeReq{ann.id, 3000, 1, 0, 0, 0, 500});
    EXPECT_FALSE(bob.link->Receives(TCPMsgType::ThrowGrenadeRes, 300ms));
    ann.link->Send(ThrowGrenadeReq{ann.id, 3000, 1, 0, 0, 0, 9});
    ASSERT_TRUE(bob.link->Next<ThrowGrenadeRes>());
    ann.link->Send(GrenadeExplosionReq{ann.id, 3000, 1, 40, 40, {bob.id}});
    const auto burst = bob.link->Next<GrenadeExplosionRes>();
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->x, 0);
    EXPECT_EQ(burst->z, 9);
    ASSERT_EQ(burst->targets.size(), 1u);
    EXPECT_LT(burst->targets[0].hp, blast->targets[0].hp);
    ann.link->Send(ThrowGrenadeReq{ann.id, 3000, 2, 0, 0, 0, 9});
    EXPECT_FALSE(bob.link->Receives(TCPMsgType::ThrowGrenadeRes, 300ms));  // she had one

    // Bob heals from his stock at about 100 a second until it is used up.
    const auto kit = FindItem(bob, 5000);
    ASSERT_TRUE(kit);
    const auto stock = PickUp(bob, *kit);
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->count, kit->count);
    bob.link->Send(HealReq{bob.id, true});
    ASSERT_TRUE(ann.link->Next<HealStartRes>());
    const auto healed = ann.link->Next<HealFinRes>({}, 5s);
    ASSERT_TRUE(healed);
    EXPECT_EQ(healed->stock, 0);
    EXPECT_EQ(healed->hp, burst->targets[0].hp + kit->count);
}

}  // namespace
