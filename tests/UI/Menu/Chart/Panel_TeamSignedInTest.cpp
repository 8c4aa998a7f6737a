#include "Data/Player/Data_Player.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Menu/Chart/ChartFixture.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "support/TempFolder.h"

using TAVO_Data::Data_Player;

namespace {

/// The team editor of a signed-in player, whose team is the real local server's: a change answers frames later.
class Panel_TeamSignedInTest : public ChartFixture {
protected:
    Panel_TeamSignedInTest() : server({.bind = "127.0.0.1", .port = 0, .dataFolder = serverData.Path()}) {
        server.Start();
        options.game.serverHost = "127.0.0.1";
        options.game.serverPort = server.Port();
    }

    /// A new account with its starters, and two more characters.
    void SignIn() {
        std::string status;
        Web::Instance().Login("player-one", {&Team(), [&](std::string answer, std::string) { status = answer; }});
        ASSERT_TRUE(WaitUntil([&] { return !status.empty(); }, 10));
        ASSERT_TRUE(WebClient::IsAuth()) << status;
        int answers = 0;
        Data_Player& player = Data_Player::Instance();
        player.Net_NewPlayer({&Team(), [&](bool ok) { answers += ok ? 1 : 100; }});
        ASSERT_TRUE(WaitUntil([&] { return answers > 0; }, 10));
        player.Net_Char_AddById(1, {&Team(), [&](bool ok) { answers += ok ? 1 : 100; }});
        player.Net_Char_AddById(2, {&Team(), [&](bool ok) { answers += ok ? 1 : 100; }});
        ASSERT_TRUE(WaitUntil([&] { return answers > 2; }, 10));
        ASSERT_EQ(answers, 3);
    }
    Object& Icon(int charId) const { return Team().IconOf(charId)->Owner(); }
    Object& Slot(int index) const { return TeamAt("Back/Team/List/Char" + std::to_string(index)); }

    TempFolder serverData;
    WebApi server;
};

TEST_F(Panel_TeamSignedInTest, ADroppedCharacterWaitsInTheAirForTheServerAndTakesNoSecondDropMeanwhile) {
    LaunchChart();
    SignIn();
    Team().PanelShow();
    Settle();
    const Vector2 slot1 = WindowCentre(Slot(1));
    const Vector2 slot2 = WindowCentre(Slot(2));
    Drag(WindowCentre(Icon(1)), slot1, 40);
    // Until the server answers, the character stays where the finger let it go.
    EXPECT_EQ(Team().TouchStep(), 1);
    EXPECT_EQ(Icon(1).Parent()->Name(), "UpBack");
    // A second press and drop meanwhile, quick enough to come before the answer, is not taken.
    const Vector2 icon2 = WindowCentre(Icon(2));
    game->Finger(0, Playtest::Touch::down, icon2);
    Step();
    game->Finger(0, Playtest::Touch::move, icon2 + Vector2(30, 0));
    Step();
    game->Finger(0, Playtest::Touch::move, slot2);
    Step();
    game->Finger(0, Playtest::Touch::up, slot2);
    Step();
    // On a slow build the local server can answer within those four frames; then there was no "meanwhile". The
    // step alone can't tell: a second drop taken after the answer lifts its icon and waits for its own answer.
    if (Team().TouchStep() != 1 || Data_Player::Instance().Char_GetUse()[1] == 1) {
        GTEST_SKIP() << "the server answered before the second drop";
    }

    ASSERT_TRUE(WaitUntil([] { return Data_Player::Instance().Char_GetUse()[1] == 1; }, 10));
    Step(2);
    EXPECT_EQ(Team().TouchStep(), 0);
    EXPECT_EQ(Icon(1).Parent().Get(), &Slot(1).At("Show"));
    WaitUntil([] { return false; }, 0.3f);  // a second change would have come by now
    EXPECT_EQ(Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 1, 20}));
    EXPECT_EQ(Icon(2).Parent()->Name(), "CharList");
    EXPECT_EQ(Icon(10).Parent()->Name(), "CharList");
}

}  // namespace
