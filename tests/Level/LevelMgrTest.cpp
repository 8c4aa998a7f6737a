/*
 * Opens battle and waiting-room scenes and steps them frame by frame, to check how the level
 * manager fills a match, ends it and moves on from the room. The match and the tables are
 * singletons which the manager reads while the scene comes up, so a test that needs its own
 * settings writes them before Open. Open runs one step, which makes the manager and the owner but
 * no bots yet; later steps bring the rest. Results are then read from the manager's fields, the
 * HUD's labels and the logged analytics events. The network tests at the end use the same fixture
 * with IsNet set and a clock they drive themselves.
 */
#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_LevelPlane.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "UI/Hud/Panel_EndVS.h"
#include "UI/Hud/UI_Level.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <filesystem>
#include <map>

namespace {

using TAVO_Data::Data_Asset;
using TAVO_Data::Data_Game;

class LevelMgrTest : public EngineTest {
protected:
    // The component list has to be known before a scene loads, since the scene makes its objects'
    // components from it.
    LevelMgrTest() {
        components = GameComponents();
        TAVO_Data::Data_Load_Server::Init();
    }

    /// Opens a scene of tests/content/scenes/level; its manager has been created, its first frame not yet run.
    G_LevelMgr& Open(std::string_view name) {
        Scene::Load(name);
        Step();
        // The reference belongs to the scene just opened, so tests that open several scenes in a
        // loop fetch it anew each time.
        return Scene::FindWithTag("LevelMgr")->Get<G_LevelMgr>();
    }

