// The fogfall program in a real window, by mouse and keys: a new account skips the guide and names itself against
// the local server; a player without a server names itself, sets an option, starts a local game and moves and fights
// in the battle; each quits by closing the window. FOGFALL_SHOTS keeps the pictures of the window on the way.

#include "Engine/Platform/Preferences.h"
#include "window/GameWindow.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr const char* kName = "Walker7";
/// The printed place has changed once less than this share of its ink is where it was: one digit is about a tenth.
constexpr float kMovedInk = 0.9f;
/// From a click to what it opens, or from a key to what it changes, on a slow machine.
constexpr auto kAnswer = 30s;
/// From the start to the first screen: the start-up checks, the tables and the loading steps.
constexpr auto kFirstScreen = 120s;
/// The local waiting room counts down 30 s, then the battle loads and the plane takes off.
constexpr auto kToThePlane = 180s;
/// From the jump to the ground, quickened.
constexpr auto kToTheGround = 60s;

/// The local server on free ports, for the game in the window to sign in to.
class ServerProgram {
public:
    explicit ServerProgram(const std::string& folder)
        : process_({.program = ProgramPath("fogfall-server"),
                    .arguments = {"--web-port", "0", "--battle-port", "0", "--account-port", "0", "--data-dir", folder},
                    .outputFile = folder + "/server.txt"}),
          output_(folder + "/server.txt") {}

    /// The web port once it listens; 0 when it didn't say so in time.
    int AwaitWebPort(std::chrono::seconds timeout) {
        static const std::regex kReady(R"(ready web=(\d+) battle=(\d+))");
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end && process_.Running()) {
            std::ifstream in(output_);
            std::stringstream text;
            text << in.rdbuf();
            std::smatch ports;
            const std::string said = text.str();
            if (std::regex_search(said, ports, kReady)) return std::stoi(ports[1]);
            std::this_thread::sleep_for(100ms);
        }
        return 0;
    }

private:
    ChildProcess process_;
    std::string output_;
};

bool Has(const std::vector<std::string>& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
}

/// At the shapes of a wide phone, a wider one and a tablet.
class GameWindowSizeTest : public GameWindowTest, public ::testing::WithParamInterface<Vector2Int> {
protected:
    GameWindowSizeTest() : GameWindowTest(GetParam()) {}
};

TEST_P(GameWindowSizeTest, ANewAccountSkipsTheGuideByMouseAndNamesItselfByKeys) {
    // The twin's road: the guide's skip button, then the hub's question for a name.
    Launch("GameField_Guide");
    const Sight skip = TwinAwait("跳过教学");
    Tap("跳过教学");
    const Sight nameField = TwinAwait("Name_InputField");
    const PixelRect setName = TwinRect("Btn_SetName");
    Tap("Name_InputField");
    game->Type(kName);
    StepSeconds(1);
    const Sight typedName = TwinSight("Name_InputField");

    TempFolder accounts;
    ServerProgram server(accounts.Path());
    const int webPort = server.AwaitWebPort(60s);
    ASSERT_NE(webPort, 0) << "the local server did not start";
    ASSERT_NO_FATAL_FAILURE(StartGame({"--server", "127.0.0.1:" + std::to_string(webPort)}));

    ASSERT_TRUE(AwaitShown(skip, kFirstScreen)) << "a new account is sent to the guide";
    EXPECT_NE(LogText().find("DB_Login: new"), std::string::npos) << "signed in as a new account";
    Look("guide");
    ClickOn(skip.rect);
    ASSERT_TRUE(Await([&] { return Has(AnalyticsEvents(), "AppStart_InSelection"); }, kAnswer)) << "the hub opens";
    EXPECT_NE(LogText().find("The guide ends"), std::string::npos);
    ASSERT_TRUE(AwaitShown(nameField, kAnswer)) << "the hub asks for a name";
    Look("hub-name");

    ClickOn(nameField.rect);
    ASSERT_TRUE(screen.Type(kName)) << screen.LastError();
    ASSERT_TRUE(AwaitShown(typedName, kAnswer, kSameShare)) << "the typed name shows in the field";
    Look("hub-typed");
    ClickOn(setName);
    ASSERT_TRUE(Await(
        [&] { return LogText().find(std::string("DB_PlayerName_Chance: ok - ") + kName + "\n") != std::string::npos; },
        kAnswer))
        << "the server takes the typed name:\n"
        << LogText();
    Look("hub-named");
    CloseWindowAndExpectACleanEnd();
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameWindowSizeTest,
                         ::testing::Values(Vector2Int{1280, 720}, Vector2Int{1560, 720}, Vector2Int{960, 720}),
                         [](const ::testing::TestParamInfo<Vector2Int>& shape) {
                             return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y);
                         });

