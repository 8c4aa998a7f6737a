// A match of scripted players against the local server: matching, the waiting room, the battle's items, shots,
// deaths and lives, hosts and rejoins.

#include "BattleTestKit.h"

#include "Net/Wire/BattlefieldStore.h"
#include "SignedIn.h"

#include <set>

namespace {

using namespace BattleMsg;
using namespace std::chrono_literals;

TEST_F(BattleTest, TwoPlayersMeetInTheWaitingRoomAndGoToBattleWithBotsAndBosses) {
    StartServer();
    Seat ann = Join("ann", 3);
    Seat bob = Join("bob", 7);
    EXPECT_TRUE(ann.host);
    EXPECT_FALSE(bob.host);
    EXPECT_EQ(ann.room, bob.room);

    const auto entered = ann.link->Next<NewPlayerEnterRes>();
    ASSERT_TRUE(entered);
    ASSERT_EQ(entered->players.size(), 1u);
    EXPECT_EQ(entered->players[0].netId, bob.id);
    EXPECT_EQ(entered->players[0].name, "bob");
    EXPECT_EQ(entered->players[0].charId, 7);

    bob.link->Send(GetOtherPlayerReq{});
    const auto roster = bob.link->Next<GetOtherPlayerRes>();
    ASSERT_TRUE(roster);
    ASSERT_EQ(roster->players.size(), 1u);  // never the asker itself
    EXPECT_EQ(roster->players[0].netId, ann.id);

    const auto closed = ann.link->Next<RoomClosedRes>();
    ASSERT_TRUE(closed);
    ASSERT_EQ(closed->humans.size(), 2u);
    EXPECT_EQ(closed->humans[0].netId, ann.id);
    EXPECT_EQ(closed->humans[1].charId, 7);
    int bots = 0, bosses = 0;
    for (const ClosedBot& fighter : closed->bots) {
        if (fighter.netId <= -1000 && fighter.netId > -2000) {
            ++bots;
            EXPECT_LT(fighter.charId, 1000);
        } else {
            ++bosses;
            EXPECT_LE(fighter.netId, -2000);
            EXPECT_GE(fighter.charId, 1000);
        }
    }
    EXPECT_EQ(bots, 2);  // the room holds four
    EXPECT_GT(bosses, 0);

    // The room's clock started at 0 when it opened, so the battle starts when the waiting room's time is up.
    const double start = StartBattle({&ann, &bob});
    EXPECT_GE(start, options_.waitSeconds * 1000);
    EXPECT_LT(start, options_.waitSeconds * 1000 + 500);

    ann.link->Send(DataRequestReq{});
    const auto items = ann.link->Next<DataRequestRes>();
    ASSERT_TRUE(items);
    EXPECT_GT(items->items.size(), 100u);
    std::set<int32_t> ids;
    for (const ItemRecord& item : items->items) ids.insert(item.sceneId);
    EXPECT_EQ(ids.size(), items->items.size());

    // Each sees the other move.
    Move(bob, 10, -4);
    Move(ann, 12, -4);
    EXPECT_TRUE(bob.link->Next<OtherPlayerPosRes>([&](const OtherPlayerPosRes& positions) {
        return std::any_of(positions.records.begin(), positions.records.end(), [&](const PosRecord& record) {
            return record.netId == ann.id && record.x == 12 && record.z == -4 && record.hp == 1000;
        });
    }));
}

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

TEST_F(BattleTest, TheHostActsForBotsAndNobodyActsForAnotherPlayer) {
    StartServer();
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    ASSERT_TRUE(ann.host);
    StartBattle({&ann, &bob});

    // Without the option the cheats are not answered.
    bob.link->Send(SuicideReq{});
    bob.link->Send(GiveMeADrinkReq{});
    EXPECT_FALSE(bob.link->Receives(TCPMsgType::SuicideRes, 300ms));
    EXPECT_FALSE(bob.link->Receives(TCPMsgType::GiveMeADrinkRes, 10ms));

    // Bob may not jump for a bot or shoot for Ann.
    bob.link->Send(PlayerJumpReq{-1000});
    bob.link->Send(FireReq{ann.id, 0, 1, {}});
    EXPECT_FALSE(ann.link->Receives(TCPMsgType::PlayerJumpRes, 400ms));
    EXPECT_FALSE(ann.link->Receives(TCPMsgType::FireRes, 100ms));

    // The host may.
    ann.link->Send(PlayerJumpReq{-1000});
    const auto jump = bob.link->Next<PlayerJumpRes>([](const PlayerJumpRes& j) { return j.player == -1000; });
    EXPECT_TRUE(jump);

    // Only the host's bot moves count.
    bob.link->Send(AIMoveReq{{{-1000, 5, 70, 70, 1, 0}}});
    ann.link->Send(AIMoveReq{{{-1001, 5, 30, 30, 1, 0}}});
    Move(bob, 30, 31);
    const auto seen = bob.link->Next<OtherPlayerPosRes>([](const OtherPlayerPosRes& positions) {
        return std::any_of(positions.records.begin(), positions.records.end(),
                           [](const PosRecord& r) { return r.netId == -1001 && r.x == 30 && r.z == 30; });
    });
    ASSERT_TRUE(seen);
    for (const PosRecord& record : seen->records) {
        if (record.netId == -1000) {
            EXPECT_FALSE(record.x == 70 && record.z == 70);
        }
    }
}

TEST_F(BattleTest, TheHostHandsOverWhenItLeaves) {
    StartServer();
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    Seat cat = Join("cat");  // three of four: the room waits for its time
    ann.link.reset();
    const auto change = bob.link->Next<PlrLeaveRes>();
    ASSERT_TRUE(change);
    EXPECT_EQ(change->kind, PlrLeaveRes::kHostChangeAndLeft);
    EXPECT_EQ(change->ids, (std::vector<int32_t>{ann.id, bob.id}));
    cat.link.reset();
    const auto left = bob.link->Next<PlrLeaveRes>();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->kind, PlrLeaveRes::kLeft);
    EXPECT_EQ(left->ids, (std::vector<int32_t>{cat.id}));

