#pragma once

#include "App/GameOptions.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Runtime.h"

#include <string>
#include <vector>

/// One run of Fogfall: a runtime that knows the game's components, set up by the options.
class Game {
public:
    /// A frame is never longer than this: after a stall, the game goes on rather than leaping ahead.
    static constexpr float kLongestFrame = 0.1f;

    /// `contentRoots` are searched before the game's own.
    explicit Game(GameOptions options, std::vector<std::string> contentRoots = {});

    /// Opens the first scene; a scene other than the start-up's opens once the tables have loaded, a few frames
    /// later. Throws when there is no such scene.
    void Start();
    void Step(float seconds) { runtime_.Step(seconds); }
    /// Runs frames paced by the wall clock, showing each, until the player quits.
    void Run();
    /// Whether the player asked to quit, as by closing the window.
    bool QuitRequested() const;
    /// Tells the game's components that the application ends; once.
    void Quit();

    const GameOptions& Options() const { return options_; }

private:
    void ApplyOptions();

    GameOptions options_;
    Runtime runtime_;
    TAVO_Data::Data_Load tables_;
    bool quitRaised_ = false;
};