TEST_F(GameWindowTest, WithoutAServerAPlayerSetsAnOptionAndFightsInALocalGameByMouseAndKeys) {
    // The twin's road through the hub: the name, the options panel, the start button.
    Launch();
    const Sight nameField = TwinAwait("Name_InputField");
    const PixelRect setName = TwinRect("Btn_SetName");
    Tap("Name_InputField");
    game->Type(kName);
    StepSeconds(1);
    const Sight typedName = TwinSight("Name_InputField");
    Tap("Btn_SetName");
    ASSERT_TRUE(StepUntil([&] { return !FindControl("Name_InputField"); }));
    const Sight optionButton = TwinAwait("Btn_OpenOption");
    const Sight start = TwinSight("开始游戏");
    Tap("Btn_OpenOption");
    // The low quality draws the battle smaller. A slow window falls back to it by itself, while the twin, which is
    // never slow, would not: so both choose it, and draw alike.
    const Sight options = TwinAwait("Quality/Low");
    const std::string optionsBefore = Preferences::GetString("OPTIONINT");
    Tap("Quality/Low");
    const std::string optionsAfter = Preferences::GetString("OPTIONINT");
    ASSERT_NE(optionsAfter, optionsBefore) << "the twin stores the quality";
    const PixelRect closeOptions = TwinRect("Btn_Close");

    // And through the battle: the jump, the quick fall and the landing.
    Launch("GameField_Battle");
    const Sight jump = TwinAwait("Btn_Jump", Sight::Match::ink);
    Tap("Btn_Jump");
    const Sight fallQuickly = TwinAwait("Btn_JumpQuick", Sight::Match::ink);
    Tap("Btn_JumpQuick");
    const Sight weapon = TwinAwait("Weapons/Slot0", Sight::Match::ink);
    const PixelRect position = TwinRect("MyPos/Text");

    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(AwaitShown(nameField, kFirstScreen)) << "a new player is asked for a name";
    ClickOn(nameField.rect);
    ASSERT_TRUE(screen.Type(kName)) << screen.LastError();
    ASSERT_TRUE(AwaitShown(typedName, kAnswer, kSameShare)) << "the typed name shows in the field";
    ClickOn(setName);
    ASSERT_TRUE(Await([&] { return Preference("PLAYER_NAME") == kName; }, kAnswer)) << "the name is stored";

    ASSERT_TRUE(AwaitShown(optionButton, kAnswer)) << "the hub shows once the name panel has gone";
    ClickOn(optionButton.rect);
    ASSERT_TRUE(AwaitShown(options, kAnswer)) << "the options panel opens";
    Look("options");
    ClickOn(options.rect);
    ASSERT_TRUE(Await([&] { return Preference("OPTIONINT") == optionsAfter; }, kAnswer))
        << "the quality is stored as the twin stored it";
    ClickOn(closeOptions);
    ASSERT_TRUE(AwaitShown(start, kAnswer)) << "the panel closes and the hub is bright again";
    Look("hub");

    ClickOn(start.rect);
    ASSERT_TRUE(Await([&] { return Has(AnalyticsEvents(), "InGame_GameStart"); }, kToThePlane)) << "the battle starts";
    ASSERT_TRUE(AwaitShown(jump, kToThePlane)) << "the player may jump from the plane";
    Look("plane");
    ClickOn(jump.rect);
    ASSERT_TRUE(AwaitShown(fallQuickly, kAnswer)) << "the player jumped";
    Look("falling");
    ClickOn(fallQuickly.rect);
    ASSERT_TRUE(AwaitShown(weapon, kToTheGround)) << "the player landed";
    Look("landed");

    // Walking changes the place that the map prints under its marker.
    const Picture standing = Look();
    ASSERT_TRUE(screen.Key("d", true) && screen.Key("w", true)) << screen.LastError();
    const bool walked = Await([&] { return Look().InkLikeness(standing, position) < kMovedInk; }, kAnswer);
    ASSERT_TRUE(screen.Key("d", false) && screen.Key("w", false)) << screen.LastError();
    EXPECT_TRUE(walked) << "the keys move the fighter";
    Look("walked");

    // A stroke of the knife, aimed to the right of the fighter, dims its slot while it recovers.
    ASSERT_TRUE(Shows(weapon)) << "the knife is ready";
    ASSERT_TRUE(screen.MoveMouse(window, size.x / 2 + size.x / 8, size.y / 2)) << screen.LastError();
    ASSERT_TRUE(screen.Button(1, true) && screen.Button(1, false)) << screen.LastError();
    EXPECT_TRUE(Await([&] { return !Shows(weapon); }, kAnswer)) << "the mouse fires the weapon";
    Look("struck");

    CloseWindowAndExpectACleanEnd();
    EXPECT_EQ(Preference("PLAYER_NAME"), kName) << "kept after the end";
    const std::vector<std::string> events = AnalyticsEvents();
    for (const char* event :
         {"AppStart_Init", "AppStart_InSelection", "Selection_ClickGameStart", "InGame_GameStart"}) {
        EXPECT_TRUE(Has(events, event)) << event;
    }
}

}  // namespace
