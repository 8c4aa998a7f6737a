#pragma once

#include <algorithm>
#include <cstdint>

/// A splitmix sequence: the same on every machine, unlike the standard library's distributions.
class LayoutRandom {
public:
    void Seed(uint64_t seed) { state_ = seed; }
    /// In [0, 1).
    double Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
    }
    double Range(double low, double high) { return low + (high - low) * Next(); }
    int Below(int count) { return std::min(count - 1, static_cast<int>(Next() * count)); }

private:
    uint64_t state_ = 1;
};
