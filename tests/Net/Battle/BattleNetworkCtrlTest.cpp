// The battle dispatcher in a network battle's scene: rosters and the battle's start, players who leave and a new
// host, the battle's items, deaths, jumps held back during a load, and the life and hit-point messages.

#include "Net/Battle/BattleNetworkCtrlArena.h"

#include "Data/Settings/Data_Dev.h"
#include "Engine/Core/Random.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_Common.h"
#include "Net/Battle/N_PlayerCtrl.h"

namespace {

TEST_F(BattleNetworkCtrlTest, TheRosterMakesAFighterForEachPlayerNotYetKnown) {
    SetState(ConnectionState::StartToDataRequestInMatchingScene);
    // An empty roster doesn't finish the request: the state stays until a roster with players
    // comes.
    Receive(BattleMsg::GetOtherPlayerRes{});
    EXPECT_EQ(State(), ConnectionState::StartToDataRequestInMatchingScene);
    const int before = level->PlayerNum;

    Receive(BattleMsg::GetOtherPlayerRes{{{.netId = 12, .x = 3, .z = 4, .charId = 10, .name = "ann"},
                                          {.netId = 13, .x = -5, .z = 6, .charId = 20, .name = "bob"}}});
    EXPECT_EQ(State(), ConnectionState::FinishDataRequestInMatchingScene);
    ASSERT_EQ(Net().OtherPlayers.size(), 2u);
    const Ref<N_PlayerCtrl> ann = Net().OtherPlayers.at(12);
    EXPECT_EQ(ann->PlrInfo.NetID, 12);
    EXPECT_EQ(ann->PlrInfo.Speed, 8);
    EXPECT_EQ(ann->Owner().Position(), Vector3(3, 0, 4));
    EXPECT_EQ(ann->MState().Identity, NetIdentity::remote);
    EXPECT_EQ(Net().WaitPlayers.at(13).pName, "bob");
    EXPECT_EQ(Net().WaitPlayers.at(13).charId, 20);
    // The record's place, (-5, 6), goes to the fighter; the waiting data keeps zero.
    EXPECT_EQ(Net().WaitPlayers.at(13).pos, Vector3(0));
    EXPECT_EQ(level->PlayerNum, before + 2);

    // A known player is not made or counted again; a newcomer is.
    Receive(BattleMsg::NewPlayerEnterRes{{{.netId = 12, .name = "ann"}, {.netId = 14, .x = 1, .z = 1, .name = "cy"}}});
    EXPECT_EQ(Net().OtherPlayers.size(), 3u);
    EXPECT_EQ(level->PlayerNum, before + 3);
    // The same controller as before, so references that others hold to it stay good.
    EXPECT_EQ(Net().OtherPlayers.at(12), ann);
}

TEST_F(BattleNetworkCtrlTest, TheFinalRosterAddsTheMissingHumansAndTheBots) {
    Join(kOther);
    const int before = level->PlayerNum;
    // Player 12 is already in the room, so only 15 and the two bots are new.
    BattleMsg::RoomClosedRes closed;
    closed.humans = {{.netId = kOther, .charId = 10, .name = "ann"}, {.netId = 15, .charId = 20, .name = "dee"}};
    closed.bots = {{.netId = -1000, .charId = 30, .x = 5, .z = 6}, {.netId = -2000, .charId = 1001, .x = 50, .z = 60}};
    Receive(closed);
    // Three newcomers are listed, yet the count rises by one.
    EXPECT_EQ(level->PlayerNum, before + 1);
    EXPECT_TRUE(Net().OtherPlayers.at(kOther));
    // The entry is there but holds no controller, or at() would throw. The fighter follows when
    // the battle scene is set up, from the waiting data checked below.
    EXPECT_FALSE(Net().OtherPlayers.at(15));
    EXPECT_EQ(Net().WaitPlayers.at(15).pName, "dee");
    EXPECT_EQ(Net().WaitPlayers.at(-2000).pos, Vector3(50, 0, 60));
    EXPECT_EQ(Net().WaitPlayers.at(-2000).charId, 1001);
    EXPECT_TRUE(log.Contains("AIID:-1000 (5.0, 0.0, 6.0) 30"));
    EXPECT_TRUE(TAVO_Data::Data_Game::Instance().IsNet);
}

TEST_F(BattleNetworkCtrlTest, APlayerAloneInTheRoomPlaysALocalBattle) {
    TAVO_Data::Data_Dev::Instance().DEV_OneToLocalGame = true;
    const int before = level->PlayerNum;
    Receive(BattleMsg::RoomClosedRes{});
    EXPECT_FALSE(TAVO_Data::Data_Game::Instance().IsNet);
    // The level counts the room as full: PlayerMax less the player himself is added at once, with
    // no names from the server.
    EXPECT_EQ(level->PlayerNum, before + TAVO_Data::Data_Game::Instance().PlayerMax - 1);
}

// A room that filled at once closes before the waiting room has asked for its roster.
TEST_F(BattleNetworkCtrlTest, AFinalRosterThatNamesOthersIsANetworkMatchEvenBeforeTheRoster) {
    // The option is the same as in the test above, and no other player is known yet. Only the
    // names in the roster keep this a network match.
    TAVO_Data::Data_Dev::Instance().DEV_OneToLocalGame = true;
    Receive(BattleMsg::RoomClosedRes{.humans = {{.netId = kOwn, .name = "me"}, {.netId = kOther, .name = "ann"}}});
    EXPECT_TRUE(TAVO_Data::Data_Game::Instance().IsNet);
    EXPECT_TRUE(Net().OtherPlayers.contains(kOther));
    // The roster lists this client too, but it must not become one of its own opponents.
    EXPECT_FALSE(Net().OtherPlayers.contains(kOwn));
}

TEST_F(BattleNetworkCtrlTest, TheBattleStartOpensItsLoader) {
    Receive(BattleMsg::GoingToGameSceneRes{.serverTime = 90123.456});
    EXPECT_EQ(State(), ConnectionState::StartToGameScene);
    // The fraction has to survive, because the number logged as the take-off time depends on it.
    EXPECT_EQ(Net().GameSceneTime, 90123.456);
    // State and time change with the message; the scene changes only with the next frame.
    Step();
    EXPECT_EQ(Scene::Name(), "Load_Game");
}

TEST_F(BattleNetworkCtrlTest, LeavingPlayersAndANewHost) {
    Join(kOther);
    const Ref<G_CharacterState> leaver = Join(13, -3, 4);
    // The ids are the old host and then the new one, so 13 takes over. With this kind nobody
    // leaves, and both players stay in the list.
    Receive(BattleMsg::PlrLeaveRes{.kind = BattleMsg::PlrLeaveRes::kHostChange, .ids = {kOther, 13}});
    EXPECT_TRUE(log.Contains("new host:13"));
    EXPECT_FALSE(N_NetworkCtrl::Instance().IsHostPlr);
    EXPECT_EQ(Net().OtherPlayers.size(), 2u);

    // The own id among those who left is passed over, which the missing log line for 7 shows.
    Receive(BattleMsg::PlrLeaveRes{.kind = BattleMsg::PlrLeaveRes::kLeft, .ids = {13, kOwn}});
    EXPECT_TRUE(log.Contains("#plr leave in matching scene:13"));
    EXPECT_FALSE(Net().OtherPlayers.contains(13));
    EXPECT_FALSE(log.Contains("#plr leave in matching scene:7"));
    // A player who left stays in the battle until the server announces the death, which the others then see.
    Receive(BattleMsg::PlayerDeathRes{.victim = 13, .killer = -1, .x = -3, .z = 4, .next = -1});
    EXPECT_TRUE(Net().strBuilderEx.Entries().empty()) << LastError();
    // The list no longer has player 13, so the fighter is checked through the reference kept from
    // Join().
    EXPECT_EQ(leaver->HP, 0);

    // This client takes the room over: the bots that the old host drove are its own to drive from now on.
    Net().OtherPlrPrefab = "Fighter/Other";
    const Ref<G_CharacterState> bot = Join(kBot, 5, 6);
    // While another client hosts, the bot is a remote fighter and its own controller is off;
    // otherwise two clients would drive it.
    EXPECT_EQ(bot->Identity, NetIdentity::remote);
    EXPECT_FALSE(bot->GetComponent<G_AI_CharacterCtrl>()->IsEnabled());
    // One message does both: 12 leaves and 7, this client, becomes host. The log marks this kind
    // with "@", a plain leave with "#".
    Receive(BattleMsg::PlrLeaveRes{.kind = BattleMsg::PlrLeaveRes::kHostChangeAndLeft, .ids = {kOther, kOwn}});
    EXPECT_TRUE(N_NetworkCtrl::Instance().IsHostPlr);
    EXPECT_EQ(bot->Identity, NetIdentity::ai);
    EXPECT_TRUE(bot->GetComponent<G_AI_CharacterCtrl>()->IsEnabled());
    EXPECT_FALSE(Net().OtherPlayers.contains(kOther));
    EXPECT_TRUE(log.Contains("@plr leave in matching scene:12"));
}

TEST_F(BattleNetworkCtrlTest, TheBattlesItemsReplaceTheScenesAndOpenTheRejoin) {
    SetState(ConnectionState::DataRequestInGameScene);
    Receive(BattleMsg::DataRequestRes{{{.sceneId = 40, .itemId = 1001, .count = 1, .x = 7, .z = 8},
                                       {.sceneId = 41, .itemId = 2001, .count = 30, .x = -7, .z = 8}}});
    // The items complete the data request, and with them the room and net id are stored for a
    // later rejoin.
    EXPECT_EQ(State(), ConnectionState::FinishDataRequestInGameScene);
    ASSERT_EQ(Net().ItemsInScene.size(), 2u);
    EXPECT_EQ(Net().ItemsInScene.at(41).SceItem.itemNum, 30);
    EXPECT_EQ(Net().ItemsInScene.at(40).SceItem.pos, Vector3(7, 0, 8));
    EXPECT_EQ(N_Common::lastNetID(), kOwn);
    EXPECT_EQ(N_Common::lastRoomID(), 4);
    // The level makes its items over the following frames, so the test steps until the second one
    // is there and then reads the first.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(level->Item()->GetLevelItemById(41)); }));
    EXPECT_EQ(level->Item()->GetLevelItemById(40)->ItemId(), 1001);
}

TEST_F(BattleNetworkCtrlTest, APickUpMayPutTheItemItReplacesDown) {
    Receive(BattleMsg::PickItemRes{.player = kOwn, .sceneId = 40, .itemId = 1001, .count = 1, .slot = 1});
    // A pick-up that replaces nothing leaves two lines in the log.
    EXPECT_EQ(Net().strBuilderPickUp.Entries(),
              (std::deque<std::string>{"1.7 pick item: 40 1001 num:1 wIdx:1", "3.7 pick item: 40 1001 num:1 wIdx:1"}));
    const BattleMsg::ItemRecord down{.sceneId = 55, .itemId = 1002, .count = 1, .x = 2, .z = 3};
    Receive(BattleMsg::PickItemRes{
        .player = kOwn, .sceneId = 41, .itemId = 1003, .count = 1, .slot = 1, .exchanged = down});
    // The exchange adds three lines to the two from before, 2 + 3 = 5. The one for the dropped
    // item is the middle of the new ones, at index 3.
    EXPECT_EQ(Net().strBuilderPickUp.Entries().size(), 5u);
    EXPECT_EQ(Net().strBuilderPickUp.Entries()[3], "2. drop item: 55 1002 num:1 pos:(2.0, 0.0, 3.0)");
    const Ref<B_Item> dropped = level->Item()->GetLevelItemById(55);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->ItemId(), 1002);

