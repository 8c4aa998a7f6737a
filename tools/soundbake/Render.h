#pragma once

// Turns a recipe into samples. A 20-second stereo loop takes well under a second; the cost grows with the number of
// strikes times their layers, voices and filters, and a reverb adds a fixed cost per sample.

#include <cstddef>
#include <vector>

namespace SoundBake {

struct Recipe;

inline constexpr int kRate = 44100;

/// Samples from about -1 to 1 before mastering; `right` is empty for a mono sound.
struct Audio {
    std::vector<double> left;
    std::vector<double> right;

    bool Stereo() const { return !right.empty(); }
    size_t Frames() const { return left.size(); }
};

/// The recipe's mix. A loop's notes and echoes ring on from its end into its start, so that the two join.
Audio Render(const Recipe& recipe);

}  // namespace SoundBake
