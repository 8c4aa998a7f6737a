// fogfall on a machine without a font that has Chinese and Latin letters: at its start a box of the window system,
// drawn with the display's own fonts, says what to install, and once the player has dismissed it the game plays on.

#include "support/TempFolder.h"
#include "window/ChildProcess.h"
#include "window/GameWindow.h"
#include "window/XScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* kBoxTitle = "\"Fogfall: no font\"";
constexpr auto kShows = 60s;
constexpr auto kLook = 200ms;

std::string Text(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Within(std::chrono::seconds timeout, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(kLook);
    }
    return done();
}

TEST(NoFontWindowTest, ABoxSaysWhatToInstallAndTheGamePlaysOnOnceItIsDismissed) {
    XScreen screen(1600, 900);
    TempFolder fonts, data;
    // Fontconfig with no font folders at all.
    fonts.Write("fonts.conf",
                "<?xml version=\"1.0\"?><fontconfig><cachedir>" + fonts.Path() + "</cachedir></fontconfig>");
    std::vector<std::string> environment = screen.Environment();
    environment.insert(environment.end(), {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                           "FONTCONFIG_FILE=" + fonts.Path() + "/fonts.conf"});
    const std::string output = data.Path() + "/output.txt";
    ChildProcess game({.program = ProgramPath("fogfall"),
                       .arguments = {"--keyboard", "--data-dir", data.Path()},
                       .environment = environment,
                       .outputFile = output});
    // The box's id, or 0 while there is none. Its title is UTF-8, which xwininfo lists and xdotool's search misses.
    const auto box = [&]() -> unsigned long {
        const Finished tree = RunProgram("xwininfo", {"-root", "-children"}, environment, 10s);
        std::istringstream lines(tree.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.find(kBoxTitle) != std::string::npos) return std::stoul(line, nullptr, 16);
        }
        return 0;
    };
    ASSERT_TRUE(Within(kShows, [&] { return box() != 0; })) << Text(output);
    EXPECT_NE(Text(output).find("sudo apt install fonts-wqy-microhei"), std::string::npos) << "and on standard error";

    ASSERT_TRUE(screen.Focus(box())) << screen.LastError();
    ASSERT_TRUE(screen.Key("Return", true)) << screen.LastError();
    ASSERT_TRUE(screen.Key("Return", false)) << screen.LastError();
    ASSERT_TRUE(Within(kShows, [&] { return box() == 0; })) << "the box stays";
    const std::optional<XScreen::WindowId> window = screen.WindowOf(game.Pid(), 10s);
    ASSERT_TRUE(window) << "the game went with the box: " << Text(output);
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(game.Running());
    screen.Close(*window);
    EXPECT_EQ(game.Wait(30s), 0) << Text(output);
}

}  // namespace
