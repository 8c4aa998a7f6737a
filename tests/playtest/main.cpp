// playtest: the real game without a window, driven by one command a line on standard input.

#include "App/CommandLine.h"
#include "playtest/Playtest.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app(
        "The real game without a window, at 60 steps a second of game time, driven by commands on "
        "standard input, one a line, each answered with one line of JSON.",
        "playtest");
    Playtest::Options options;
    // Set before parsing, because afterwards it would overwrite a seed given on the command line.
    options.game.seed = 1;
    AddGameOptions(app, options.game);
    app.add_flag("--render", options.render, "Draw every frame off screen; otherwise only a shot draws");
    app.add_flag("--realtime", options.realtime,
                 "Pace the steps by the wall clock and run on between commands, for network play");
    // A status here ends the run before any game is built.
    if (const auto status = ParseCommandLine(app, argc, argv)) return *status;

    // Covers building the game as well as serving it.
    try {
        Playtest playtest(std::move(options));
        playtest.Serve(STDIN_FILENO, std::cout);
    } catch (const std::exception& error) {
        // Goes to standard error, which keeps standard output to the answers that a driving
        // program reads.
        std::cerr << "playtest: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
