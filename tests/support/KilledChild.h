#pragma once

#include <functional>

/// Runs `round(1)`, `round(2)`, ... in a forked child, which reports each round once it has returned, and kills it
/// with SIGKILL once `rounds` have been reported: what a player's game goes through when the phone kills it. Gives
/// the last round reported, or 0 when the child could not be made or died by itself first.
int RunUntilKilled(int rounds, const std::function<void(int round)>& round);
