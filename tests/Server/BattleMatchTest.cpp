// A match of scripted players against the local server: matching and the waiting room, the host who acts for the
// bots and hands over when it leaves, and rejoining a seat.

#include "BattleTestKit.h"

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
