/*
 * Takes a client through a network battle against a scripted server: handshake, scene set-up,
 * play, and a link that is lost. A test connects, puts the session in the state it needs, then
 * sets the scene up or feeds messages. It checks the session's state, the frames the server
 * received, the fighters and the log. Session and dispatcher are singletons that the handlers
 * reach through Instance(), so Connect() has to run before a test changes their state.
 */
#include "App/Components.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Battle/N_SceneConfig.h"
#include "Net/Battle/ReConnectionData.h"
#include "Net/Battle/ScriptedServer.h"
#include "Net/Wire/BattleMessages.h"
#include "support/EngineTest.h"

#include <thread>

namespace {

constexpr int32_t kOwn = ScriptedServer::kNetId;

/// The fighters' yard as the battle scene of a match on a scripted server, with this client connected as player 7.
class BattleFlowTest : public EngineTest {
protected:
    // Components, content and tables are in place before the scene loads, because scene and
    // fighter are built from them. The step lets the load happen before the level manager is
    // looked up by its tag. The empty Load_Selection scene gives the return to the hub somewhere
    // to arrive.
    BattleFlowTest() {
        components = GameComponents();
        WriteContent("scenes/Load_Selection.json", R"({"objects": []})");
        TAVO_Data::Data_Load_Server::Init();
        Scene::Load("fighter/Arena");
        Step();
        level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
        level->scene = G_LevelMgr::SceneType::game;
        owner =
            Template::Load("fighter/Fighter")->Instantiate(Vector3(0), Quaternion())->GetComponent<G_CharacterState>();
        owner->PlayerInit(kOwn, NetIdentity::owner, {"me", Vector3(0), 0, 0});
        level->MainPlayerState = owner;
    }

    /// Connects as the connection front does, and waits for the server's check.
    void Connect() {
        // A keep-alive every 0.1 seconds and a limit of 0.5 means that about five unanswered ones
        // count as a lost link, which keeps the tests that drop it short.
        N_NetworkCtrl& session = N_NetworkCtrl::Instance();
        session.KeepAliveInterval = 0.1f;
        session.LostAfterSeconds = 0.5f;
        // Where a lost link goes back to, as the connection front leaves it.
        session.ServerIP = "127.0.0.1";
        session.TCPPort = server.Port();
        Net();
        // Plays the connection front's part in the handshake. The ids are stored before the state
        // changes, since the state is what the wait below watches and a rejoin later sends these
        // ids back.
        session.OnConnectionStarted =
            N_NetworkCtrl::MessageHandler::Unowned([](TCPMsgType type, const std::vector<uint8_t>& payload) {
                if (type != TCPMsgType::ServerCheck) return;
                N_NetworkCtrl& self = N_NetworkCtrl::Instance();
                self.MySelf.NetID = Decode<BattleMsg::ServerCheck>(payload).netId;
                self.MySelf.RoomID = 4;
                self.SetState(ConnectionState::FinishHandShake);
            });
        // Keep-alives start from the connection's own callback; the tests that drop the link
        // depend on them, as the loss shows in answers that stay away.
        session.ConnectToServer("127.0.0.1", server.Port(), Callback<ConnectionState>::Unowned([](ConnectionState) {
                                    N_NetworkCtrl::Instance().StartToKeepAlive();
                                }));
        ASSERT_TRUE(WaitUntil([&] { return session.State() == ConnectionState::FinishHandShake; }, 10));
        TAVO_Data::Data_Game::Instance().IsNet = true;
    }
    /// The battle scene's set-up, as its N_SceneConfig makes it.
    void SetUpScene(ConnectionState sceneClass) {
        const Ref<N_SceneConfig> config =
            Spawn(R"({"name": "NetConfig", "components": {"N_SceneConfig": {"OtherPlrPrefab": "fighter/Fighter",
                                                                            "LvMgr": "/LevelMgr"}}})")
                ->GetComponent<N_SceneConfig>();
        // Set after the spawn but before the next step, so the caller's next frame sets the scene
        // up with this class.
        config->SceneClass = sceneClass;
    }
    static BattleNetworkCtrl& Net() { return BattleNetworkCtrl::Instance(); }
    static N_NetworkCtrl& Session() { return N_NetworkCtrl::Instance(); }
    // The server keeps the frames of the whole test, so the count is a total and a second round
    // has to ask for one more. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void WaitForFrame(TCPMsgType type, size_t count = 1) {
        ASSERT_TRUE(WaitUntil([&] { return server.Payloads(type).size() >= count; }, 10)) << Name(type);
    }

    ScriptedServer server;
    Ref<G_LevelMgr> level;
    Ref<G_CharacterState> owner;
};

