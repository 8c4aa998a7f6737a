// fogfall: the game in a window.

#include "App/CommandLine.h"
#include "App/Game.h"
#include "Engine/Platform/Window.h"
#include "Engine/Widgets/Font.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

constexpr const char* kNoFontTitle = "Fogfall: no font";
constexpr const char* kNoFont =
    "No installed font has both Chinese and Latin letters, so the game can show no text.\n\n"
    "Install one and start the game again; on Debian:\n    sudo apt install fonts-wqy-microhei\n\n"
    "Until then the game plays on without any text.";

/// Without a font no screen of the game can say anything, so the window system's own box says what to install.
void WarnWithoutFont() {
    if (Font::IsAvailable()) return;
    std::cerr << "fogfall: " << kNoFont << "\n";
    Window::ShowMessageBox(kNoFontTitle, kNoFont);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Fogfall: a top-down last-player-standing shooter.", "fogfall");
    GameOptions options;
    AddGameOptions(app, options);
    if (const auto status = ParseCommandLine(app, argc, argv)) return *status;
    try {
        Game game(std::move(options));
        Window::Open({.title = "Fogfall", .size = game.Options().size, .resizable = true});
        WarnWithoutFont();
        game.Start();
        game.Run();
    } catch (const std::exception& error) {
        std::cerr << "fogfall: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
