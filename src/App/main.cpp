// fogfall: the game in a window.

#include "App/CommandLine.h"
#include "App/Game.h"
#include "Engine/Platform/Window.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app("Fogfall: a top-down last-player-standing shooter.", "fogfall");
    GameOptions options;
    AddGameOptions(app, options);
    if (const auto status = ParseCommandLine(app, argc, argv)) return *status;
    try {
        Game game(std::move(options));
        Window::Open({.title = "Fogfall", .size = game.Options().size, .resizable = true});
        game.Start();
        game.Run();
    } catch (const std::exception& error) {
        std::cerr << "fogfall: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
