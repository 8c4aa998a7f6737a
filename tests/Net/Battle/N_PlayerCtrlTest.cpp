/*
 * Exercises a fighter's network view in both directions. Outgoing traffic is compared byte for
 * byte, either in the scripted server's record or at a DatagramPeer that plays the server's
 * datagram side. Incoming messages are mostly encoded here and handed straight to the dispatcher,
 * so their effect on the fighters can be checked without a round trip. Tests start the session
 * before they place the owner, then step simulated time and flush before they read the record.
 */
#include "Net/Battle/N_PlayerCtrl.h"

#include "Engine/Core/Object.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrlArena.h"
#include "Net/Wire/BattleCombatMessages.h"
#include "Net/Wire/BattleFighterMessages.h"
#include "Net/Wire/BattleMoveMessages.h"
#include "Net/Wire/DatagramMessages.h"
#include "Net/Wire/DatagramPeer.h"
#include "Net/Wire/HexBytes.h"

#include <cstring>
#include <random>

namespace {

constexpr int32_t kRemoteId = 9;
constexpr int16_t kPistol = 1000;
constexpr int16_t kRifle = 1010;

class PlayerCtrlTest : public N_PlayerCtrlArena {
protected:
    N_PlayerCtrl& View(const Ref<G_CharacterState>& fighter) { return *fighter->GetComponent<N_PlayerCtrl>(); }
    N_PlayerInfo& Me() { return N_NetworkCtrl::Instance().MySelf; }
    /// A battle whose moves go by datagram to `peer`, with the own fighter standing still after its first upload.
    Ref<G_CharacterState> OwnerOverDatagrams(const DatagramPeer& peer) {
        // The peer's address is set before the session starts with datagram transport, so the
        // first move already goes to it.
        UDPHelper::SetRemoteEndPoint("127.0.0.1", peer.Port());
        Start(1);
        const Ref<G_CharacterState> owner = PlaceOwner(Vector3(1.5f, 0, -2));
        owner->CurrentDir = Vector3(0);
        // A tenth of a second is one upload period, so one move should be out when the fighter is
        // returned.
        StepSeconds(0.1f);
        return owner;
    }
};

// The own fighter's moves

TEST_F(PlayerCtrlTest, MovesGoUpTenTimesASecondOnlyInAMovingStateInTheLongFormOnlyWithADirection) {
    Start();
    const Ref<G_CharacterState> owner = PlaceOwner(Vector3(1.5f, 0, -2));
    owner->State_Chance(CharState::buy);
    StepSeconds(1);
    Flush();
    EXPECT_TRUE(Sent(TCPMsgType::PlayerMoveReq).empty()) << "a fighter that can't move reports nothing";

    // On its feet without a direction: where it is, and nothing more.
    owner->State_Chance(CharState::battle);
    owner->CurrentDir = Vector3(0);
    server->Clear();
    StepSeconds(1);
    // Back to a state that sends no moves before flushing, since Flush may step more frames and
    // each extra move would raise the count.
    owner->State_Chance(CharState::buy);
    Flush();
    const auto standing = Sent(TCPMsgType::PlayerMoveReq);
    // At ten a second, one second gives nine or ten uploads, depending on where the first one
    // falls.
    EXPECT_THAT(standing.size(), testing::AllOf(testing::Ge(9u), testing::Le(10u)));
    // The short form is the position alone: x 1.5 is 0000c03f and z -2 is 000000c0.
    for (const auto& payload : standing) EXPECT_EQ(payload, Hex("0000c03f | 000000c0"));

    // Running east at 6, aiming north.
    owner->State_Chance(CharState::battle);
    owner->CurrentDir = Vector3(1, 0, 0);
    owner->CurrentAim = Vector3(0, 0, 1);
    owner->MoveSpeedReal = 6;
    server->Clear();
    StepSeconds(0.5f);
    owner->State_Chance(CharState::buy);
    Flush();
    const auto running = Sent(TCPMsgType::PlayerMoveReq);
    ASSERT_FALSE(running.empty());
    // The long form adds the direction (1, 0), the speed 6 as 0000c040, and the aim (0, 1) to the
    // position.
    EXPECT_EQ(running.back(), Hex("0000c03f 000000c0 | 0000803f 00000000 | 0000c040 | 00000000 0000803f"));
}

TEST_F(PlayerCtrlTest, OverDatagramsMovesAndFarSyncsLeaveTheBattleLinkAndTheRepliesApplyOnTheMainThread) {
    DatagramPeer peer;
    const Ref<G_CharacterState> owner = OwnerOverDatagrams(peer);

    const auto move = peer.Receive();
    ASSERT_TRUE(move);
    // A datagram begins with its type and the sender's id, neither of which is in the payload on
    // the battle link.
    EXPECT_EQ(*move, Hex("02000000 | 05000000 | 0000c03f 000000c0"));
    // The server answers from the address that the client wrote to.
    peer.Reply(DatagramMsg::EncodeDatagram(DatagramMsg::InPosionRes{640}));
    ASSERT_TRUE(WaitUntil([&] { return owner->HP == 640; }, 10));

    // Far-player syncs are up to two seconds apart on a client, so this stretch should hold at
    // least one.
    StepSeconds(2);
    bool farSync = false;
    // Empties the peer until 200 ms pass in silence. No frame is stepped inside the loop, so the
    // fighter adds nothing while it runs.
    while (const auto datagram = peer.Receive(std::chrono::milliseconds(200))) {
        if (*datagram == Hex("06000000 | 05000000")) farSync = true;
    }
    EXPECT_TRUE(farSync);
    Flush();
    EXPECT_TRUE(Sent(TCPMsgType::PlayerMoveReq).empty());
    EXPECT_TRUE(Sent(TCPMsgType::SyncFarAwayPlrReq).empty());

    // The battle's owner after the waiting room's: the server hears it from the same port.
    const uint16_t port = peer.Sender().port();
    owner->Owner().Destroy();
    Step();
    const Ref<G_CharacterState> next = PlaceOwner(Vector3(1.5f, 0, -2));
    next->CurrentDir = Vector3(0);
    StepSeconds(0.1f);
    ASSERT_TRUE(peer.Receive());
    // An equal port shows that the sending socket outlives the fighter that used it first.
    EXPECT_EQ(peer.Sender().port(), port);
}

TEST_F(PlayerCtrlTest, FarPlayersAreAskedForEvery300MsOnTheHostAndEveryTwoSecondsElsewhere) {
    struct Case {
        bool host;
        float seconds;
        size_t asks;
    };
    Start();
    const Ref<G_CharacterState> owner = PlaceOwner(Vector3(0));
    // Over 4.1 s a two-second clock fires at about 2 and 4, so twice; over 1.0 s a 300 ms clock
    // fires at about 0.3, 0.6 and 0.9, so three times.
    for (const Case& c : {Case{false, 4.1f, 2}, Case{true, 1.0f, 3}}) {
        N_NetworkCtrl::Instance().IsHostPlr = c.host;
        View(owner).InitOwner();  // starts the clocks again
        server->Clear();
        StepSeconds(c.seconds);
        // Flush may step further frames, and an enabled view could then send one more request than
        // the case expects.
        View(owner).SetEnabled(false);  // no more while the server catches up
        Flush();
        View(owner).SetEnabled(true);
        EXPECT_EQ(Sent(TCPMsgType::SyncFarAwayPlrReq).size(), c.asks) << (c.host ? "host" : "client");
    }
}

TEST_F(PlayerCtrlTest, AServerPositionMovesTheOwnFighterOnlyFrom5Point5UnitsAway) {
    Start();
    const Ref<G_CharacterState> owner = PlaceOwner(Vector3(0));
    const Ref<Object> shadow = Object::Create("Shadow");
    dispatcher->ShadowPlayer = shadow;
    // The two distances sit on either side of the limit: at 5.4 the fighter stays at the origin,
    // and at 5.5 it is put where the server says.
    for (const float distance : {5.4f, 5.5f}) {
        // The distance is measured from where the fighter stands, so each case has to begin at the
        // origin again.
        owner->Owner().SetPosition(Vector3(0));
        log.Clear();
        dispatcher->OnPlayerMove(Encode(BattleMsg::PlayerMoveRes{distance, 0}));
        const bool snapped = distance >= 5.5f;
        EXPECT_NEAR(owner->Owner().Position().x, snapped ? distance : 0, 1e-4f) << distance;
        EXPECT_EQ(log.Contains("p1:"), snapped) << distance;
        // The shadow takes the server's position in both cases, while MySelf.Pos keeps to where
        // the fighter really is.
        EXPECT_NEAR(shadow->Position().x, distance, 1e-4f);
        EXPECT_EQ(Me().Pos, owner->Owner().Position());
    }
}

// Other fighters

TEST_F(PlayerCtrlTest, ARemoteFighterRunsAtTwiceItsSpeedFromTwoUnitsBehindAndJumpsWhenStill) {
    struct Case {
        float speed;
        float x;        // reported, with the fighter at the origin
        float stepped;  // after one frame
    };
    Start();
    PlaceOwner(Vector3(0, 0, -20));
    const Ref<G_CharacterState> remote = PlaceOther(NetIdentity::remote, kRemoteId, Vector3(0));
    // Three units behind at speed 6 moves it 12 units a second for one frame; one unit behind, it
    // moves at the plain 6. With a reported speed of 0 it is set on x 4 at once.
    for (const Case& c : {Case{6, 3, 2 * 6 * kFrameSeconds}, Case{6, 1, 6 * kFrameSeconds}, Case{0, 4, 4}}) {
        remote->Owner().SetPosition(Vector3(0));
        dispatcher->OnOtherPlrMove(
            Encode(BattleMsg::OtherPlayerPosRes{{{kRemoteId, c.speed, 0, 1, c.x, 0, 700}, {77, 6, 0, 1, 5, 5, 700}}}));
        Step();
        EXPECT_NEAR(remote->Owner().Position().x, c.stepped, 1e-3f) << c.speed << " " << c.x;
        EXPECT_EQ(remote->CurrentAim, Vector3(0, 0, 1));
        EXPECT_EQ(remote->HP, 700);
    }

    // The host has no player to follow under an id of 0 or below.
    N_NetworkCtrl::Instance().IsHostPlr = true;
    const Ref<G_CharacterState> nobody = PlaceOther(NetIdentity::remote, 0, Vector3(0, 0, 5));
    dispatcher->OnOtherPlrMove(Encode(BattleMsg::OtherPlayerPosRes{{{0, 0, 0, 1, 3, 3, 700}}}));
    Step();
    // Reported at x 3, z 3, the fighter must stay where it was placed.
    EXPECT_EQ(nobody->Owner().Position(), Vector3(0, 0, 5));
}

// Shots

TEST_F(PlayerCtrlTest, AShotSetsTheKillingWeaponOnceSkipsUnknownTargetsAndHitsTheRest) {
    Start();
    const Ref<G_CharacterState> owner = PlaceOwner(Vector3(0));
    PlaceOther(NetIdentity::remote, kRemoteId, Vector3(0, 0, 4));
    const auto shot = [&](int16_t weapon, int32_t hp) {
        // The unknown target 77 comes first on purpose: a handler that gave up there would never
        // reach the own fighter's entry.
        return Encode(BattleMsg::FireRes{kRemoteId, 0, 4, 0, -1, 20, weapon, {{77, 0, 0}, {kOwnId, hp, 0}}});
    };
    dispatcher->OnPlayerFire(shot(kPistol, 300));
    // MySelf has the new hit points as soon as the message is handled, while the fighter's own HP
    // is looked at only after time has been stepped.
    EXPECT_EQ(Me().HP, 300);
    EXPECT_EQ(Me().KilledByWeapon, 0);
    StepSeconds(1);
    EXPECT_EQ(owner->HP, 300) << "the known target takes its hit though another is unknown";

    dispatcher->OnPlayerFire(shot(kPistol, 0));
    EXPECT_EQ(Me().KilledByWeapon, kPistol);
    // The own fighter is already at 0, so this second deadly hit must not replace the pistol as
    // the weapon that killed it. Only the request for a new life sets the record back to 0.
    dispatcher->OnPlayerFire(shot(kRifle, -20));
    EXPECT_EQ(Me().KilledByWeapon, kPistol);
    View(owner).SendLifeAgain();
    EXPECT_EQ(Me().KilledByWeapon, 0);
    StepSeconds(1);
}

TEST_F(PlayerCtrlTest, DatagramsCutShortOrFullOfRubbishAreSkippedAndTheNextGoodOneApplies) {
    DatagramPeer peer;
    const Ref<G_CharacterState> owner = OwnerOverDatagrams(peer);
    // The peer replies to whoever wrote to it last, so it needs one datagram from the client
    // before it can send anything.
    ASSERT_TRUE(peer.Receive());

    // Each type, known or not, at lengths that cut each layout somewhere, with random bytes after the type.
    std::mt19937 random(20261230);
    for (int32_t type = -1; type <= 9; ++type) {
        for (const size_t length : {0, 1, 3, 4, 5, 7, 8, 11, 12, 16, 20, 33}) {
            std::vector<uint8_t> datagram(length);
            for (uint8_t& byte : datagram) byte = static_cast<uint8_t>(random());
            // At most four bytes of the type are copied. Lengths 1 and 3 therefore cut the type
            // itself short, and length 0 sends an empty datagram.
            if (length > 0) std::memcpy(datagram.data(), &type, std::min<size_t>(length, sizeof type));
            peer.Reply(datagram);
        }
        StepSeconds(0.05f);
    }
    // Seeing 640 arrive proves that the receiver still works after the 11 × 12 = 132 datagrams
    // before it.
    peer.Reply(DatagramMsg::EncodeDatagram(DatagramMsg::InPosionRes{640}));
    EXPECT_TRUE(WaitUntil([&] { return owner->HP == 640; }, 10));
}

TEST_F(PlayerCtrlTest, AMessageThatDoesNotReadIsLoggedWithItsBytesAndChangesNothing) {
    Start();
    const Ref<G_CharacterState> owner = PlaceOwner(Vector3(0));
    // Three bytes are too few for this message. The entry starts with the message's name and then
    // lists the bytes in decimal.
    dispatcher->OnWeaponChanged({1, 2, 3});
    ASSERT_FALSE(dispatcher->strBuilderEx.Entries().empty());
    EXPECT_THAT(dispatcher->strBuilderEx.Entries().back(), testing::StartsWith("SwitchWeaponRes\n1 2 3 "));
    // This one reads well but names a player who isn't there, so it takes the other logged path.
    dispatcher->OnWeaponChanged(Encode(BattleMsg::SwitchWeaponRes{77, 1}));
    EXPECT_THAT(dispatcher->strBuilderEx.Entries().back(), testing::HasSubstr("unknown player 77"));
    dispatcher->OnPlayerFire({9, 9});
    dispatcher->OnInPosion({});
    EXPECT_EQ(owner->HP, owner->HPMax);
}

// Requests, byte for byte

TEST_F(PlayerCtrlTest, EveryRequestPutsItsMessageOnTheBattleLink) {
    Start();
    const Ref<G_CharacterState> owner = PlaceOwner(Vector3(0));
    const Ref<G_CharacterState> remote = PlaceOther(NetIdentity::remote, kRemoteId, Vector3(0, 0, 4));
    const Ref<G_CharacterState> boss = PlaceOther(NetIdentity::remote, -2001, Vector3(0, 0, 6));
    N_PlayerCtrl& view = View(owner);
    // SendFireData is given no direction; the 0 and 1 in the expected FireReq come from this
    // field.
    Me().AimDir = Vector3(0, 0, 1);
    // Drops what placing the fighters may have logged, so the checks at the end see only what the
    // requests wrote.
    log.Clear();

    view.SendStartJumpData();
    view.SendJumpQuickData();
    // The roll takes an id of its own, so a bot's can be sent in place of the local player's.
    view.SendStartRollData(-1005);
    view.SendBloodData(true);
    view.SendWeaponActiveIndex(2);
    // The weapon isn't part of the expected payload. The targets follow in the order given, with
    // the boss's -2001 as 2ff8ffff, and that boss also causes the npc line in the log.
    view.SendFireData(kPistol, {remote, boss, owner});
    // Of the arguments, 1004 stays out of the payload, the position goes as x 2 and z 4 without
    // its height, and the 3 comes last.
    view.SendFireStartData(1004, 3, Vector3(2, 0, 4));
    view.SendFireExpData(2000, 3, Vector3(1, 0, 2), {remote});
    view.SendBombStartData(3000, 1, Vector3(0), Vector3(1, 0, 2));
    // Without targets the payload simply ends after the position; no count is written in front of
    // the list.
    view.SendBombExpData(3000, 1, Vector3(1, 0, 2), {});
    view.SendPickItemData(42, 1);
    view.SendLifeAgain();
    view.GetBattlefieldStoreGoods({});
    view.BuyBattlefieldStoreGoods({2});
    view.CheckHp();
    Flush();

    const std::vector<std::pair<TCPMsgType, std::string>> expected{
        {TCPMsgType::PlayerJumpReq, "05000000"},
        {TCPMsgType::PlayerJumpQuicklyReq, "05000000"},
        {TCPMsgType::DashReq, "13fcffff"},
        {TCPMsgType::HealReq, "05000000 01"},
        {TCPMsgType::SwitchWeaponReq, "05000000 02"},
        {TCPMsgType::FireReq, "05000000 | 00000000 0000803f | 09000000 2ff8ffff 05000000"},
        {TCPMsgType::RocketLaunchReq, "05000000 | 00000040 00008040 | 03000000"},
        {TCPMsgType::RocketExplosionReq, "05000000 03000000 | 0000803f 00000040 | 09000000"},
        {TCPMsgType::ThrowGrenadeReq, "05000000 b80b0000 01000000 | 00000000 00000000 | 0000803f 00000040"},
        {TCPMsgType::GrenadeExplosionReq, "05000000 b80b0000 01000000 | 0000803f 00000040"},
        {TCPMsgType::PickItemReq, "05000000 2a000000 01"},
        {TCPMsgType::PlayerRespawnReq, "05000000"},
        {TCPMsgType::GetBattlefieldGoodsReq, "01"},
        {TCPMsgType::BuyBattlefieldGoodsReq, "05000000 | 02000000"},
        {TCPMsgType::SyncHpReq, "01"},
    };
    for (const auto& [type, hex] : expected) {
        // Compared with a list of exactly one payload, so a request sent twice fails just as a
        // missing one does.
        EXPECT_EQ(Sent(type), std::vector<std::vector<uint8_t>>{Hex(hex)}) << Name(type);
    }
    EXPECT_TRUE(log.Contains("SendWeaponActiveIndex:2"));
    EXPECT_TRUE(log.Contains("Killing npc:-2001"));
    EXPECT_TRUE(log.Contains("SendPickItemData weaponIndex:1"));
}

}  // namespace
