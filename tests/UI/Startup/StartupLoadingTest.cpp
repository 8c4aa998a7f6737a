/*
 * Follows start-up through the Loading scene: the sign-in, the player's name and characters, and
 * then the hub or, for a new account, the guide level. Several tests script the web API so that a
 * chosen step fails, and count its hits to see how often it was tried before the notice came up.
 * Others break or leave out the file of the next scene and check what the player is told and where
 * the way leads on. The loader scenes used later in the game are covered in the same way.
 */
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Version.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "UI/Startup/StartupFixture.h"
#include "UI/Startup/UI_Loading.h"

#include <cstdlib>

using namespace TAVO_Data;

namespace {

constexpr const char* kNoNet = "无法连接服务器";
constexpr const char* kRetry = "Btn_Retry";

class StartupLoadingTest : public StartupTest {
protected:
    /// A server that passes the checks and signs in; the test says how the rest answers.
    void OpenScripted(const std::string& signIn) {
        // A later answer for the same path replaces the one given here, so a test calls this first
        // and then scripts the failure it is after.
        web.Answer("serverstate.json", 200, R"({"State": 1})");
        web.Answer("data/version", 200, R"({"Version": ")" + std::string(ApplicationVersion()) + R"("})");
        web.Answer("data/signin", 200, signIn);
        web.Answer("data/getname", 200, R"({"Error": "ok", "Name": "", "Coin": 0})");
        web.Answer("char/chars", 200, R"({"Error": "ok", "Chars": "0,10,20"})");
        web.Answer("char/mainchar", 200, R"({"Error": "ok", "Chars": "0,10,20"})");
        UseServer(web.Port());
    }