    Seat dan = Join("dan");
    EXPECT_FALSE(dan.host);
    StartBattle({&bob, &dan});
    // In battle the seat waits for its player; the host's role moves at once.
    bob.link.reset();
    const auto battleChange = dan.link->Next<PlrLeaveRes>();
    ASSERT_TRUE(battleChange);
    EXPECT_EQ(battleChange->kind, PlrLeaveRes::kHostChange);
    EXPECT_EQ(battleChange->ids, (std::vector<int32_t>{dan.id}));
    // Bob does not come back: he is announced dead, for good, so that the battle can end.
    const auto gone = dan.link->Next<PlayerDeathRes>([&](const PlayerDeathRes& d) { return d.victim == bob.id; });
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->killer, -1);
    EXPECT_LT(gone->next, 0);
}

TEST_F(BattleTest, ARejoinNeedsTheTokenThatTookTheSeat) {
    auto options = ShortRooms();
    options.rejoinSeconds = 30;
    StartServer(options);
    Seat ann = Join("ann", 3, "ann-secret");
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});
    const auto weapon = FindItem(ann, 1001);
    ASSERT_TRUE(weapon);
    ASSERT_TRUE(PickUp(ann, *weapon, 1));
    Move(ann, 40, 50);
    std::this_thread::sleep_for(100ms);
    ann.link.reset();

    // A wrong token gets a new match in a new room, never the seat.
    Seat thief = Join("thief", 3, "guess", ann.room, ann.id);
    const auto other = thief.link->Next<StartToMatchRes>();
    ASSERT_TRUE(other);
    EXPECT_NE(other->roomId, ann.room);
    EXPECT_FALSE(thief.link->Receives(TCPMsgType::ReConnectRes, 100ms));

    Seat back = Join("ann", 3, "ann-secret", ann.room, ann.id);
    const auto rejoin = back.link->Next<ReConnectRes>();
    ASSERT_TRUE(rejoin);
    EXPECT_EQ(rejoin->roomId, ann.room);
    EXPECT_EQ(rejoin->netId, ann.id);
    EXPECT_GT(rejoin->serverTime, options.waitSeconds * 1000);
    back.link->Send(ReAllDataRequstReq{});
    const auto snapshot = back.link->Next<ReAllDataRequstRes>();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->charId, 3);
    EXPECT_EQ(snapshot->x, 40);
    EXPECT_EQ(snapshot->z, 50);
    EXPECT_TRUE(snapshot->hasJumped);
    EXPECT_EQ(snapshot->shrinkState, -1);
    EXPECT_GE(snapshot->players.size(), 4u);
    const auto own = std::find_if(snapshot->players.begin(), snapshot->players.end(),
                                  [&](const SnapshotPlayer& p) { return p.netId == ann.id; });
    ASSERT_NE(own, snapshot->players.end());
    EXPECT_EQ(own->weapon0, 1001);  // pack slot 1
    EXPECT_EQ(own->weapon1, -1);
    EXPECT_EQ(own->hp, 1000);
    // The item she took is gone from the list; its ammunition still lies.
    EXPECT_TRUE(std::none_of(snapshot->items.begin(), snapshot->items.end(),
                             [&](const ItemRecord& item) { return item.sceneId == weapon->sceneId; }));
    EXPECT_FALSE(snapshot->items.empty());

    // The seat is hers again: what she does reaches the others.
    back.link->Send(SwitchWeaponReq{ann.id, 1});
    EXPECT_TRUE(bob.link->Next<SwitchWeaponRes>([&](const auto& s) { return s.player == ann.id && s.slot == 1; }));
}

