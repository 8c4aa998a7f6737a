// The egg draw from the hub's egg button: what it costs, what it gives and what happens when a step fails. Offline
// every step answers at once; signed in, the real local server answers frames later.

#include "Data/Player/Data_Player.h"
#include "Engine/Widgets/Button.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "UI/Menu/HubFixture.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Menu/UI_Selection.h"
#include "support/TempFolder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

using namespace TAVO_Data;

namespace {

constexpr int kEggTask = 8;  // open three eggs
constexpr const char* kOwnedEgg = R"({"Box_Char": [{"charId": 0, "charStar": 40, "charHome": 0}]})";
constexpr const char* kNewEgg = R"({"Box_Char": [{"charId": 1, "charStar": 40, "charHome": 0}]})";

class EggDrawTest : public HubFixture {
protected:
    void TapEgg() { Tap("Btn_OpenBox"); }
    int EggTasks() const { return Player().Task_GetById(kEggTask).num; }
    Button& EggButton() const { return MainAt("List_BtnLeft/Btn_OpenBox").Get<Button>(); }
};

TEST_F(EggDrawTest, AnOwnedCharacterCostsHalfAndANewOneIsAdded) {
    LaunchHub();
    Coin().Local_Coin_Set(2000);
    UseBox(kOwnedEgg);
    TapEgg();
    EXPECT_EQ(Coin().coin, 1500);
    EXPECT_EQ(EggTasks(), 1);
    EXPECT_EQ(Hub().panelOpenBox->CharId, 0);
    EXPECT_FALSE(Hub().panelOpenBox->IsNew);
    TapThroughTheEgg();

    UseBox(kNewEgg);
    ASSERT_FALSE(Player().Char_CheckHave(1));
    TapEgg();
    EXPECT_EQ(Coin().coin, 500);
    EXPECT_TRUE(Player().Char_CheckHave(1));
    EXPECT_EQ(EggTasks(), 2);
    EXPECT_EQ(Hub().panelOpenBox->CharId, 1);
    EXPECT_TRUE(Hub().panelOpenBox->IsNew);
    EXPECT_FALSE(Main().IsDrawing());
    EXPECT_FALSE(EggButton().IsInteractable());  // 500 left
}

TEST_F(EggDrawTest, AnEmptyDrawCostsNothing) {
    LaunchHub();
    Coin().Local_Coin_Set(1000);
    for (const char* table : {R"({"Box_Char": []})", "not a table"}) {
        SCOPED_TRACE(table);
        Player().Box().isInit = false;
        UseBox(table);
        Main().Btn_OpenBox();
        EXPECT_EQ(Coin().coin, 1000);
        EXPECT_EQ(EggTasks(), 0);
        EXPECT_FALSE(Main().IsDrawing());
        EXPECT_TRUE(EggButton().IsInteractable());
        Step();
        EXPECT_TRUE(Shows("游戏文件不完整")) << "the player learns why nothing happened";
    }
}

/// Runs `play` in a forked child that is expected to kill itself, and tells whether it did.
bool KilledInside(const std::function<void()>& play) {
    const pid_t child = fork();
    if (child == 0) {
        play();
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(EggDrawTest, AGameKilledHalfwayThroughAnEggKeepsThePriceAndWhatItBought) {
    struct Case {
        const char* what;
        const char* box;
        int charId;
        int paidCoins;      // what is left once the egg has been paid for and given
        bool killAtRefund;  // else the kill falls when the egg's task completes, after the payment and the character
    };
    const Case cases[] = {
        {"a new character", kNewEgg, 1, 1000, false},
        {"an owned character", kOwnedEgg, 0, 1500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (game) {  // the child starts from a fresh folder and none of this process's game
            EndRuntime();
            game.reset();
        }
        for (const auto& file : std::filesystem::directory_iterator(dataFolder.Path())) {
            std::filesystem::remove_all(file.path());
        }
        const bool killed = KilledInside([&] {
            LaunchHub();
            Coin().Local_Coin_Set(2000);
            Player().Task_AddByType(TaskType::openBox, 2, 0);  // the egg completes the three-egg task
            UseBox(c.box);
            if (c.killAtRefund) {
                auto changes = std::make_shared<int>(0);
                Coin().OnCoinChance.Add(Callback<int>::Unowned([changes](int) {
                    if (++*changes == 2) raise(SIGKILL);
                }));
            } else {
                Player().Task_OnChance.Add(Callback<>::Unowned([] { raise(SIGKILL); }));
            }
            TapEgg();
        });
        ASSERT_TRUE(killed);

        LaunchHub();
        const bool bought = Coin().coin == c.paidCoins;
        EXPECT_TRUE(bought || Coin().coin == 2000) << Coin().coin << " coins";
        EXPECT_EQ(Player().Char_CheckHave(c.charId), bought || c.charId == 0);
        EXPECT_EQ(EggTasks(), bought ? 3 : 2);
    }
}

/// Signed in to the real local server: the payment and the new character go through it.
class SignedInEggDrawTest : public EggDrawTest {
protected:
    SignedInEggDrawTest() : server({.bind = "127.0.0.1", .port = 0, .dataFolder = serverData.Path()}) {
        server.Start();
        options.game.serverHost = "127.0.0.1";
        options.game.serverPort = server.Port();
    }

    void SignIn() {
        std::string status;
        Web::Instance().Login("egg-player", {&Main(), [&](std::string answer, std::string) { status = answer; }});
        ASSERT_TRUE(WaitUntil([&] { return !status.empty(); }, 10));
        ASSERT_TRUE(WebClient::IsAuth()) << status;
        bool answered = false;
        Coin().Net_Coin_Add(2000, {&Main(), [&](bool) { answered = true; }});
        ASSERT_TRUE(WaitUntil([&] { return answered; }, 10));
        ASSERT_EQ(Coin().coin, 2000);
    }
    /// Waits out the answers that a second payment would bring.
    void Settle() {
        WaitUntil([] { return false; }, 0.5f);
    }

    TempFolder serverData;
    WebApi server;
};

TEST_F(SignedInEggDrawTest, ADoubleTapPaysOnce) {
    LaunchHub();
    SignIn();
    UseBox(kOwnedEgg);
    TapEgg();
    EXPECT_TRUE(Main().IsDrawing());
    EXPECT_FALSE(EggButton().IsInteractable());  // dead until the server has answered
    TapEgg();
    Main().Btn_OpenBox();
    ASSERT_TRUE(WaitUntil([&] { return !Main().IsDrawing(); }, 10));
    Settle();
    EXPECT_EQ(Coin().coin, 1500);
    EXPECT_EQ(EggTasks(), 1);
    EXPECT_TRUE(EggButton().IsInteractable());
}

TEST_F(SignedInEggDrawTest, ANewCharacterIsAddedBeforeItShows) {
    LaunchHub();
    SignIn();
    UseBox(kNewEgg);
    TapEgg();
    EXPECT_FALSE(Player().Char_CheckHave(1));
    EXPECT_EQ(EggTasks(), 0);  // nothing shows until the server has added it
    EXPECT_FALSE(Hub().panelOpenBox->IsOpen());
    ASSERT_TRUE(WaitUntil([&] { return !Main().IsDrawing(); }, 10));
    EXPECT_TRUE(Hub().panelOpenBox->IsOpen());
    EXPECT_TRUE(Hub().panelOpenBox->IsNew);
    EXPECT_TRUE(Player().Char_CheckHave(1));
    EXPECT_EQ(Coin().coin, 1000);
    EXPECT_EQ(EggTasks(), 1);
}

TEST_F(SignedInEggDrawTest, AFailedAddGivesThePriceBack) {
    LaunchHub();
    SignIn();
    // The server refuses a character id below 0.
    UseBox(R"({"Box_Char": [{"charId": -5, "charStar": 40, "charHome": 0}]})");
    TapEgg();
    ASSERT_TRUE(WaitUntil([&] { return !Main().IsDrawing(); }, 10));
    Settle();
    EXPECT_EQ(Coin().coin, 2000);
    EXPECT_FALSE(Player().Char_CheckHave(-5));
    EXPECT_EQ(EggTasks(), 0);
    EXPECT_FALSE(Hub().panelOpenBox->IsOpen());
    EXPECT_TRUE(EggButton().IsInteractable());
}

}  // namespace