    Receive(BattleMsg::GiveMeADrinkRes{.sceneIds = {60, 61, 62, 63, 64, 65}, .x = 10, .z = 10});
    // The message holds scene ids only; each one's place in the list decides its item. The first
    // id, 60, becomes 5000, the second, 61, becomes 1004, and the sixth, 65, becomes 2003.
    for (const auto& [id, itemId] : std::vector<std::pair<int, int>>{{60, 5000}, {61, 1004}, {63, 3000}, {65, 2003}}) {
        const Ref<B_Item> item = level->Item()->GetLevelItemById(id);
        ASSERT_TRUE(item) << id;
        EXPECT_EQ(item->ItemId(), itemId) << id;
        // The items are scattered around the given point, each less than 3 away from it.
        EXPECT_LT(Distance(item->Owner().Position(), Vector3(10, 0, 10)), 3) << id;
    }
    EXPECT_TRUE(Net().strBuilderEx.Entries().empty());
}

// Every client scatters a drop by itself: they see it in one place only when the scatter follows from the drop.
TEST_F(BattleNetworkCtrlTest, ADropLandsWhereEveryOtherClientPutsIt) {
    const BattleMsg::GiveMeADrinkRes drink{.sceneIds = {70, 71, 72, 73, 74, 75}, .x = 10, .z = 10};
    const auto positions = [&] {
        std::vector<Vector3> at;
        for (const int32_t id : drink.sceneIds) {
            const Ref<B_Item> item = level->Item()->GetLevelItemById(id);
            // A missing item gets a place that no drop near (10, 10) can have, so losing one in
            // either round shows up in the comparison.
            at.push_back(item ? item->Owner().Position() : Vector3(-1));
        }
        return at;
    };
    Receive(drink);
    const std::vector<Vector3> first = positions();
    // Another client: the same drop after its own random source went elsewhere.
    for (const int32_t id : drink.sceneIds) level->Item()->Net_OtherPickSceneItem(id);
    // Seven draws move the shared random source on. A scatter that drew from it would now land
    // elsewhere.
    for (int draw = 0; draw < 7; ++draw) Random::Range(0, 100);
    Receive(drink);
    EXPECT_EQ(positions(), first);
    // Guards against passing with everything on one spot, or with nothing made at all.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(BattleNetworkCtrlTest, AKillerIdThatNamesNobodyIsLoggedAndTheDeathHasNoKiller) {
    const Ref<G_CharacterState> ann = Join(kOther);
    // The id 0 is neither -1, which means no killer, nor a participant. It is logged as unusual
    // and then treated as -1, so the death still goes through.
    Receive(BattleMsg::PlayerDeathRes{.victim = kOther, .killer = 0, .x = 3, .z = 4, .next = -1});
    EXPECT_TRUE(log.Contains("unusual death cause:0"));
    EXPECT_EQ(Net().strBuilder.Entries().back(), "plr 12 death cause: -1 killed by weapon:0 ");
    EXPECT_EQ(ann->HP, 0);
    // The death may already have moved on to its final state, so both are accepted.
    EXPECT_TRUE(ann->GetState() == CharState::dead || ann->GetState() == CharState::over);
}

