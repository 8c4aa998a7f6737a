#pragma once

#include "App/GameOptions.h"

#include <optional>

namespace CLI {
class App;
}

/// Adds the options that stand in for the build settings, with their checks, to a program's command line.
void AddGameOptions(CLI::App& app, GameOptions& options);

/// Parses the command line. Answers --help and --version, and a bad option with one line on standard error; then
/// gives the status to exit with. Empty when the program is to go on.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);
