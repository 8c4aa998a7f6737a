/*
 * Follows a press on the start button to its possible ends: the match is found, the tries run out,
 * or there is no server and the match loads at once. On the way the panel's state goes from
 * conning to conned and toMatch, or to wait when the connection fails, and the text, box and retry
 * button are checked against it. ConnectionCtrl holds the number of tries. The order matters:
 * ports go into the options before the launch, the sign-in needs the launched scene, and the press
 * comes after both.
 */
#include "Engine/Core/Time.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Net/Battle/ConnectionCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Server/LocalServer.h"
#include "UI/Menu/Panels/Panel_StartGame.h"
#include "UI/Menu/Panels/PanelsFixture.h"

#include <fstream>
#include <iterator>

namespace {

using State = Panel_StartGame::StartState;

// Zero asks for any free port, so the tests do not collide with a server that is already running.
// The real numbers come from Ports() after the start.
ServerOptions FreePorts() {
    ServerOptions options;
    options.webPort = options.battlePort = options.accountPort = 0;
    return options;
}

/// The start panel against the real local server, signed in as the loading screen leaves the player.
class PanelStartGameTest : public PanelsFixture {
protected:
    PanelStartGameTest() : server(FreePorts()) {
        server.Start();
        options.game.serverHost = "127.0.0.1";
        options.game.serverPort = server.Ports().web;
        options.game.battlePort = server.Ports().battle;
    }
    void SignIn() {
        std::string status;
        Web::Instance().Login("player-one", {&Panel(), [&](std::string answer, std::string) { status = answer; }});
        ASSERT_TRUE(WaitUntil([&] { return !status.empty(); }, 10));
        ASSERT_TRUE(WebClient::IsAuth()) << status;
    }
    Panel_StartGame& Panel() const { return Find<Panel_StartGame>(); }
    ConnectionCtrl& Front() const { return Find<ConnectionCtrl>(); }
    std::string Line() const { return TextOf(PartOf<Panel_StartGame>("Show/Back/Text")); }
    bool RetryShown() const { return Visible<Panel_StartGame>("Show/Back/Btn_StartTwo"); }
    Vector2 BoxSize() const { return PartOf<Panel_StartGame>("Show/Back").Get<WidgetRect>().Size(); }
    Vector2 LinePlace() const { return PartOf<Panel_StartGame>("Show/Back/Text").Get<WidgetRect>().anchoredPosition; }

    LocalServer server;
};

TEST_F(PanelStartGameTest,
       ItConnectsAndAsksForTheMatchASecondAfterTheServersCheckEvenWhenClosedAndTheAnswerLeavesTheMenu) {
    LaunchPanels();
    SignIn();
    Panel().Btn_StartGame();
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Panel().state, State::conning);
    EXPECT_EQ(Line(), "正在连接服务器...");
    EXPECT_FALSE(RetryShown());
    EXPECT_EQ(BoxSize(), Vector2(800, 300));

    // A second press while connecting changes nothing.
    Panel().Btn_StartGame();
    EXPECT_EQ(Panel().state, State::conning);
    ASSERT_TRUE(WaitUntil([&] { return Panel().state == State::conned; }, 15));
    // Read as soon as the state turns to conned, as the start of the second that is measured
    // below.
    const double checked = Time::Now();
    EXPECT_EQ(Front().connState, 1);
    // Closing the panel within that second must not stop the request for the match.
    Panel().Btn_PanelClose();

    ASSERT_TRUE(WaitUntil([&] { return Panel().state == State::toMatch; }, 5));
    // The state is seen between frames, so at 60 frames a second one frame early and two late are
    // allowed: about 0.983 to 1.033 s.
    EXPECT_GE(Time::Now() - checked, 1.0 - 1.0 / 60);
    EXPECT_LE(Time::Now() - checked, 1.0 + 2.0 / 60);
    EXPECT_EQ(Line(), "正在进入战场...");
    EXPECT_TRUE(log.Contains("StartToMatch:2"));

    // The server's match answer takes the player to the waiting room through its loader.
    EXPECT_TRUE(WaitUntil([&] { return Scene::Name() == "Load_Match" || Scene::Name() == "GameField_Wait"; }, 15));
}

TEST_F(PanelStartGameTest, WhenTheTriesRunOutTheRetryShowsAndStartsAFreshSeries) {
    {
        // A battle port where nothing listens any more.
        LocalServer gone(FreePorts());
        // Starting this server gives a real port, and leaving the block destroys it, so nothing
        // answers there. The fixture's own server keeps running, so the sign-in works and only the
        // battle connection fails.
        gone.Start();
        options.game.battlePort = gone.Ports().battle;
    }
    LaunchPanels();
    SignIn();
    // Set after the launch, because the object belongs to the scene, and before the press that
    // starts the tries.
    Front().tryTimes = 1;  // a first try and one more, 4 s apart
    Panel().Btn_StartGame();
    ASSERT_TRUE(WaitUntil([&] { return Panel().state == State::wait; }, 30));
    EXPECT_EQ(Line(), "无法连接服务器");
    EXPECT_TRUE(RetryShown());
    EXPECT_FALSE(Visible<Panel_StartGame>("Show/Back/Text/Spinner"));
    // The failed look makes room for the retry button: the box grows from 300 to 400 and the line
    // moves by 80. The retry must undo both.
    EXPECT_EQ(BoxSize(), Vector2(800, 400));
    EXPECT_EQ(LinePlace(), Vector2(0, 80));
    Step(12);
    Picture("panel-start-failed");

    // The retry is a thumb's tap: the tries start again from the first, so it does not fail at once.
    const int triedBefore = log.Count("Try Again");
    Tap("Btn_StartTwo");
    EXPECT_EQ(Panel().state, State::conning);
    EXPECT_EQ(Front().cuTimes, 0);
    EXPECT_FALSE(RetryShown());
    EXPECT_EQ(BoxSize(), Vector2(800, 300));
    EXPECT_EQ(LinePlace(), Vector2(0, 0));
    EXPECT_EQ(Line(), "正在连接服务器...");
    // Half a second at 60 frames a second, well within the 4 s between two tries, so the panel
    // must still be connecting.
    Step(30);
    Picture("panel-start-connecting");
    EXPECT_EQ(Panel().state, State::conning);
    ASSERT_TRUE(WaitUntil([&] { return Panel().state == State::wait; }, 30));
    // One more "Try Again" shows that the second series made its own further try and did not give
    // up at the first failure.
    EXPECT_EQ(log.Count("Try Again"), triedBefore + 1);
    EXPECT_TRUE(RetryShown());
}

// No server is started and no host is filled in, so the game runs with the fixture's own options.
class PanelStartLocalTest : public PanelsFixture {};

TEST_F(PanelStartLocalTest, AGameWithoutAServerLoadsTheMatchAtOnceAndNeverOpensThePanel) {
    LaunchPanels();
    Find<Panel_StartGame>().Btn_StartGame();
    EXPECT_FALSE(Find<Panel_StartGame>().IsOpen());
    EXPECT_TRUE(StepUntilScene("Load_Match", 0.1f));
    std::ifstream events(dataFolder.Path() + "/analytics.jsonl");
    // A file that could not be opened gives an empty string, so a missing log fails at the search
    // below.
    const std::string sent((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_NE(sent.find("Selection_ClickGameStart"), std::string::npos);
}

}  // namespace