// An unknown target is skipped and the others still apply; the blast's weapon is remembered for the death.
TEST_F(BattleNetworkCtrlTest, AGrenadeThatKillsTheOwnPlayerNamesItsWeaponInTheDeath) {
    Join(kOther);
    // The targets are chosen so that the unknown one comes first: if it stopped the loop, the two
    // after it would keep their old hit points.
    BattleMsg::GrenadeExplosionRes blast{.index = 1, .owner = kOther, .x = 0, .z = 0, .itemId = 3000};
    blast.targets = {{.netId = 99, .hp = 5, .armor = 0},
                     {.netId = kOwn, .hp = 0, .armor = 0},
                     {.netId = kOther, .hp = 400, .armor = 20}};
    Receive(blast);
    EXPECT_TRUE(Net().strBuilderEx.Entries().empty()) << LastError();
    N_PlayerInfo& self = N_NetworkCtrl::Instance().MySelf;
    EXPECT_EQ(self.HP, 0);
    EXPECT_EQ(self.KilledByWeapon, 3000);
    EXPECT_EQ(Net().OtherPlayers.at(kOther)->PlrInfo.HP, 400);
    // Only a target brought to 0 remembers the weapon; player 12 survives with 400 and keeps none.
    EXPECT_EQ(Net().OtherPlayers.at(kOther)->PlrInfo.KilledByWeapon, 0);

    // A rocket afterwards does not overwrite the weapon already named.
    BattleMsg::RocketExplosionRes rocket{.index = 2, .owner = kOther, .itemId = 1004};
    // The player is already at 0, so this second hit must leave the first weapon, 3000, in place.
    rocket.targets = {{.netId = kOwn, .hp = 0, .armor = 0}};
    Receive(rocket);
    EXPECT_EQ(self.KilledByWeapon, 3000);

    Receive(BattleMsg::PlayerDeathRes{.victim = kOwn, .killer = kOther, .x = 0, .z = 0, .next = 0});
    EXPECT_EQ(Net().strBuilder.Entries().back(), "plr 7 death cause: 12 killed by weapon:3000 ");
    // The death message uses the weapon up, so a later death can't be blamed on it.
    EXPECT_EQ(self.KilledByWeapon, 0);
    EXPECT_TRUE(log.Contains("SetDeadByFog1: 12"));
    EXPECT_EQ(owner->GetState(), CharState::dead);
}