    /// What the HUD's label at `path` shows, without tags.
    static std::string HudText(std::string_view path) {
        return Scene::FindComponent<UI_Level>()->Owner().Get<Label>(path).PlainText();
    }
};

// The local battle's fighters

TEST_F(LevelMgrTest, BattleBotsAppearInTheFirstFrameNumberedAfterTheOwner) {
    struct Case {
        int matchPlayers;
        int expected;  // with none given, the developer settings' count
    };
    // A match of 6 is taken as it is, while 0 means no number was given and falls back to 30.
    for (const Case c : {Case{6, 6}, Case{0, 30}}) {
        Data_Game::Instance().PlayerNum = c.matchPlayers;
        G_LevelMgr& level = Open("level/Battle");
        EXPECT_EQ(level.PlayerNum, c.expected);
        ASSERT_TRUE(level.MainPlayerState);
        EXPECT_EQ(level.MainPlayerState->NetId, 0);
        EXPECT_EQ(level.MainPlayerState->Identity, NetIdentity::owner);
        // Open stops before the manager's first frame, and the bots are made only in that frame.
        EXPECT_TRUE(level.AIPlayers.empty());

        Step();
        ASSERT_EQ(static_cast<int>(level.AIPlayers.size()), c.expected - 1);
        // The owner holds 0 and counts as a player, so a match of 6 has five bots with ids 1 to 5.
        for (int i = 0; i < c.expected - 1; ++i) {
            EXPECT_EQ(level.AIPlayers[i]->NetId, i + 1);
            EXPECT_EQ(level.AIPlayers[i]->Identity, NetIdentity::ai);
        }
        EXPECT_EQ(level.PlayerNow, c.expected);
        EXPECT_TRUE(level.aiIsOk);
    }
}

TEST_F(LevelMgrTest, BattleBotsAreTheWaitingRoomsInItsOrder) {
    Data_Game& game = Data_Game::Instance();
    game.PlayerNum = 4;
    // Two entries for three bots: the first two take name and character from the list in order,
    // and the third gets a name of its own.
    game.list_player = {{"Raven", {}, 10, 2}, {"Kite", {}, 20, 1}};
    G_LevelMgr& level = Open("level/Battle");
    Step();
    ASSERT_EQ(level.AIPlayers.size(), 3u);
    EXPECT_EQ(level.AIPlayers[0]->PlayerName, "Raven");
    EXPECT_EQ(level.AIPlayers[0]->CharId, 10);
    EXPECT_EQ(level.AIPlayers[1]->PlayerName, "Kite");
    EXPECT_FALSE(level.AIPlayers[2]->PlayerName.empty());
    // The list is only read, neither used up nor filled with the made-up bot.
    EXPECT_EQ(game.list_player.size(), 2u);
}

TEST_F(LevelMgrTest, BossesArePlacedAfterThePlayersWithoutCountingAsPlayers) {
    // One row: a centre, a radius of 3, a count from 2 to 2, and the boss ids with their weights.
    // Equal ends of the range make the count certain.
    Data_Asset::Instance().list_sceneBoss = {{{10, 0, -10}, 3, {2, 2}, {{1001, 1}}}};
    Data_Game::Instance().PlayerNum = 3;
    G_LevelMgr& level = Open("level/Battle");
    Step(2);
    ASSERT_EQ(level.list_boss.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const G_CharacterState& boss = *level.list_boss[i];
        // Boss ids start at PlayerMax, not at the number of players present, so they can't meet a
        // player's id however full the match is.
        EXPECT_EQ(boss.NetId, level.PlayerMax + i);
        EXPECT_EQ(boss.Identity, NetIdentity::boss);
        EXPECT_EQ(boss.CharId, 1001);
        // The radius holds for each axis, so a corner lies 3 * 1.415, about 4.25, from the centre.
        // The extra 0.5 allows for small shifts in placing.
        EXPECT_LE(FlatDistance(boss.Owner().Position(), {10, 0, -10}), 3 * 1.415f + 0.5f);
    }
    EXPECT_EQ(level.PlayerNum, 3);
    EXPECT_EQ(level.PlayerNow, 3);
}

TEST_F(LevelMgrTest, BossDrawFollowsTheWeights) {
    Data_Asset& tables = Data_Asset::Instance();
    struct Case {
        TAVO_Data::SceneBossInfo row;
        int draws;
        std::map<int, float> share;  // of each boss id, within 4 points
    };
    // In order: weights 3 and 1 give shares of 3/4 and 1/4; with all weights zero the first id is
    // taken every time; a count of zero gives no boss; and so does a row without ids.
    const Case cases[] = {
        {{{0, 0, 0}, 5, {1, 1}, {{1001, 3}, {1002, 1}}}, 2000, {{1001, 0.75f}, {1002, 0.25f}}},
        {{{0, 0, 0}, 5, {1, 1}, {{1003, 0}, {1004, 0}}}, 200, {{1003, 1.0f}}},
        {{{0, 0, 0}, 5, {0, 0}, {{1001, 1}}}, 100, {}},
        {{{0, 0, 0}, 5, {2, 2}, {}}, 100, {}},
    };
    for (const Case& c : cases) {
        tables.list_sceneBoss = {c.row};
        std::map<int, int> seen;
        int total = 0;
        for (int i = 0; i < c.draws; ++i) {
            // The draw is static and reads only the table, so thousands of draws need no scene.
            for (const G_LevelMgr::SceneBossCreate& order : G_LevelMgr::Boss_DrawOrders()) {
                ++seen[order.id];
                ++total;
                EXPECT_EQ(order.pos.y, 0);
                EXPECT_LE(std::abs(order.pos.x), c.row.radius);
                EXPECT_LE(std::abs(order.pos.z), c.row.radius);
            }
        }
        if (c.share.empty()) {
            EXPECT_EQ(total, 0);
            continue;
        }
        // The count range has equal ends in these rows, so the total is exact: 2000 draws of one
        // boss make 2000.
        EXPECT_EQ(total, c.draws * c.row.num.x);
        for (const auto& [id, share] : c.share) {
            // An id that was never drawn reads as 0 here and fails. With 2000 draws the share of
            // 3/4 has a spread of about 0.01, so 0.04 leaves room for chance.
            EXPECT_NEAR(static_cast<float>(seen[id]) / static_cast<float>(total), share, 0.04f) << id;
        }
    }
}

TEST_F(LevelMgrTest, ObjSetPosPutsAFighterOnTheNearestMeshPoint) {
    Data_Game::Instance().PlayerNum = 1;
    G_LevelMgr& level = Open("level/Battle");
    Step();
    ASSERT_TRUE(NavMesh::IsLoaded());
    G_CharacterState& owner = *level.MainPlayerState;
    struct Case {
        Vector3 asked;
        Vector3 expected;
        float within;
    };
    // The search reaches 30. From x 140 the shore at 129.5 is about 10.5 away and is taken; from
    // 200 it is about 70 away, so the fighter stays where it was asked to be.
    const Case cases[] = {
        {{20, 0, 20}, {20, 0, 20}, 0.3f},     // on the mesh
        {{140, 0, 0}, {129.5f, 0, 0}, 1.0f},  // the shore, within 30
        {{200, 0, 0}, {200, 0, 0}, 0.01f},    // too far: kept
    };
    for (const Case& c : cases) {
        level.Obj_SetPos(owner, c.asked);
        EXPECT_LE(Distance(owner.Owner().Position(), c.expected), c.within) << c.asked.x;
    }
}

TEST_F(LevelMgrTest, BuildSetsUpTheRenderControlAndHandsOutTheLevelsParts) {
    Data_Game::Instance().PlayerNum = 1;
    G_LevelMgr& level = Open("level/Battle");
    const Ref<G_CameraRenderCtrl> render = level.CamRenderCtrl();
    ASSERT_TRUE(render);
    EXPECT_FLOAT_EQ(render->CombineFinal->GetFloat("_AreaLightMark"), 1);
    ASSERT_TRUE(render->ViewLight);
    EXPECT_EQ(render->ViewLight->GetShadows(), Light::Shadows::none);
    EXPECT_EQ(level.SceneCam, Camera::Main());

    // One item registry, made in the build, and the hit tests on the manager's own object.
    EXPECT_EQ(level.Item(), level.Item());
    EXPECT_EQ(level.Item()->Owner().Name(), "LevelItem");
    EXPECT_EQ(Scene::FindAllWithTag("LevelMgr").size(), 1u);
    // Compares addresses: the hit tests must sit on the very same object as the manager.
    EXPECT_EQ(&level.Cheak()->Owner(), &level.Owner());
    EXPECT_TRUE(level.UILevel());

    // The plane is gone for good once it has flown its road, of 400 at most, at 5 a second.
    ASSERT_TRUE(level.Plane());
    // 400 at 5 a second takes 80 seconds, and one more lets the plane be removed even after the
    // longest road.
    StepSeconds(400 / 5.0f + 1);
    EXPECT_FALSE(level.Plane());
}

TEST_F(LevelMgrTest, ALocalBattleCountsItsOnePersonAndTellsAnalyticsItIsLocal) {
    Data_Game::Instance().PlayerNum = 30;
    Open("level/Battle");
    Step();
    // The counter shows people, not fighters, so 29 bots add nothing to it.
    EXPECT_EQ(HudText("Main/Counters/Net"), "1");
    EXPECT_EQ(EventLabels("InGame_GameStart"), std::vector<std::string>{"-1"});
}

// The end of the match

TEST_F(LevelMgrTest, OwnersRankIsOnePlusTheOthersAliveAndLaterDeathsDontChangeIt) {
    struct Case {
        int killedFirst;  // bots over before the owner
        std::string rank;
    };
    // Of seven bots, two over leave five alive, which makes the owner sixth. Six over leave one,
    // which makes it second.
    for (const Case& c : {Case{2, "6"}, Case{6, "2"}}) {
        Data_Game::Instance().PlayerNum = 8;
        G_LevelMgr& level = Open("level/Battle");
        Step();
        for (int i = 0; i < c.killedFirst; ++i) level.AIPlayers[i]->State_Chance(CharState::over);
        EXPECT_EQ(level.PlayerNow, 8 - c.killedFirst);
        level.MainPlayerState->State_Chance(CharState::over);
        // The owner's end also switches off its input, so a fighter that is over can't be steered.
        EXPECT_FALSE(level.MainPlayerState->GetComponent<G_CharacterInput>()->IsEnabled());
        // The last bot, still alive in both cases, ends after the owner. The rank is settled by
        // then, so this must neither better it nor send a second event.
        level.AIPlayers[7 - 1]->State_Chance(CharState::over);
        StepSeconds(0.5f);
        EXPECT_EQ(EventLabels("InGame_GameEnd"), std::vector<std::string>{c.rank});
        EXPECT_FALSE(level.IsOver);
        // Both rounds write to the same log. Without this the second would read the first one's
        // rank as well.
        std::filesystem::remove(dataFolder.Path() + "/analytics.jsonl");
    }
}

TEST_F(LevelMgrTest, LastOneStandingWinsAndBossesAreNotCounted) {
    Data_Asset::Instance().list_sceneBoss = {{{10, 0, -10}, 3, {1, 1}, {{1001, 1}}}};
    Data_Game::Instance().PlayerNum = 3;
    G_LevelMgr& level = Open("level/Battle");
    Step(2);
    ASSERT_EQ(level.list_boss.size(), 1u);
    level.list_boss[0]->State_Chance(CharState::over);
    // The boss is over, yet three players are still counted.
    EXPECT_EQ(level.PlayerNow, 3);
    level.AIPlayers[0]->State_Chance(CharState::over);
    EXPECT_FALSE(level.IsOver);
    level.AIPlayers[1]->State_Chance(CharState::over);
    // Owner and two bots make three; with the second bot over only the owner is left, and that
    // ends the match at once, without a further frame.
    EXPECT_TRUE(level.IsOver);
    EXPECT_EQ(level.PlayerNow, 1);
    EXPECT_FALSE(level.MainPlayerState->GetComponent<G_CharacterInput>()->IsEnabled());
    StepSeconds(0.5f);
    EXPECT_EQ(EventLabels("InGame_GameEnd"), std::vector<std::string>{"1"});
}

TEST_F(LevelMgrTest, EndVSBonusFollowsTheOwnersTeamIndex) {
    struct Case {
        int charIndex;
        float multiplier;
    };
    // The earlier the owner's place in its team, the larger the bonus. From index 2 on there is
    // none, and 5 shows that larger indexes don't run past the steps.
    for (const Case c : {Case{0, 1.3f}, Case{1, 1.15f}, Case{2, 1.0f}, Case{5, 1.0f}}) {
        Data_Asset::Instance().list_sceneBoss = {{{10, 0, -10}, 3, {1, 1}, {{1001, 1}}}};
        Data_Game::Instance().PlayerNum = 4;
        G_LevelMgr& level = Open("level/Battle");
        Step(2);
        // Ended before the phase starts, so that this bot shows the bonus goes only to players
        // still alive.
        level.AIPlayers[0]->State_Chance(CharState::over);
        // The index is read when the phase starts, so it has to be set before the call.
        level.MainPlayerState->CharIndex = c.charIndex;
        level.Net_ToEndVS();
        EXPECT_TRUE(level.isEndVS);
        EXPECT_FLOAT_EQ(level.MainPlayerState->fireEndVSUp, c.multiplier);
        EXPECT_FLOAT_EQ(level.AIPlayers[1]->fireEndVSUp, c.multiplier);
        EXPECT_FLOAT_EQ(level.AIPlayers[2]->fireEndVSUp, c.multiplier);
        EXPECT_FLOAT_EQ(level.AIPlayers[0]->fireEndVSUp, 1);
        EXPECT_FLOAT_EQ(level.list_boss[0]->fireEndVSUp, 1);
        EXPECT_TRUE(level.UILevel()->panelEndVS->IsOpen());

        // The fog's and the server's calls may both come: the second does nothing.
        level.MainPlayerState->CharIndex = 0;
        // With the index back at 0 a second run would show: 1.15 would turn into 1.3, and a bonus
        // applied twice would give 1.69 in the first case.
        level.Net_ToEndVS();
        EXPECT_FLOAT_EQ(level.AIPlayers[1]->fireEndVSUp, c.multiplier);
    }
}

TEST_F(LevelMgrTest, EndVSAfterTheOwnersEndStillReachesTheOthers) {
    Data_Game::Instance().PlayerNum = 3;
    G_LevelMgr& level = Open("level/Battle");
    Step();
    level.MainPlayerState->State_Chance(CharState::over);
    level.Net_ToEndVS();
    // The owner's index still sets the bonus after its end, 1.3 for index 0, while the owner
    // itself stays at 1 and sees no panel.
    EXPECT_FLOAT_EQ(level.AIPlayers[0]->fireEndVSUp, 1.3f);
    EXPECT_FLOAT_EQ(level.MainPlayerState->fireEndVSUp, 1);
    EXPECT_FALSE(level.UILevel()->panelEndVS->IsOpen());
}

TEST_F(LevelMgrTest, TheEighthLocalShrinkStartsTheEndVSPhase) {
    Data_Game::Instance().PlayerNum = 2;
    G_LevelMgr& level = Open("level/Battle");
    Step();
    ASSERT_TRUE(level.RelatePoisionFogCtrl);
    const G_PoisonFogCtrl& fog = *level.RelatePoisionFogCtrl;
    // Stops at the seventh shrink first, to show that the phase starts with the eighth and not
    // earlier.
    ASSERT_TRUE(StepUntil([&] { return fog.CurrentShrink == 7; }, 20));
    EXPECT_FALSE(level.isEndVS);
    ASSERT_TRUE(StepUntil([&] { return fog.CurrentShrink == 8; }, 5));
    EXPECT_TRUE(level.isEndVS);
    EXPECT_FLOAT_EQ(level.AIPlayers[0]->fireEndVSUp, 1.3f);
}

// Camera and clocks

TEST_F(LevelMgrTest, CameraZoomEasesFromTheSizeReachedSoFar) {
    // In the waiting room no descent moves the camera.
    G_LevelMgr& level = Open("level/Wait");
    Step();
    Camera& camera = *level.SceneCam;
    level.CameraFar(true);
    StepSeconds(0.1f);
    // The size is measured, not worked out, because the way back must start from here and not from
    // the full 20.
    const float reached = camera.OrthographicSize();
    // A tenth of a second covers half of the way from 13.5 to 20, so about 16.75.
    EXPECT_NEAR(reached, 13.5f + 6.5f * 0.5f, 0.15f);
    level.CameraFar(false);
    StepSeconds(0.35f);
    // Back in is slower: 0.35 s covers half of the way. From 16.75 that gives about 15.1, while a
    // start from 20 would still be at 16.75.
    EXPECT_NEAR(camera.OrthographicSize(), (reached + 13.5f) / 2, 0.1f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 13.5f);
    level.CameraFar(true);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 20);
}