// The battle scene makes everybody of the final roster: bots and bosses are this client's own when it hosts.
TEST_F(BattleFlowTest, TheBattleSceneMakesTheRoomsFightersAndLaunchesThePlane) {
    struct Case {
        bool host;
        std::vector<NetIdentity> identities;  // of -2000, -1999, -1000, 5
    };
    using I = NetIdentity;
    std::vector<std::string> botNames;
    // The host's round runs first. As host the client gets boss, ai, ai and remote for the four
    // ids; as guest it gets four remotes.
    for (const Case& c :
         {Case{true, {I::boss, I::ai, I::ai, I::remote}}, Case{false, {I::remote, I::remote, I::remote, I::remote}}}) {
        SCOPED_TRACE(c.host);
        Connect();
        Session().IsHostPlr = c.host;
        BattleNetworkCtrl& net = Net();
        net.BattleNetInit();
        // The entries exist without a controller, as after a final roster; the scene's set-up has
        // to fill them in.
        for (const int32_t id : {-2000, -1999, -1000, 5}) net.OtherPlayers[id] = {};
        // Only the boss and the human have waiting data. The two bots have none, so the set-up
        // must also cope with an id that is missing here.
        net.WaitPlayers[-2000] = {"", Vector3(30, 0, 40), 1001, 0};
        net.WaitPlayers[5] = {"eve", Vector3(0), 10, 1};
        // The start time decides the number logged as the take-off time: 91234.789 gives 4 in both
        // rounds, host or not.
        net.GameSceneTime = 91234.789;
        const int players = level->PlayerNum;
        SetUpScene(ConnectionState::InTheGameScene);
        Step();
        EXPECT_EQ(Session().State(), ConnectionState::DataRequestInGameScene);
        ASSERT_EQ(net.OtherPlayers.size(), 4u);
        // The identities are listed by ascending id, and the index relies on OtherPlayers being
        // walked in that order.
        size_t k = 0;
        for (const auto& [id, controller] : net.OtherPlayers) {
            ASSERT_TRUE(controller) << id;
            EXPECT_EQ(controller->PlrInfo.NetID, id);
            EXPECT_EQ(controller->MState().Identity, c.identities[k++]) << id;
        }
        EXPECT_EQ(net.OtherPlayers.at(-2000)->Owner().Position(), Vector3(30, 0, 40));
        EXPECT_EQ(net.OtherPlayers.at(-2000)->PlrInfo.Pos, Vector3(30, 0, 40));
        EXPECT_EQ(net.OtherPlayers.at(5)->Owner().Position(), Vector3(0));
        EXPECT_EQ(net.OtherPlayers.at(5)->MState().PlayerName, "eve");
        // Bots come without names; each client gives every bot the same one, and no two bots share one.
        const std::string first = net.OtherPlayers.at(-1000)->MState().PlayerName;
        const std::string last = net.OtherPlayers.at(-1999)->MState().PlayerName;
        EXPECT_FALSE(first.empty());
        EXPECT_NE(first, last);
        botNames.push_back(first + "/" + last);
        // Four fighters are made, but the level's count rises by three.
        EXPECT_EQ(level->PlayerNum, players + 3);
        EXPECT_TRUE(log.Contains("Take Off Time:4"));
        // The first round's request is still in the server's list, so the guest's round waits for
        // a second one.
        WaitForFrame(TCPMsgType::DataRequestReq, c.host ? 1 : 2);
        // The second round starts without the first one's fighters, and the log is emptied so that
        // an old take-off line can't satisfy the next check.
        for (const auto& [id, controller] : net.OtherPlayers) controller->Owner().Destroy();
        log.Clear();
    }
    ASSERT_EQ(botNames.size(), 2u);
    // The same names in both rounds show that they don't depend on who hosts.
    EXPECT_EQ(botNames[0], botNames[1]);
}

