// The poison fog of a match against the local server, and the lives that a fighter has after a death.

#include "BattleTestKit.h"

#include "SignedIn.h"

#include <set>

namespace {

using namespace BattleMsg;
using namespace std::chrono_literals;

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
