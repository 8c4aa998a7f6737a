// The fogfall program in a real window, driven by the mouse and the keys as a player goes through it, and quit by
// closing the window. FOGFALL_SHOTS keeps the pictures of the window on the way.

#include "Data/Options/Data_Option.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Preferences.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "window/GameWindow.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace std::chrono_literals;

constexpr const char* kName = "Walker7";
/// From a click to what it opens, or from a key to what it changes, on a slow machine.
constexpr auto kAnswer = 30s;
/// From the start to the first screen: the start-up checks, the tables and the loading steps.
constexpr auto kFirstScreen = 120s;
/// The local waiting room counts down 30 s, then the battle loads and the plane takes off.
constexpr auto kToThePlane = 180s;
/// From the jump to the ground, quickened.
constexpr auto kToTheGround = 60s;
/// A region counts as changed when its brightness moved by this much, 0 to 255.
constexpr float kChanged = 2;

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

TEST_F(GameWindowTest, ANewAccountSkipsTheGuideByMouseAndNamesItselfByKeys) {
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
    ASSERT_TRUE(
        Await([&] { return LogText().find(std::string("DB_PlayerName_Chance: ok - ") + kName) != std::string::npos; },
              kAnswer))
        << "the server takes the typed name:\n"
        << LogText();
    Look("hub-named");
    CloseWindowAndExpectACleanEnd();
}

}  // namespace