TEST_F(BattleFlowTest, AWholeStartTimeFliesTheFirstRoute) {
    Connect();
    // Without a fraction the logged number is 0, against the 4 that 91234.789 gives.
    Net().GameSceneTime = 60000;
    SetUpScene(ConnectionState::InTheGameScene);
    Step();
    EXPECT_TRUE(log.Contains("Take Off Time:0"));
}

// What came while the battle loaded is handled before what comes after, once the fighters exist.
TEST_F(BattleFlowTest, HeldMessagesAreReplayedInOrderBeforeAnyLaterOne) {
    Connect();
    std::vector<std::pair<int32_t, bool>> heard;  // the value, and whether player 12's fighter existed
    // The hit points serve as a serial number for each message. Looking the fighter up with at()
    // needs the entry for player 12, which is made below without a controller; the flag turns true
    // only once the set-up has filled it.
    Net().OnInPosion = BattleNetworkCtrl::Payload::Unowned([&](const std::vector<uint8_t>& payload) {
        heard.emplace_back(Decode<BattleMsg::InPosionRes>(payload).hp, static_cast<bool>(Net().OtherPlayers.at(12)));
    });
    Net().OtherPlayers[12] = {};
    // From this state on, arriving messages are put in LaterMsgList instead of being handled.
    Session().SetState(ConnectionState::StartToGameScene);
    server.Send(BattleMsg::InPosionRes{1});
    server.Send(BattleMsg::InPosionRes{2});
    ASSERT_TRUE(WaitUntil([&] { return Session().LaterMsgList().size() == 2; }, 10));

    // The later message is in before the frame that sets the battle scene up.
    server.Send(BattleMsg::InPosionRes{3});
    // No frame runs during the sleep, so the third message is already waiting when the set-up's
    // frame starts. If new messages were handled ahead of held ones, it would be heard first.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    SetUpScene(ConnectionState::InTheGameScene);
    ASSERT_TRUE(WaitUntil([&] { return heard.size() == 3; }, 10));
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, bool>>{{1, true}, {2, true}, {3, true}}));
    EXPECT_TRUE(Session().LaterMsgList().empty());
    EXPECT_TRUE(Net().strBuilderEx.Entries().empty()) << Net().strBuilderEx.Text();
}

// A scene outside a network battle ends the match: nothing of it is kept or replayed.
TEST_F(BattleFlowTest, ASceneOutsideANetworkBattleLeavesNothingOfTheMatch) {
    Connect();
    Session().IsHostPlr = true;
    Net().OtherPlayers[12] = {};
    Net().WaitPlayers[12] = {};
    // One message is held on purpose, so that the test can tell a list that was cleared from one
    // that was never filled.
    Session().SetState(ConnectionState::StartToGameScene);
    server.Send(BattleMsg::SyncHpRes{400});
    ASSERT_TRUE(WaitUntil([&] { return Session().LaterMsgList().size() == 1; }, 10));
    SetUpScene(ConnectionState::Default);
    Step();
    EXPECT_TRUE(Net().OtherPlayers.empty());
    EXPECT_TRUE(Net().WaitPlayers.empty());
    EXPECT_TRUE(Session().LaterMsgList().empty());
    // The start time goes back to -1, so the old battle's time can't carry over into another
    // match.
    EXPECT_EQ(Net().GameSceneTime, -1.0);
    EXPECT_FALSE(Session().IsHostPlr);
    EXPECT_FALSE(Session().IsConnected());
    EXPECT_EQ(Session().State(), ConnectionState::Default);
}

