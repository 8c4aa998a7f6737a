// A fighter's actions in a network battle, seen on the battle link: the client that speaks for a fighter asks the
// server, and nothing changes until the server's event comes back.

#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Object.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Battle/N_PlayerCtrlArena.h"
#include "Net/Wire/BattleFlowMessages.h"
#include "Net/Wire/BattleItemMessages.h"
#include "Net/Wire/BattlefieldStore.h"
#include "Net/Wire/HexBytes.h"

namespace {

using TAVO_Data::ItemType;

constexpr int kPistol = 1000;
constexpr int kSmallHeal = 5000;
// In two's complement this is 0xFFFFFC13, which the expected payloads show in little-endian order
// as 13fcffff.
constexpr int32_t kBotId = -1005;
constexpr int32_t kRemoteId = 9;

// Gives each test a started battle with the local player at the origin. Tests act on a fighter,
// then compare what Asked returns with the exact bytes expected; because Asked empties the record,
// each comparison covers only what was sent since the one before.
class FighterRequestTest : public N_PlayerCtrlArena {
protected:
    void SetUp() override {
        Start();
        owner = PlaceOwner(Vector3(0));
    }
    /// What went out since the last look, as (type, payload) pairs.
    std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>> Asked() {
        // Without the flush, a request still on its way would be missed here and show up in the
        // next call.
        Flush();
        std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>> asked;
        for (const auto& frame : server->Frames()) {
            const auto type = static_cast<TCPMsgType>(frame.InnerType);
            // Moves and far-player syncs go out on a clock, whatever the test does, and the drink
            // request is Flush's own marker. Left in, they would make the exact comparisons depend
            // on timing.
            const bool noise = type == TCPMsgType::PlayerMoveReq || type == TCPMsgType::SyncFarAwayPlrReq ||
                               type == TCPMsgType::GiveMeADrinkReq;
            if (!noise) asked.emplace_back(type, frame.Data);
        }
        server->Clear();
        return asked;
    }
    static std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>> Only(TCPMsgType type, std::string_view hex) {
        return {{type, Hex(hex)}};
    }

