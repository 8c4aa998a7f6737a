#pragma once

// Levels a rendered sound to its recipe's loudness under its ceiling, fades a one-shot's ends, and measures what the
// bake reports. Loudness is the RMS of the loudest 100 ms of a one-shot, and of the whole of a loop.

#include "Render.h"

#include <array>

namespace SoundBake {

struct Recipe;

struct Levels {
    double seconds = 0;
    double peakDb = 0;
    double loudnessDb = 0;
    double highShare = 0;  // of the energy above 8 kHz, where a sound turns harsh
    double lowShare = 0;   // of the energy below 80 Hz, where it turns boomy
    double seamJump = 0;   // a loop's step from its last sample to its first, over its typical step
    /// Shares of the energy below 80 Hz, to 250 Hz, 1 kHz, 4 kHz, 8 kHz and above, roughly: the bands overlap a little.
    std::array<double, 6> bands{};
};

/// Gains, fades and trims `audio` as `recipe` says; writes a warning line when the ceiling keeps it quieter.
void Master(const Recipe& recipe, Audio& audio);

Levels Measure(const Audio& audio, bool loop);

}  // namespace SoundBake
