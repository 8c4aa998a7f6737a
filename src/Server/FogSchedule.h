#pragma once

// The poison fog's schedule of a battle: the calm after the start, then for each shrink the wait before it, its
// length, the radius it shrinks to (a share of the map's radius) and the damage a second outside the circle while
// it is the latest. The values are those of the battle scene's fog, whose shrink lengths the clients animate: a
// server that changes them here must change the scene's too.

#include <vector>

struct FogSchedule {
    float mapRadius = 430;
    float centreX = 0, centreZ = 0;
    std::vector<float> waits{35, 30, 22, 18, 15, 12, 10, 8, 15, 15};
    std::vector<float> lengths{28, 22, 18, 15, 12, 10, 8, 7, 15, 15};
    std::vector<float> rates{0.7f, 0.5f, 0.36f, 0.26f, 0.18f, 0.12f, 0.08f, 0.05f, 0.025f, 0};
    std::vector<int> damage{10, 15, 20, 30, 40, 60, 80, 120, 160, 250};
    /// The shrink whose start opens the end phase: the one after the eighth.
    int endPhaseShrink = 8;

    int Count() const { return static_cast<int>(lengths.size()); }
};