    Ref<G_CharacterState> owner;
};

TEST_F(FighterRequestTest, JumpQuickFallAndRollAreAskedForAndOnlyTheRollRunsAtOnce) {
    owner->State_Chance(CharState::plane);
    owner->State_ToJump();
    owner->State_ToJump();
    EXPECT_EQ(owner->GetState(), CharState::plane) << "the jump waits for the server";
    // 05000000 is kOwnId as a little-endian 32-bit integer. Ids, item numbers and indices in the
    // longer payloads below are read the same way.
    EXPECT_EQ(Asked(), Only(TCPMsgType::PlayerJumpReq, "05000000")) << "asked once while it is pending";

    owner->State_Chance(CharState::jump);
    owner->State_ToJumpQuick();
    EXPECT_EQ(Asked(), Only(TCPMsgType::PlayerJumpQuicklyReq, "05000000"));

    owner->State_Chance(CharState::battle);
    // The cooldown is cleared so that it can't be what holds the roll back. Unlike the jump, the
    // roll sets IsRoll without waiting for an answer.
    owner->rollCDNow = 0;
    owner->Roll_Start();
    EXPECT_TRUE(owner->IsRoll);
    EXPECT_EQ(Asked(), Only(TCPMsgType::DashReq, "05000000"));

    // Another player's copy rolls when the server says so, and asks for nothing.
    const Ref<G_CharacterState> remote = PlaceOther(NetIdentity::remote, kRemoteId, Vector3(0, 0, 8));
    // These are the calls that made the owner send requests; with the remote identity they must
    // leave the record empty.
    remote->rollCDNow = 0;
    remote->Roll_Start();
    remote->State_Chance(CharState::plane);
    remote->State_ToJump();
    EXPECT_TRUE(Asked().empty());
}

TEST_F(FighterRequestTest, LivesHitPointsAndTheStoreGoThroughTheServer) {
    owner->Net_CheakHP();
    EXPECT_EQ(Asked(), Only(TCPMsgType::SyncHpReq, "01"));

    // Lying dead, the owner asks for the store's goods; they become the offers.
    owner->State_Chance(CharState::dead);
    // This only sends the request. The offers and the buy state are checked after the dispatcher
    // has been handed the goods, which stands in for the server's reply.
    owner->State_ToLifeBuy();
    EXPECT_EQ(Asked(), Only(TCPMsgType::GetBattlefieldGoodsReq, "01"));
    // In each row the first number comes back as the offer's ItemID, the third as ChildID, the
    // fourth as ChildCount and the last as the price. The second row's -1 must survive as a
    // ChildID.
    const std::vector<BattlefieldStoreGoods> goods{{1010, 1, 2001, 60, 2, 300}, {5000, 3, -1, 0, 1, 80}};
    dispatcher->OnGetBattlefieldStoreGood(goods);
    EXPECT_EQ(owner->GetState(), CharState::buy);
    ASSERT_EQ(owner->list_lifeBuy.size(), 2u);
    EXPECT_EQ(owner->list_lifeBuy[0].price, 300);
    EXPECT_EQ(owner->list_lifeBuy[0].item.ItemID, 1010);
    EXPECT_EQ(owner->list_lifeBuy[0].item.ChildCount, 60);
    EXPECT_EQ(owner->list_lifeBuy[1].item.ChildID, -1);

    // The argument is the offer's index counted from 0, so 1 means the second row and travels as
    // 01000000.
    owner->LifeBuy_Buy(1);
    EXPECT_TRUE(owner->list_buyed.empty()) << "bought only once the server says ok";
    EXPECT_EQ(Asked(), Only(TCPMsgType::BuyBattlefieldGoodsReq, "05000000 | 01000000"));

    // Asking for a new life leaves the fighter in the buy state; the respawn itself is the
    // server's event.
    owner->SetToLifeAgain();
    EXPECT_EQ(owner->GetState(), CharState::buy);
    EXPECT_EQ(Asked(), Only(TCPMsgType::PlayerRespawnReq, "05000000"));

    // The host speaks for its bots too.
    const Ref<G_CharacterState> bot = PlaceOther(NetIdentity::ai, kBotId, Vector3(0, 0, 8));
    // The request carries the bot's own id, not that of the client that sends it.
    bot->SetToLifeAgain();
    EXPECT_EQ(Asked(), Only(TCPMsgType::PlayerRespawnReq, "13fcffff"));
}

TEST_F(FighterRequestTest, ASwitchAHealAndAPickUpAreAskedForAndApplyOnlyOnTheServersEvent) {
    G_CharacterPack& pack = *owner->mPack;
    const Ref<B_Item> pistol = level->Item()->CreateLevelItem(ItemType::weapon, -1, kPistol, 1);
    pack.Pick_Weapon(pistol.As<G_Item_Weapon>(), 1);
    const int before = pack.weaponActive;
    // The pistol was put into slot 1, and the request names that slot in a single byte after the
    // id. weaponActive must keep its old value, since no server event follows in this test.
    pack.SetWeaponActive(1);
    EXPECT_EQ(pack.weaponActive, before);
    EXPECT_EQ(Asked(), Only(TCPMsgType::SwitchWeaponReq, "05000000 01"));

    pack.blood = 100;
    owner->SetHP(400);
    pack.Blood_Use(true);
    EXPECT_FALSE(pack.bloodIsUse);
    // The stop is requested although bloodIsUse is still false, because the start is pending on
    // the server. Three calls therefore make two requests: one start with 01 and one stop with 00.
    pack.Blood_Use(false);
    pack.Blood_Use(false);
    const std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>> heal{{TCPMsgType::HealReq, Hex("05000000 01")},
                                                                        {TCPMsgType::HealReq, Hex("05000000 00")}};
    EXPECT_EQ(Asked(), heal) << "the stop is asked for once until the server answers";

    // The item lies half a unit from the owner, who stands at the origin. Half a second spans many
    // frames, and the request may still go out only once.
    const Ref<B_Item> lying = level->Item()->DropSceneItem(ItemType::blood, kSmallHeal, Vector3(0.5f, 0, 0), 50);
    ASSERT_TRUE(lying);
    StepSeconds(0.5f);
    // The level gave the item its id when it was dropped, so the expected payload is encoded from
    // levelId and not written out as hex.
    EXPECT_EQ(Asked(), (std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>>{
                           {TCPMsgType::PickItemReq, Encode(BattleMsg::PickItemReq{kOwnId, lying->levelId, 0})}}))
        << "one request for one approach";
    EXPECT_EQ(pack.blood, 100) << "the item stays until the server's pick event";
}

TEST_F(FighterRequestTest, AShotAsksTheServerWithEveryFighterAheadAndBlocksTheNextUntilItIsPlayed) {
    // The knife in hand reaches 3.
    PlaceOther(NetIdentity::remote, kRemoteId, Vector3(0, 0, 2));
    // It is as far away as fighter 9 and within the knife's reach, so only the direction of the
    // aim can keep it out of the request.
    PlaceOther(NetIdentity::remote, 11, Vector3(0, 0, -2));  // behind the shooter
    owner->CurrentAim = Vector3(0, 0, 1);
    owner->FireOnceReal(false);
    EXPECT_TRUE(owner->waitFireNet);
    // The payload is the shooter's id, the aim as x 0 and z 1 (0000803f is 1.0f), then the ids of
    // those hit. Fighter 11 is absent.
    EXPECT_EQ(Asked(), Only(TCPMsgType::FireReq, "05000000 | 00000000 0000803f | 09000000"));
    // No server event has played the first shot, so waitFireNet is still set and this call must
    // send nothing.
    owner->FireOnce();
    EXPECT_TRUE(Asked().empty()) << "one request per shot";
}

}  // namespace