TEST_F(LevelMgrTest, ClocksReadTheFrameClockLocallyAndTheServersInANetworkMatch) {
    Data_Game::Instance().PlayerNum = 1;
    G_LevelMgr& level = Open("level/Battle");
    StepSeconds(2);
    // Locally both clocks come from the same frame time, one in whole milliseconds and one in
    // seconds, so they can be compared exactly within a frame.
    EXPECT_EQ(level.GetTime(), static_cast<int>(Time::Now() * 1000));
    EXPECT_FLOAT_EQ(level.GetTimeSecond(), static_cast<float>(Time::Now()));

    Data_Game::Instance().IsNet = true;
    // Server time is in milliseconds: 86,400,000 is a full day, or 86,400 seconds. The checks
    // allow a second because the clock may run on between the calls.
    N_NetworkCtrl::Instance().SynchronizeClock(86'400'000.5);
    EXPECT_GE(level.GetTime(), 86'400'000);
    EXPECT_LT(level.GetTime(), 86'401'000);
    EXPECT_NEAR(level.GetTimeSecond(), 86'400.0f, 1);
}

// The drop plane

TEST_F(LevelMgrTest, LocalPlaneTakesOffAtTheStartOfARandomRoadAtFlightHeight) {
    Data_Game::Instance().PlayerNum = 1;
    G_LevelMgr& level = Open("level/Battle");
    const Ref<G_LevelPlane> plane = level.Plane();
    ASSERT_TRUE(plane);
    // A local plane is under way as soon as the level is built; a network one waits for the
    // server's call.
    EXPECT_TRUE(plane->isInit);
    EXPECT_EQ(plane->pLvMgr, Ref<G_LevelMgr>(level));
    EXPECT_EQ(plane->startPos.y, G_LevelPlane::kFlyHeight);
    EXPECT_EQ(plane->endPos.y, G_LevelPlane::kFlyHeight);
    EXPECT_LT(Distance(plane->Owner().Position(), plane->startPos), 0.1f);
    // Once started, a later start changes nothing.
    const Vector3 start = plane->startPos;
    // Another road and a start ten seconds back would both move the start point if the call were
    // taken.
    level.Net_PlaneCreate(level.GetTime() - 10'000, 2);
    EXPECT_EQ(plane->startPos, start);
}

TEST_F(LevelMgrTest, PlanePartsLeaveTheOwnersLayersOnceItHasJumpedWellBelow) {
    Data_Game::Instance().PlayerNum = 1;
    G_LevelMgr& level = Open("level/Battle");
    Step();
    const Ref<G_LevelPlane> plane = level.Plane();
    // The test reads the first part by index below, so an empty list has to stop it here.
    ASSERT_FALSE(plane->MeshBody.empty());
    StepSeconds(1);
    EXPECT_NE(plane->MeshBody[0]->Layer(), G_LevelPlane::kLeftPlaneLayer);

    G_CharacterState& owner = *level.MainPlayerState;
    owner.State_ToJump();
    ASSERT_TRUE(StepUntil([&] { return owner.GetState() == CharState::jump; }, 2));
    ASSERT_TRUE(StepUntil([&] { return plane->MeshBody[0]->Layer() == G_LevelPlane::kLeftPlaneLayer; }, 20));
    // The layer changes only after the owner has fallen more than 15 below the plane, not at the
    // moment of the jump.
    EXPECT_GT(plane->Owner().Position().y - owner.Owner().Position().y, 15);
    for (const Ref<Object>& part : plane->MeshBody) EXPECT_EQ(part->Layer(), G_LevelPlane::kLeftPlaneLayer);
}

// The waiting room

TEST_F(LevelMgrTest, LocalWaitingRoomFillsInBatchesThenCountsDownFiveSeconds) {
    // An empty scene in place of the real loading scene. With nothing in it to load the battle,
    // the name stays there to be checked.
    WriteContent("scenes/Load_Game.json", R"({"objects": []})");
    Data_Game::Instance().PlayerMax = 12;
    G_LevelMgr& level = Open("level/Wait");
    EXPECT_EQ(level.PlayerNow, 1);
    Step();
    EXPECT_EQ(HudText("Main/Wait/Text"), "战场集结");
    // Seconds are shown rounded down, so just after the start of thirty the label reads 29.
    EXPECT_EQ(HudText("Main/Wait"), "29");
    const int first = level.PlayerNow - 1;
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 4);

    float seconds = 0;
    int before = level.PlayerNow;
    // The limit of 40 seconds ends the loop if the room never fills; the assert after it then
    // reports that.
    while (level.PlayerNow < 12 && seconds < 40) {
        Step();
        seconds += kFrameSeconds;
        const int added = level.PlayerNow - before;
        const int missing = 12 - before;
        // At most four come at once, and a batch leaves at least one place open until the last
        // bot: with 9 missing up to 4 may come, with 3 missing up to 2, with 1 missing just 1.
        EXPECT_LE(added, std::max(1, std::min(4, missing - 1))) << "with " << missing << " missing";
        before = level.PlayerNow;
    }
    ASSERT_EQ(level.PlayerNow, 12);
    EXPECT_EQ(Data_Game::Instance().PlayerNum, 12);
    // The list holds the bots without the owner, so twelve players give eleven entries for the
    // battle to take over.
    EXPECT_EQ(Data_Game::Instance().list_player.size(), 11u);
    EXPECT_TRUE(level.aiIsOk);

    Step();
    EXPECT_EQ(level.waitState, G_LevelMgr::WaitState::toGame);
    EXPECT_NEAR(level.waitTimeNow, 5, 0.05f);
    EXPECT_EQ(HudText("Main/Wait/Text"), "即将进入战场");
    EXPECT_EQ(HudText("Main/Wait"), "4");
    EXPECT_EQ(HudText("Main/Counters/Alive"), "12/12");
    // Just short of the five seconds the room must still be open; the half second after it covers
    // the change.
    StepSeconds(4.9f);
    EXPECT_EQ(Scene::Name(), "level/Wait");
    ASSERT_TRUE(StepUntil([] { return Scene::Name() == "Load_Game"; }, 0.5f));
}

TEST_F(LevelMgrTest, LocalWaitingRoomThatNeverFillsOpensTheBattleAfterThirtySeconds) {
    G_LevelMgr& level = Open("level/Wait");
    Step();
    // Set by hand so that the room stays short of players and only the clock can start the
    // countdown.
    level.aiIsOk = true;  // no more bots come
    StepSeconds(24.9f);
    EXPECT_EQ(level.waitState, G_LevelMgr::WaitState::wait);
    // This crosses 25 seconds. The last five of the thirty are the countdown itself, so the battle
    // opens at about 30.
    StepSeconds(0.2f);
    EXPECT_EQ(level.waitState, G_LevelMgr::WaitState::toGame);
    ASSERT_TRUE(StepUntil([] { return Scene::Name() == "Load_Game"; }, 5.5f));
    EXPECT_GT(Time::Now(), 29.9);
    ASSERT_TRUE(StepUntil([] { return Scene::Name() == "GameField_Battle"; }, 5));
}

TEST_F(LevelMgrTest, DeathsInTheWaitingRoomOnlyRecountTheLiving) {
    G_LevelMgr& level = Open("level/Wait");
    Step();
    level.aiIsOk = true;  // no more bots come
    // Without a bot the loop below would do nothing and the test would pass without showing
    // anything.
    ASSERT_FALSE(level.AIPlayers.empty());
    const int present = level.PlayerNum;
    for (const Ref<G_CharacterState>& bot : level.AIPlayers) bot->State_Chance(CharState::over);
    EXPECT_EQ(level.PlayerNow, 1);
    EXPECT_EQ(level.PlayerNum, present);
    EXPECT_EQ(HudText("Main/Counters/Alive"), fmt::format("1/{}", present));
    // One fighter left alive would win a battle, but in the waiting room it ends nothing: no
    // result, no event, and the owner keeps its input.
    EXPECT_FALSE(level.IsOver);
    EXPECT_TRUE(level.MainPlayerState->GetComponent<G_CharacterInput>()->IsEnabled());
    StepSeconds(0.5f);
    EXPECT_TRUE(EventLabels("InGame_GameEnd").empty());
}

TEST_F(LevelMgrTest, WaitingOwnerStandsWithinTheRingOnTheMesh) {
    float farthest = 0;
    for (int i = 0; i < 8; ++i) {
        G_LevelMgr& level = Open("level/Wait");
        const Vector3 p = level.MainPlayer->Position();
        // The ring has a radius of 100, and 5 more are allowed for the move to the nearest mesh
        // point.
        EXPECT_LE(Length(Flat(p)), 100 + 5);
        EXPECT_NEAR(p.y, 0, 0.01f);
        farthest = std::max(farthest, Length(Flat(p)));
    }
    // Guards against a place that is always near the middle: at least one of the eight draws must
    // fall well outside it.
    EXPECT_GT(farthest, 30);
}

class NetworkMatchTest : public LevelMgrTest {
protected:
    // Runs after the base fixture's constructor and before a test opens its scene, so the level
    // comes up as a network match. The clock at 0 gives the waiting room its full thirty seconds.
    NetworkMatchTest() {
        Data_Game::Instance().IsNet = true;
        N_NetworkCtrl::Instance().SynchronizeClock(0);
    }
};

TEST_F(NetworkMatchTest, ShownCountFillsInPhasesAndNeverFalls) {
    G_LevelMgr& level = Open("level/Wait");
    Step();
    // Seconds left at the end of each phase, so the first phase runs from 30 down to 21.
    const std::array<float, 4> times{21, 15, 9, 0};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(level.netPlayerShowTime[i], times[i]);
    const int last = level.netPlayerShowNum[3];
    EXPECT_GE(last, 30 - 4);
    EXPECT_LE(last, 30 - 1);
    const std::array<float, 4> muls{0.3f, 0.6f, 0.9f, 1.0f};
    // Rounded down: a last number of 28 gives 8, 16, 25 and 28.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(level.netPlayerShowNum[i], static_cast<int>(muls[i] * last));
    EXPECT_TRUE(level.AIPlayers.empty());

    int shown = level.netPlayerShowNow;
    float firstStep = -1;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        // The server's clock keeps to the frames.
        N_NetworkCtrl::Instance().SynchronizeClock(Time::Now() * 1000);
        Step();
        // Held at 0 once the thirty seconds are over, as the loop runs on past them.
        const float left = std::max(30 - level.GetTimeSecond(), 0.0f);
        const int now = level.netPlayerShowNow;
        EXPECT_GE(now, shown);
        // Limits a single jump to the first phase's number, or to 2 if that is smaller, so the
        // count never leaps to its end.
        EXPECT_LE(now - shown, std::max(2, level.netPlayerShowNum[0]));
        if (now != shown && firstStep < 0) firstStep = static_cast<float>(Time::Now());
        if (now != shown) {
            EXPECT_EQ(HudText("Main/Counters/Alive"), fmt::format("{0}/{0}", now));
        }
        if (left > 21 && now != shown) {
            EXPECT_LE(now, level.netPlayerShowNum[0] + 1);
        }
        shown = now;
    }
    // The first newcomers are shown after three to five seconds; the tenth on either side is for
    // the length of a frame.
    EXPECT_GE(firstStep, 3 - 0.1f);
    EXPECT_LE(firstStep, 5 + 0.1f);
    EXPECT_GE(shown, last);
    EXPECT_LE(shown, last + 1);
}

