/*
 * Follows a name from the input field through Btn_SetName to Data_Player, or to the error line
 * when it is refused, first without a server and then signed in to a real one. Without a server
 * the outcome is there right after the tap. With one it comes frames later, so those tests wait
 * until the panel shows it. The signed-in tests launch first and sign in second, because the login
 * callback is tied to the panel in the scene.
 */
#include "Data/Player/Data_Player.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/InputField.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/Panels/PanelsFixture.h"
#include "support/TempFolder.h"

using namespace TAVO_Data;

namespace {

class PanelPlayerNameTest : public PanelsFixture {
protected:
    Panel_PlayerName& Panel() const { return Find<Panel_PlayerName>(); }
    InputField& Field() const { return PartOf<Panel_PlayerName>("Show/Back/Name_InputField").Get<InputField>(); }
    bool ErrorShown() const { return Visible<Panel_PlayerName>("Show/Back/Error"); }
    /// A point of the dimmed background beside the card.
    void TapBeside() { Tap(Vector2{40, 680}); }
};

TEST_F(PanelPlayerNameTest, AnEmptyNameIsRefusedWithALineThatHidesTwoSecondsAfterItsLastShowing) {
    LaunchPanels();
    Panel().PanelShow(true);
    Step();
    EXPECT_FALSE(ErrorShown());
    Tap("Btn_SetName");
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(TextOf(PartOf<Panel_PlayerName>("Show/Back/Error/Text")), "昵称不能为空");
    EXPECT_TRUE(Panel().IsOpen());

    // Blanks alone are no name either; this showing starts the two seconds again.
    StepSeconds(1.5f);
    Field().SetText("   ");
    Tap("Btn_SetName");
    // The first showing would have ended at 2 s. The second began at 1.5 s, so at 3 s the line is
    // still up, and at 3.6 s, 2.1 s after the second, it is gone.
    StepSeconds(1.5f);
    EXPECT_TRUE(ErrorShown());
    StepSeconds(0.6f);
    EXPECT_FALSE(ErrorShown());
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Data_Player::Instance().playerName, "");
    EXPECT_FALSE(Preferences::HasKey("PLAYER_NAME"));
}

TEST_F(PanelPlayerNameTest, AChineseNameTypedThroughTheInputMethodIsStoredAndClosesThePanel) {
    LaunchPanels();
    std::vector<std::string> told;
    // Keeping a list instead of the last name shows that the change was announced exactly once.
    Data_Player::Instance().PlayerName_OnChance.Add(
        Callback<std::string>::Unowned([&](std::string name) { told.push_back(std::move(name)); }));
    Panel().PanelShow(false);
    Step();
    // The tap gives the field the focus, so that the typed text lands in it.
    Tap("Name_InputField");
    game->Type("雾落玩家");
    Step();
    EXPECT_EQ(Field().GetText(), "雾落玩家");
    Tap("Btn_SetName");
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(Data_Player::Instance().playerName, "雾落玩家");
    EXPECT_EQ(told, std::vector<std::string>{"雾落玩家"});
    EXPECT_EQ(Field().GetText(), "");  // cleared for the next opening

    LaunchPanels();
    EXPECT_EQ(Data_Player::Instance().playerName, "雾落玩家");
}

TEST_F(PanelPlayerNameTest, OnlyAPanelThatMayCloseLeavesByTheBackgroundOrTheCloseButton) {
    LaunchPanels();
    // The argument says whether the player may leave without a name. With false there is no close
    // button to find and a tap on the background does nothing.
    Panel().PanelShow(false);
    Step(12);
    EXPECT_FALSE(FindControl("Btn_Close"));
    TapBeside();
    EXPECT_TRUE(Panel().IsOpen());

    Panel().PanelShow(true);
    Step(12);
    TapBeside();
    EXPECT_FALSE(Panel().IsOpen());
    Panel().PanelShow(true);
    Step(12);
    Tap("Btn_Close");
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_EQ(Data_Player::Instance().playerName, "");
}

/// Signed in to the real local server, whose answers arrive frames later.
class PanelPlayerNameSignedInTest : public PanelPlayerNameTest {
protected:
    // The folder is declared before the server, so its path exists when the server's options are
    // built and it outlives the server. Port 0 asks for a free port, whose number is known after
    // Start; the game's options are therefore filled in last, yet before a test launches the game.
    PanelPlayerNameSignedInTest() : server({.bind = "127.0.0.1", .port = 0, .dataFolder = serverData.Path()}) {
        server.Start();
        options.game.serverHost = "127.0.0.1";
        options.game.serverPort = server.Port();
    }
    void SignIn() {
        std::string status;
        // Login returns before its answer, so frames run until the callback has filled the status,
        // which is also printed if the sign-in failed.
        Web::Instance().Login("player-one", {&Panel(), [&](std::string answer, std::string) { status = answer; }});
        ASSERT_TRUE(WaitUntil([&] { return !status.empty(); }, 10));
        ASSERT_TRUE(WebClient::IsAuth()) << status;
    }

    TempFolder serverData;
    WebApi server;
};

TEST_F(PanelPlayerNameSignedInTest, ANameThatTheServerRefusesKeepsThePanelOpenWithALineThatSaysSo) {
    LaunchPanels();
    SignIn();
    Panel().PanelShow(false);
    Step();
    Field().SetText("雾\a落");  // a control letter: the server can't show it
    Tap("Btn_SetName");
    ASSERT_TRUE(WaitUntil([&] { return ErrorShown(); }, 10));
    EXPECT_EQ(TextOf(PartOf<Panel_PlayerName>("Show/Back/Error/Text")), "这个昵称不能用，换一个吧");
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Data_Player::Instance().playerName, "");

    // A refusal must leave the panel usable: in the same opening a good name goes through and
    // closes it.
    Field().SetText("雾落");
    Tap("Btn_SetName");
    ASSERT_TRUE(WaitUntil([&] { return !Panel().IsOpen(); }, 10));
    EXPECT_EQ(Data_Player::Instance().playerName, "雾落");
}

TEST_F(PanelPlayerNameSignedInTest, ANameThatCantReachTheServerAsksToTryAgain) {
    LaunchPanels();
    SignIn();
    Panel().PanelShow(false);
    Step();
    // Stopping the server after the sign-in leaves the player signed in, so the name is still sent
    // and it is the connection that fails.
    server.Stop();
    Field().SetText("雾落");
    Tap("Btn_SetName");
    ASSERT_TRUE(WaitUntil([&] { return ErrorShown(); }, 20));
    EXPECT_EQ(TextOf(PartOf<Panel_PlayerName>("Show/Back/Error/Text")), "网络异常，请重试");
    EXPECT_TRUE(Panel().IsOpen());
    EXPECT_EQ(Data_Player::Instance().playerName, "");
}

}  // namespace