namespace {

TEST_F(FighterRequestTest, TheLevelGivesTheServersPurchasesAndRespawnsToTheirFighter) {
    level->scene = G_LevelMgr::SceneType::game;
    level->networkCtrl = dispatcher;
    level->PlayerAction();
    owner->Net_State_ToDead({}, 0, true);
    // Any purchase list that comes with a result other than "ok" must be ignored, even when it
    // names goods.
    dispatcher->OnPlayerFinishShopping("sold out", owner, {{1, BuyedGoods{kPistol, 1, 1}}});
    EXPECT_TRUE(owner->list_buyed.empty());
    dispatcher->OnPlayerFinishShopping("ok", owner, {{1, BuyedGoods{kPistol, 1, 1}}, {2, BuyedGoods{5000, 0, 2}}});
    // The last two numbers change places on the way into the list: {5000, 0, 2} is stored as
    // {5000, 2, 0}. The pistol's row has 1 in both and would not show a mix-up.
    EXPECT_EQ(owner->list_buyed, (std::vector<Vector3Int>{{kPistol, 1, 1}, {5000, 2, 0}}));

    dispatcher->OnPlayerRespawn(owner, 0, 9);
    EXPECT_EQ(owner->GetState(), CharState::battle);
    EXPECT_EQ(owner->HomeLevel, 4);
    // The goods on the list become equipment at the respawn, so the pistol bought while dead now
    // sits in slot 1.
    EXPECT_EQ(owner->mPack->list_weapon[1]->ItemId(), kPistol) << "the bought weapon is in hand";
}

TEST_F(FighterRequestTest, TheFogFollowsTheServersScheduleAndLogsWhatDoesNotRead) {
    const Ref<Object> fogObject =
        Spawn(R"({"name": "Fog", "components": {"G_PoisonFogCtrl": {"MapRadius": 120, "nShrink": 2,
                 "ShrinkTime": [10, 10], "FogDamge": [1, 2]}}})");
    Step();
    G_PoisonFogCtrl& fog = fogObject->Get<G_PoisonFogCtrl>();
    dispatcher->OnServerPrepareToShrink(Encode(BattleMsg::PrepareToShrinkRes{20, 50, 3, 4}));
    // The announcement sets only the coming circle, radius 50 around x 3, and ends the wait for
    // the fog. Shrinking itself needs the separate start message.
    EXPECT_FALSE(fog.isWaitFog);
    EXPECT_FLOAT_EQ(fog.NextUsingRadius(), 50);
    EXPECT_FLOAT_EQ(fog.NextUsingCenter().x, 3);
    // Three bytes are too few for the start message. The handler must log the message's name and
    // leave the fog unshrunk.
    dispatcher->OnServerStartToShrink({1, 2, 3});
    EXPECT_TRUE(log.Contains("StartToShrinkRes"));
    EXPECT_FALSE(fog.bInShrink);
}

}  // namespace