TEST_F(NetworkMatchTest, NetworkPlaneWaitsForTheServerAndCatchesUpOnALateStart) {
    // A clock well above zero, so that the start ten seconds ago used below is still a positive
    // time, 40,000.
    N_NetworkCtrl::Instance().SynchronizeClock(50'000);
    G_LevelMgr& level = Open("level/Battle");
    Step();
    const Ref<G_LevelPlane> plane = level.Plane();
    EXPECT_FALSE(plane->isInit);
    EXPECT_TRUE(level.AIPlayers.empty());

    // Taken off 10 s ago on a road 400 long, at 5 a second.
    level.Net_PlaneCreate(level.GetTime() - 10'000, 0);
    ASSERT_TRUE(plane->isInit);
    // Ten seconds at 5 a second are 50 along the road. It starts at x -200, so a plane told late
    // is put at -150 and not at the start.
    EXPECT_NEAR(plane->Owner().Position().x, -150, 0.5f);
    EXPECT_FLOAT_EQ(plane->Owner().Position().y, 120);
}

TEST_F(NetworkMatchTest, OwnerWaitsForItsNetworkIdAndTheServerStartsTheCountdownOnce) {
    G_LevelMgr& level = Open("level/Wait");
    // Without a network id the owner must stay unprepared however many frames pass.
    StepSeconds(0.5f);
    EXPECT_FALSE(level.MainPlayerState->IsInit);
    N_NetworkCtrl::Instance().MySelf.NetID = 7;
    Step(2);
    EXPECT_TRUE(level.MainPlayerState->IsInit);
    EXPECT_EQ(level.MainPlayerState->NetId, 7);

    level.Net_SetToGame();
    EXPECT_TRUE(level.netToGame);
    EXPECT_FLOAT_EQ(level.waitTimeNow, 5);
    // Moved off 5 by hand, so that a second call which started the countdown again would show.
    level.waitTimeNow = 2;
    level.Net_SetToGame();
    EXPECT_FLOAT_EQ(level.waitTimeNow, 2);
}

}  // namespace