// Jumps wait until the battle data has arrived, and are then applied in the order they came.
TEST_F(BattleNetworkCtrlTest, JumpsBeforeTheBattleDataWaitAndFollowInOrder) {
    // In this state the battle scene is open but its data hasn't been asked for, so jumps are
    // queued with their type.
    SetState(ConnectionState::InTheGameScene);
    TAVO_Data::Data_Game::Instance().IsNet = false;  // no scene steps: this test looks at the jumps alone
    Receive(BattleMsg::PlayerJumpRes{.player = kOwn, .serverTime = 100});
    Receive(BattleMsg::PlayerJumpQuicklyRes{.player = kOwn, .serverTime = 200});
    ASSERT_EQ(Net().waitForStateList.size(), 2u);
    EXPECT_EQ(Net().waitForStateList[0].MsgType, TCPMsgType::PlayerJumpRes);
    EXPECT_EQ(Net().waitForStateList[1].MsgType, TCPMsgType::PlayerJumpQuicklyRes);
    // A frame alone doesn't release the queue; it takes the change of state below.
    Step();
    EXPECT_EQ(Net().waitForStateList.size(), 2u);
    EXPECT_FALSE(log.Contains("PlayerJumpQuicklyRes:"));

    SetState(ConnectionState::DataRequestInGameScene);
    Step();
    EXPECT_TRUE(Net().waitForStateList.empty());
    // The line names the player and the server time, 7 and 200, so the second jump kept its own
    // data while it waited.
    EXPECT_TRUE(log.Contains("PlayerJumpQuicklyRes:7:200"));
    EXPECT_TRUE(Net().strBuilderEx.Entries().empty()) << LastError();
}

