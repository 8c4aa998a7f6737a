#pragma once

// Watches a local battle frame by frame, as a referee would: faults, positions that are not numbers, fighters inside a
// wall or off the island, bots that stand on one spot outside a fight, how bots arm themselves and how everybody
// dies. Call Watch after every frame; the figures are ready at any time.
//
// Costs a sphere overlap and a navigation sample per fighter on the ground each frame; meant for tests and benchmarks.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <map>
#include <string>
#include <vector>

class G_CharacterState;

class BattleWatch {
public:
    /// A living bot that stays within this distance of one spot for kStuckSeconds outside a fight is stuck.
    static constexpr float kStuckReach = 2;
    static constexpr float kStuckSeconds = 30;

    struct Figures {
        float seconds = 0;               // of game time watched
        int faults = 0;                  // engine faults counted by the runtime
        int notNumbers = 0;              // frames in which a fighter's position was not a number
        int inWalls = 0;                 // fighter-frames inside an obstacle
        int offIsland = 0;               // fighter-frames on the ground away from the navigation mesh
        int stuck = 0;                   // times a living bot stood on one spot outside a fight
        int bots = 0;                    // bots seen
        int botsArmed = 0;               // bots that took a gun
        int deathsByWeapon = 0;          // deaths of players and bots, with a killer
        int deathsByFog = 0;             // without one
        int left = 0;                    // players and bots alive at the end
        std::vector<std::string> notes;  // the first few faults of each kind, with a name and a place
    };

    void Watch(float frameSeconds);
    /// Counts the deaths of every fighter seen; call once at the end.
    void Finish();
    const Figures& Result() const { return figures_; }
    std::string Summary() const;

private:
    struct Track {
        Vector3 anchor;
        float since = 0;  // seconds on that spot outside a fight
        bool stuckCounted = false;
        bool armed = false;
    };

    void Note(const std::string& what, const G_CharacterState& fighter);
    void WatchBot(G_CharacterState& fighter, Track& track, float frameSeconds);

    Figures figures_;
    std::map<int, Track> tracks_;  // by network id
    std::vector<Ref<G_CharacterState>> seen_;
    float clock_ = 0;
};