TEST_F(BattleFlowTest, TheHostUploadsItsBotsTenTimesASecond) {
    Connect();
    Session().SetState(ConnectionState::FinishDataRequestInGameScene);
    Net().OtherPlrPrefab = "fighter/Fighter";
    Net().LvMgr = level;
    // Handed straight to the dispatcher, so both fighters exist when the call returns: a bot, and
    // a human who must not appear in the uploads.
    Net().ReceivedData(TCPMsgType::NewPlayerEnterRes,
                       Encode(BattleMsg::NewPlayerEnterRes{{{.netId = -1000, .x = 1, .z = 2, .name = "bot"},
                                                            {.netId = 12, .x = 5, .z = 5, .name = "ann"}}}));
    // A guest uploads nothing for a whole second, although the bot is already there.
    StepSeconds(1);
    EXPECT_TRUE(server.Payloads(TCPMsgType::AIMoveReq).empty());

    Session().IsHostPlr = true;
    // The extra hundredth lets the tenth upload fall inside the time despite rounding. An upload
    // right at the start may make it eleven, hence the upper bound below.
    StepSeconds(1.01f);
    WaitForFrame(TCPMsgType::AIMoveReq, 10);
    const auto uploads = server.Payloads(TCPMsgType::AIMoveReq);
    EXPECT_LE(uploads.size(), 11u);
    const auto last = Decode<BattleMsg::AIMoveReq>(uploads.back());
    // Only the bot is in the upload; player 12 moves by his own client.
    ASSERT_EQ(last.moves.size(), 1u);
    EXPECT_EQ(last.moves[0].netId, -1000);
    EXPECT_EQ(last.moves[0].x, 1);
    EXPECT_EQ(last.moves[0].z, 2);
    EXPECT_EQ(last.moves[0].speed, 0);
}