TEST_F(BattleTest, ThePoisonFogRunsItsScheduleHurtsOutsideAndOpensTheEndPhase) {
    auto options = ShortRooms();
    options.fogCalmSeconds = 0.2;
    options.fogTimeScale = 0.02;
    StartServer(options);
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    const double start = StartBattle({&ann, &bob});
    Move(bob, 2000, 0);  // far outside every circle

    const auto first = ann.link->Next<PrepareToShrinkRes>();
    ASSERT_TRUE(first);
    EXPECT_FLOAT_EQ(first->interval, 35 * 0.02f);
    EXPECT_FLOAT_EQ(first->nextRadius, 430 * 0.7f);
    EXPECT_LE(std::hypot(first->nextCenterX, first->nextCenterZ), 430 - 430 * 0.7f + 0.01f);
    const auto started = ann.link->Next<StartToShrinkRes>();
    ASSERT_TRUE(started);
    EXPECT_GE(started->startTime, start + (0.2 + 0.7) * 1000);
    EXPECT_LT(started->startTime, start + (0.2 + 0.7) * 1000 + 200);
    EXPECT_EQ(started->endPhase.value_or(0), 0);

    // Outside the circle the fog takes its damage every second.
    const auto poison = bob.link->Next<InPosionRes>();
    ASSERT_TRUE(poison);
    EXPECT_EQ(poison->hp, 1000 - 10);

    // Shrinks 1 to 7 pass without the end phase; the ninth start opens it.
    int shrinks = 1;
    std::optional<StartToShrinkRes> opening;
    while (!opening && shrinks < 10) {
        const auto next = ann.link->Next<StartToShrinkRes>();
        ASSERT_TRUE(next);
        ++shrinks;
        if (next->endPhase.value_or(0) != 0) opening = next;
    }
    EXPECT_EQ(shrinks, 9);
    EXPECT_EQ(ann.link->Take(TCPMsgType::PrepareToShrinkRes).size(), 8u);
}

