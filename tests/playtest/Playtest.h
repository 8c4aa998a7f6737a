#pragma once

#include "App/Game.h"

#include <chrono>
#include <iosfwd>
#include <string>
#include <string_view>

/// The real game without a window, at a fixed step, with nothing to offer that a player's fingers can't do.
/// Positions are pixels of the window from its top left.
///
/// In real time the game runs on between commands, as a player's game does while the player thinks, and each frame
/// is as long as the wall clock says, up to the game's own longest frame: a process that can't keep 60 frames a
/// second draws fewer frames, but its clock keeps up with the server's.
class Playtest {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    struct Options {
        GameOptions game;
        /// Draws every frame off screen; otherwise only a shot draws.
        bool render = false;
        /// Paces the steps by the wall clock, and runs frames while no command comes.
        bool realtime = false;
        /// Searched before the game's content.
        std::vector<std::string> contentRoots;
    };

    enum class Touch { down, move, up };

    explicit Playtest(Options options);

    void Step(int frames = 1);
    /// Answers the commands that come on `input`, one a line, on `output`; in real time, frames run on between them.
    void Serve(int input, std::ostream& output);
    void Finger(int id, Touch touch, Vector2 position);
    /// Takes SDL's name for the key.
    void Key(std::string_view name, bool down);
    void Type(std::string_view text);
    void Shot(const std::string& file);

    /// Runs one command of the line protocol and gives its answer, one line of JSON.
    std::string Answer(std::string_view line);
    bool HasQuit() const { return quit_; }

private:
    /// Waits for the next frame's time and gives the frame's length.
    float PacedFrame();

    Options options_;
    Game game_;
    std::chrono::steady_clock::time_point lastFrame_;
    bool quit_ = false;
};
