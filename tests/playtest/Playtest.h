#pragma once

#include "App/Game.h"

#include <chrono>
#include <string>
#include <string_view>

/// The real game without a window, at a fixed step, with nothing to offer that a player's fingers can't do.
/// Positions are pixels of the window from its top left.
class Playtest {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    struct Options {
        GameOptions game;
        /// Draws every frame off screen; otherwise only a shot draws.
        bool render = false;
        /// Paces the steps by the wall clock.
        bool realtime = false;
        /// Searched before the game's content.
        std::vector<std::string> contentRoots;
    };

    enum class Touch { down, move, up };

    explicit Playtest(Options options);

    void Step(int frames = 1);
    void Finger(int id, Touch touch, Vector2 position);
    /// Takes SDL's name for the key.
    void Key(std::string_view name, bool down);
    void Type(std::string_view text);
    void Shot(const std::string& file);

    /// Runs one command of the line protocol and gives its answer, one line of JSON.
    std::string Answer(std::string_view line);
    bool HasQuit() const { return quit_; }

private:
    Options options_;
    Game game_;
    std::chrono::steady_clock::time_point nextFrame_;
    bool quit_ = false;
};