    ScriptedWeb web;
    TempFolder serverData;
};

TEST_F(StartupLoadingTest, ANewAccountGetsItsStartersAndTheGuideAndComesBackKnownToTheHub) {
    WebApi server({.bind = "127.0.0.1",
                   .port = 0,
                   .dataFolder = serverData.Path(),
                   .version = std::string(ApplicationVersion())});
    server.Start();
    UseServer(server.Port());
    Launch();
    ASSERT_TRUE(WaitForScene("GameField_Guide"));
    EXPECT_TRUE(WebClient::IsAuth());
    Data_Player& player = Data_Player::Instance();
    EXPECT_EQ(player.Char_AllHave(), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(player.Char_GetUse(), (std::array<int, 3>{0, 10, 20}));

    // The same server is still running and knows the account by now, so this launch ends at the
    // hub and not at the guide.
    Launch();
    ASSERT_TRUE(WaitForScene("Selection"));
    EXPECT_EQ(Data_Player::Instance().Char_AllHave(), (std::vector<int>{0, 10, 20})) << "from the server";
    EXPECT_EQ(Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
}

TEST_F(StartupLoadingTest, ANewAccountGoesToTheGuideEvenWhenItsStartersCanNotBeMade) {
    OpenScripted(R"({"Error": "new", "Auth": "token"})");
    web.Answer("char/newchar", 500, "");
    web.Answer("char/setmainchar", 500, "");
    Launch();
    ASSERT_TRUE(WaitForScene("GameField_Guide"));
    // The failed requests for the starters don't hold the account back: the guide opens although
    // none of these was answered with success.
    EXPECT_EQ(web.Hits("char/newchar"), 3);
    EXPECT_EQ(web.Hits("char/setmainchar"), 1);
}

TEST_F(StartupLoadingTest, AStepStopsAtItsFifthFailedTryWithTheNoticeAndARetryGivesItFiveMore) {
    OpenScripted(R"({"Error": "ok", "Auth": "token"})");
    web.Answer("data/getname", 500, "");
    Launch();
    ASSERT_TRUE(WaitToShow(kNoNet));
    Linger(1);
    // Counted after the linger, so that a try beyond the limit would show up here.
    EXPECT_EQ(web.Hits("data/getname"), UI_Loading::kTries);
    EXPECT_TRUE(Shows(kNoNet));
    EXPECT_EQ(Scene::Name(), "Loading");

    Tap(kRetry);
    // A retry starts the count of tries afresh, so the hits reach twice the limit before the
    // notice returns.
    ASSERT_TRUE(WaitUntil([&] { return web.Hits("data/getname") == 2 * UI_Loading::kTries; }, kNetSeconds));
    ASSERT_TRUE(WaitToShow(kNoNet));

    web.Answer("data/getname", 200, R"({"Error": "ok", "Name": "雾行者", "Coin": 40})");
    Tap(kRetry);
    ASSERT_TRUE(WaitForScene("Selection"));
    // The retries went on from the step that failed: the sign-in had succeeded and was not asked
    // for again.
    EXPECT_EQ(web.Hits("data/signin"), 1);
    EXPECT_EQ(Data_Player::Instance().PlayerName_Get(), "雾行者");
}

TEST_F(StartupLoadingTest, ASignInThatKeepsFailingStopsAtTheNoticeToo) {
    // The answer comes with status 200, but an error in its body other than "ok" or "new" counts
    // as a failed try and is repeated up to the same limit.
    OpenScripted(R"({"Error": "banned"})");
    Launch();
    ASSERT_TRUE(WaitToShow(kNoNet));
    EXPECT_EQ(web.Hits("data/signin"), UI_Loading::kTries);
    EXPECT_FALSE(WebClient::IsAuth());
}

TEST_F(StartupLoadingTest, AHubThatCanNotBeReadIsNamedInANoticeWhoseRetryReadsItAgain) {
    constexpr const char* kMissing = "缺少场景 Selection 的文件";
    // The JSON breaks off, so the file is there but can't be read; the notice is the same as for a
    // missing one.
    WriteContent("scenes/Selection.json", "{\"objects\": [");
    Launch();
    ASSERT_TRUE(StepUntil([&] { return Shows(kMissing); }, 10));
    EXPECT_TRUE(log.Contains("加载场景 [Selection] 失败"));
    // When the variable names a folder, a picture of the notice is saved there; when it is unset
    // the test goes on without one.
    if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/missing-scene.png");
    Tap("Btn_RetryLoad");
    StepSeconds(1);
    EXPECT_TRUE(Shows(kMissing)) << "still missing";
    EXPECT_EQ(Scene::Name(), "Loading");

    WriteContent("scenes/Selection.json", R"({"objects": [{"name": "StandIn"}]})");
    // The retry reads the file from the content again, so the mended scene opens without a new
    // launch.
    Tap("Btn_RetryLoad");
    EXPECT_TRUE(StepUntilScene("Selection"));
}

TEST_F(StartupLoadingTest, ANewAccountWhoseGuideCanNotBeReadGoesToTheHub) {
    OpenScripted(R"({"Error": "new", "Auth": "token"})");
    WriteContent("scenes/GameField_Guide.json", "{\"objects\": [");
    Launch();
    ASSERT_TRUE(WaitForScene("Selection"));
    EXPECT_TRUE(log.Contains("加载场景 [GameField_Guide] 失败"));
}

TEST_F(StartupLoadingTest, EachLoaderSceneOpensItsOwnNextScene) {
    WriteContent("scenes/GameField_Wait.json", R"({"objects": [{"name": "StandIn"}]})");
    WriteContent("scenes/GameField_Battle.json", R"({"objects": [{"name": "StandIn"}]})");
    const std::pair<const char*, const char*> loaders[] = {
        {"Load_Match", "GameField_Wait"}, {"Load_Game", "GameField_Battle"}, {"Load_Selection", "Selection"}};
    for (const auto& [loader, next] : loaders) {
        Launch(loader);
        // Seeing the loader's own scene first shows that the next one was reached through it.
        ASSERT_TRUE(WaitForScene(loader)) << loader;
        EXPECT_TRUE(WaitForScene(next)) << loader;
    }
}

TEST_F(StartupLoadingTest, ALoaderWhoseNextSceneIsMissingSaysSoAndLeadsBackToTheHub) {
    Launch("Load_Match");
    // The loader takes the name of its next scene from the build data, so this has to be set
    // before it reads the name. No file exists for this one.
    Data_Build::Instance().scene_wait = "GameField_Gone";
    ASSERT_TRUE(StepUntil([&] { return Shows("缺少场景 GameField_Gone 的文件"); }, 10));
    EXPECT_TRUE(log.Contains("加载场景 [GameField_Gone] 失败"));
    EXPECT_EQ(Scene::Name(), "Load_Match");
    Tap("Btn_Missing");
    EXPECT_TRUE(StepUntilScene("Selection"));
}

}  // namespace