TEST_F(BattleNetworkCtrlTest, LifeAndHitPointMessages) {
    const Ref<G_CharacterState> ann = Join(kOther);
    // The message names no player and applies to the client's own fighter.
    Receive(BattleMsg::SyncHpRes{640});
    EXPECT_EQ(owner->HP, 640);
    // Both values are totals, not amounts to add: 640 becomes 700, and the healing stock is set to
    // 120.
    Receive(BattleMsg::HealFinRes{.player = kOwn, .stock = 120, .hp = 700});
    EXPECT_EQ(owner->HP, 700);
    EXPECT_EQ(owner->mPack->blood, 120);
    // Lowered first, so that the 100 afterwards can only come from the respawn.
    ann->SetHP(50);
    Receive(BattleMsg::RespawnRes{kOther});
    EXPECT_EQ(ann->HP, 100);
    int respawned = 0;
    bool mine = false;
    int respawnedAs = 0;
    // The listeners are set after the other player's respawn above, so they hear only the two
    // messages that follow.
    Net().OnMyRespawn = Callback<>::Unowned([&] { mine = true; });
    Net().OnPlayerRespawn = Callback<Ref<G_CharacterState>, int32_t, int32_t>::Unowned(
        [&](Ref<G_CharacterState> fighter, int32_t charId, int32_t) {
            // Adds 1 only when the fighter handed over is ann. The own respawn in between goes to
            // OnMyRespawn, so the total stays at 1.
            respawned += fighter == ann;
            respawnedAs = charId;
        });
    Receive(BattleMsg::RespawnRes{kOwn});
    EXPECT_TRUE(mine);
    // A forced respawn may change the character: the listener gets 20, although ann joined with
    // 10.
    Receive(BattleMsg::PlayerForceRespawnRes{.player = kOther, .charId = 20, .familyLevel = 2});
    EXPECT_EQ(respawned, 1);
    EXPECT_EQ(respawnedAs, 20);
    EXPECT_TRUE(log.Contains("Player Force Respawn:12"));
}

}  // namespace