// A link lost in the battle comes back to the same server, which seats the player again; the battle is brought up
// to date from the snapshot.
TEST_F(BattleFlowTest, ALostLinkRejoinsTheBattleItWasIn) {
    Connect();
    Net().LvMgr = level;
    Net().OtherPlrPrefab = "fighter/Fighter";
    // The rejoin restores the pack of the fighter named here, which the checks at the end read.
    Session().MySelf.CharState = owner;
    Session().SetState(ConnectionState::FinishDataRequestInGameScene);
    server.DropLast();
    // The server counts connections over the whole test, so 2 means that the client came back by
    // itself.
    ASSERT_TRUE(WaitUntil([&] { return server.Connections() == 2; }, 10));
    WaitForFrame(TCPMsgType::StartToMatchReq);
    // Connect() sends no match request, so the first one on record is the rejoin. It carries the
    // room and net id that the handshake stored.
    const auto request = Decode<BattleMsg::StartToMatchReq>(server.Payloads(TCPMsgType::StartToMatchReq)[0]);
    EXPECT_EQ(request.lastRoomId, 4);
    EXPECT_EQ(request.lastNetId, kOwn);

    // The same room and net id mean that the seat is still held. Only after this answer does the
    // client ask for the snapshot.
    server.Send(BattleMsg::ReConnectRes{.roomId = 4, .netId = kOwn, .serverTime = 70000});
    WaitForFrame(TCPMsgType::ReAllDataRequstReq);
    BattleMsg::ReAllDataRequstRes snapshot;
    snapshot.hasJumped = true;
    snapshot.x = 6, snapshot.z = 7;
    // The own pack: a rifle in the first picked slot, none in the second, two grenades, rounds, armour and healing.
    snapshot.players = {{.netId = kOwn,
                         .x = 6,
                         .z = 7,
                         .hp = 650,
                         .name = "me",
                         .weapon0 = 1001,
                         .weapon1 = -1,
                         .throwableId = 3000,
                         .throwableCount = 2,
                         .carried = {{2001, 30}, {4000, 150}, {5000, 300}}},
                        {.netId = 12, .x = -8, .z = 9, .charId = 10, .hp = 800, .name = "ann"}};
    // The snapshot also carries the items lying in the scene, which end up in ItemsInScene.
    snapshot.items = {{.sceneId = 40, .itemId = 1001, .count = 1, .x = 2, .z = 2}};
    server.Send(snapshot);
    ASSERT_TRUE(WaitUntil([&] { return Session().State() == ConnectionState::FinishDataRequestInGameScene; }, 10));
    EXPECT_TRUE(log.Contains("ReConnected:"));
    EXPECT_EQ(Session().MySelf.NetID, kOwn);
    ASSERT_TRUE(Net().OtherPlayers.contains(12));
    EXPECT_EQ(Net().OtherPlayers.at(12)->PlrInfo.HP, 800);
    EXPECT_EQ(Net().ItemsInScene.size(), 1u);
    EXPECT_FALSE(ReConnectionData::Instance().NeedToReConnect);
    EXPECT_EQ(Scene::Name(), "fighter/Arena");

    const G_CharacterPack& pack = *owner->mPack;
    // Weapons are keyed by slot from 1: weapon0 fills slot 1, and the -1 in weapon1 leaves slot 2
    // out of the map altogether.
    const auto weapons = pack.GetWeaponAll();
    ASSERT_TRUE(weapons.contains(1));
    EXPECT_EQ(weapons.at(1)->ItemId(), 1001);
    EXPECT_FALSE(weapons.contains(2));
    // The carried records come back by kind: 2001 gives the rifle its 30 rounds, 4000 the 150
    // armour and 5000 the 300 healing.
    EXPECT_EQ(pack.AI_GetBulletInfoByWeapon(weapons.at(1)).num, 30);
    ASSERT_TRUE(pack.GetBomb());
    EXPECT_EQ(pack.GetBomb()->ItemId(), 3000);
    EXPECT_EQ(pack.GetBomb()->num, 2);
    ASSERT_TRUE(pack.armor);
    EXPECT_EQ(pack.armor->amount, 150);
    EXPECT_EQ(pack.blood, 300);
}

// The result stands: nothing is reconnected or reloaded under the player's result.
TEST_F(BattleFlowTest, ALinkLostAfterThePlayersMatchIsOverStaysDown) {
    Connect();
    Net().LvMgr = level;
    Session().SetState(ConnectionState::FinishDataRequestInGameScene);
    // The match is over before the link drops; that alone sets this case apart from the one that
    // rejoins.
    level->IsOver = true;
    server.DropLast();
    ASSERT_TRUE(WaitUntil([&] { return log.Contains("no keep-alive answer"); }, 10));
    // The condition never holds, so this just runs frames for a second, in which a reconnection
    // would have time to show. Its result is false by design and is ignored.
    WaitUntil([] { return false; }, 1);
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(Scene::Name(), "fighter/Arena");
    EXPECT_FALSE(log.Contains("reconnecting"));
}

TEST_F(BattleFlowTest, ALostLinkWhoseSeatIsGoneReturnsToTheHub) {
    Connect();
    Net().LvMgr = level;
    Session().SetState(ConnectionState::FinishDataRequestInGameScene);
    server.DropLast();
    WaitForFrame(TCPMsgType::StartToMatchReq);
    // The answer offers room 9 in place of the old room 4, so the seat is gone. The client doesn't
    // enter the new match; it drops the link and goes to the hub's scene.
    server.Send(BattleMsg::StartToMatchRes{.roomId = 9, .serverTime = 1, .host = false});
    ASSERT_TRUE(WaitUntil([&] { return Scene::Name() == "Load_Selection"; }, 10));
    EXPECT_TRUE(log.Contains("the battle could not be rejoined"));
    EXPECT_FALSE(TAVO_Data::Data_Game::Instance().IsNet);
    EXPECT_FALSE(Session().IsConnected());
}

}  // namespace
