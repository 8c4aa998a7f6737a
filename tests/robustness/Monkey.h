#pragma once

// A player who presses anything: seeded random taps on what the screen offers and anywhere else, drags, held
// sticks, several fingers at once, keys and typed text, over whatever screen shows, with the game in a process of
// its own. It notes every engine fault, a crash or a hang, and a screen with no way on: one on which, for
// kStuckSeconds of game time, nothing that it does changes the scene, what the screen shows or the player's fighter.
//
// Costs: each action asks the game for its controls and its state and steps a few frames, so an hour of game time
// takes some minutes of a core without drawing. The same seed and build give the same run.

#include "robustness/GameProcess.h"

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class Monkey {
public:
    /// Long enough that a player who taps at random finds the one control that leads on (a name panel's button).
    static constexpr double kStuckSeconds = 300;
    static constexpr int kFramesPerSecond = 60;

    struct Report {
        double seconds = 0;  // of game time played
        int actions = 0;
        int launches = 0;
        /// Each fault, crash, hang or stuck screen, with what led to it.
        std::vector<std::string> troubles;
        /// Game time spent in each scene; " (with other players)" marks a network match's scene that shows
        /// another player's fighter.
        std::map<std::string, double> scenes;
        /// The screens' controls that were tapped, by handler.
        std::set<std::string> handlers;
        /// What the game logged, over all its launches.
        std::string log;
    };

    /// `launch` holds the game's own options (--keyboard, --scene, --server), to which the data folder and the seed
    /// are added, and how its process starts.
    Monkey(uint64_t seed, GameProcess::Launch launch);

    /// Plays `seconds` of game time. The game is started again after a crash, a hang or a stuck screen, and when
    /// it quits; a folder for its data is the caller's.
    void Play(double seconds, const std::string& dataFolder);
    const Report& Result() const { return report_; }
    std::string Summary() const;

private:
    using Json = GameProcess::Json;

    struct Screen {
        std::string scene;
        Json controls;
        std::string signature;
        int faults = 0;
        int64_t frame = 0;
    };

    bool Look(Screen& screen);
    void Act(const Screen& screen);
    bool Send(const std::string& command);
    void Step(int frames);
    void TapControl(const Screen& screen);
    void Tap(float x, float y, int finger = 0);
    void DragAnywhere();
    void HoldStick();
    void PressKey();
    void TypeText();
    void Trouble(const std::string& what);
    float Uniform(float low, float high);
    int Between(int low, int high);

    uint64_t seed_;
    GameProcess::Launch launch_;
    std::mt19937_64 random_;
    std::unique_ptr<GameProcess> game_;
    bool keyboard_ = false;
    float width_ = 1280, height_ = 720;
    std::deque<std::string> recent_;  // the last commands sent, for a report
    bool failed_ = false;             // the last command had no answer
    Report report_;
};
