#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>
#include <optional>
#include <string>

/// What the command line says about one run. These stand in for the build settings.
struct GameOptions {
    /// The web API's host; empty for a game with no server.
    std::string serverHost;
    int serverPort = 9980;
    std::optional<int> battlePort;
    bool keyboard = false;
    Vector2Int size{1280, 720};
    std::string scene = "Check";
    std::optional<uint64_t> seed;
    /// Empty for the user's data folder.
    std::string dataFolder;
};
