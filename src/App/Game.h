#pragma once

#include "App/GameOptions.h"
#include "Engine/Core/Runtime.h"

#include <string>
#include <vector>

/// One run of Fogfall: a runtime that knows the game's components, set up by the options.
class Game {
public:
    /// `contentRoots` are searched before the game's own.
    explicit Game(GameOptions options, std::vector<std::string> contentRoots = {});

    /// Opens the first scene. Throws when that can't be done.
    void Start();
    void Step(float seconds) { runtime_.Step(seconds); }

private:
    void ApplyOptions();

    GameOptions options_;
    Runtime runtime_;
};