TEST_F(BattleTest, AFogDeathInTheEndPhaseGrantsNoFurtherLife) {
    auto options = ShortRooms();
    options.fogCalmSeconds = 0;
    options.fogTimeScale = 0.002;
    StartServer(options);
    Seat ann = Join("ann");
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});
    ASSERT_TRUE(ann.link->Next<StartToShrinkRes>([](const auto& s) { return s.endPhase.value_or(0) != 0; }));
    Move(bob, 2000, 0);
    const auto death = ann.link->Next<PlayerDeathRes>([&](const auto& d) { return d.victim == bob.id; }, 20s);
    ASSERT_TRUE(death);
    EXPECT_EQ(death->killer, -1);
    EXPECT_EQ(death->next, -1);
}

}  // namespace

namespace {

using namespace BattleMsg;

TEST_F(BattleTest, ASignedInPlayersNextLifeIsTheNextCharacterOfTheTeam) {
    auto options = ShortRooms();
    options.cheats = true;
    StartServer(options);
    // Family 1 holds the characters 5 to 9; owning three of them gives the family level 2.
    const std::string token = SignedInWithTeam(server->Ports().web, {3, 7, 8, 9}, {3, 8, 9});
    Seat ann = Join("ann", 3, token);
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});
    // With the option, a drink drops its six items at the drinker's feet.
    Move(ann, 5, 6);
    ann.link->Send(GiveMeADrinkReq{});
    const auto drink = bob.link->Next<GiveMeADrinkRes>();
    ASSERT_TRUE(drink);
    EXPECT_EQ(drink->x, 5);
    EXPECT_EQ(std::set<int32_t>(drink->sceneIds.begin(), drink->sceneIds.end()).size(), 6u);
    ann.link->Send(SuicideReq{});
    EXPECT_TRUE(bob.link->Next<SuicideRes>());
    const auto death = bob.link->Next<PlayerDeathRes>();
    ASSERT_TRUE(death);
    EXPECT_EQ(death->next, 1);
    ann.link->Send(PlayerRespawnReq{ann.id});
    const auto second = bob.link->Next<PlayerRespawnRes>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->charId, 8);
    EXPECT_EQ(second->familyLevel, 2);

    // Bob is not signed in: his lives are all his first character.
    bob.link->Send(SuicideReq{});
    ASSERT_TRUE(ann.link->Next<PlayerDeathRes>([&](const auto& d) { return d.victim == bob.id; }));
    bob.link->Send(PlayerRespawnReq{bob.id});
    const auto again = ann.link->Next<PlayerRespawnRes>([&](const auto& r) { return r.player == bob.id; });
    ASSERT_TRUE(again);
    EXPECT_EQ(again->charId, 3);
}

}  // namespace

namespace {

using namespace BattleMsg;
using namespace std::chrono_literals;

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

namespace {

using namespace BattleMsg;
using namespace std::chrono_literals;

TEST_F(BattleTest, AGameThatSignedInAgainRejoinsItsAccountsSeat) {
    auto options = ShortRooms();
    options.rejoinSeconds = 30;
    StartServer(options);
    const std::string first = SignedInWithTeam(server->Ports().web, {3}, {3, -1, -1});
    Seat ann = Join("ann", 3, first);
    Seat bob = Join("bob");
    StartBattle({&ann, &bob});
    ann.link.reset();

    // Another account's token is no key to her seat; her own account's new one is.
    const std::string stranger = SignedInWithTeam(server->Ports().web, {3}, {3, -1, -1}, "dev-2");
    Seat other = Join("eve", 3, stranger, ann.room, ann.id);
    EXPECT_TRUE(other.link->Next<StartToMatchRes>());
    const std::string again = SignedInWithTeam(server->Ports().web, {3}, {3, -1, -1});
    ASSERT_NE(again, first);
    Seat back = Join("ann", 3, again, ann.room, ann.id);
    const auto rejoin = back.link->Next<ReConnectRes>();
    ASSERT_TRUE(rejoin);
    EXPECT_EQ(rejoin->netId, ann.id);
}

}  // namespace