namespace {

TEST_F(FighterRequestTest, ABotTakenOverWhileDeadAsksForItsNextLifeFiveSecondsLater) {
    const Ref<G_CharacterState> bot = PlaceOther(NetIdentity::remote, kBotId, Vector3(0, 0, 8));
    level->scene = G_LevelMgr::SceneType::game;
    bot->Net_State_ToDead({}, 0, true);
    // The bot dies as a remote fighter, which this client doesn't speak for, and changes hands
    // afterwards. The takeover itself must set its buying and its return going.
    bot->RemoteToAI();
    EXPECT_EQ(bot->Identity, NetIdentity::ai);
    // Driven here now, it buys its first offer once it has lain dead, and then asks to come back.
    StepSeconds(4.9f);
    EXPECT_EQ(Asked(), Only(TCPMsgType::BuyBattlefieldGoodsReq, "13fcffff | 00000000"));
    // The two steps straddle the five seconds: 4.9 falls short and shows only the purchase, while
    // 4.9 + 0.2 = 5.1 is past it and brings the respawn request.
    StepSeconds(0.2f);
    EXPECT_EQ(Asked(), Only(TCPMsgType::PlayerRespawnReq, "13fcffff"));
}

}  // namespace

namespace {

TEST_F(FighterRequestTest, TheLevelCountsTheDispatchersPlayersAndBotsButNoBoss) {
    const Ref<G_CharacterState> remote = PlaceOther(NetIdentity::remote, kRemoteId, Vector3(0, 0, 8));
    // The boss is placed with the same identity as the other player, so its id is what has to keep
    // it out of the count.
    const Ref<G_CharacterState> boss = PlaceOther(NetIdentity::remote, -2001, Vector3(0, 0, -8));
    level->scene = G_LevelMgr::SceneType::game;
    level->networkCtrl = dispatcher;

    // Fighters that count get the end-phase factor of 1.3, while the boss keeps 1.
    level->Net_ToEndVS();
    EXPECT_FLOAT_EQ(remote->fireEndVSUp, 1.3f);
    EXPECT_FLOAT_EQ(boss->fireEndVSUp, 1);
    EXPECT_FLOAT_EQ(owner->fireEndVSUp, 1.3f);

    // Owner and remote were the two that counted. With the remote out, one is left, and that ends
    // the match although the boss is still up.
    remote->State_Chance(CharState::over);
    EXPECT_EQ(level->PlayerNow, 1) << "the boss still stands, but does not count";
    EXPECT_TRUE(level->IsOver) << "the owner is the last one standing";
}

}  // namespace

namespace {

TEST_F(FighterRequestTest, AThrowIsAskedForAndWhereItLandsTheThrowerNamesTheFightersInTheBlast) {
    constexpr int kGrenade = 3000;
    G_CharacterPack& pack = *owner->mPack;
    pack.Pick_Bomb(level->Item()->CreateLevelItem(ItemType::bomb, -1, kGrenade, 2).As<G_Item_Bomb>());
    // Puts the grenade in hand directly, without a switch request, so the next look at the record
    // holds the throw alone.
    pack.Net_SetWeaponActive(pack.GetBombIndex());
    // Half the stick's reach: 7 of the grenade's 14, to the north, beside another player.
    owner->CurrentAimPos = {TAVO_Data::BuildControl::Touch, Vector3(0, 0, 0.5f)};
    // Half a unit beside the landing point at z 7, so inside the blast, while the thrower is seven
    // units away from it.
    PlaceOther(NetIdentity::remote, kRemoteId, Vector3(0.5f, 0, 7));
    const int held = pack.GetBomb()->num;
    owner->FireOnceReal(false);
    // b80b0000 is 3000, the grenade's item number, and 0000e040 is 7.0f. The two pairs are the
    // start at the origin and the target at x 0, z 7.
    EXPECT_EQ(Asked(),
              Only(TCPMsgType::ThrowGrenadeReq, "05000000 b80b0000 00000000 | 00000000 00000000 | 00000000 0000e040"));
    EXPECT_EQ(pack.GetBomb()->num, held) << "nothing is thrown before the server's event";

    // The server's event plays the throw; the grenade lands 0.9 s later.
    owner->Net_BombStart(kGrenade, 0, Vector3(0), Vector3(0, 0, 7), level->GetTime());
    // 1.5 s reaches past the landing at 0.9 s. The explosion request must then name fighter 9 and
    // not the thrower.
    StepSeconds(1.5f);
    EXPECT_EQ(Asked(),
              Only(TCPMsgType::GrenadeExplosionReq, "05000000 b80b0000 00000000 | 00000000 0000e040 | 09000000"));
}

}  // namespace
