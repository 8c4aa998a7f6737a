/*
 * Draws advance one 64-bit state, so the same seed and order of calls repeat the same values.
 */
#include "Engine/Core/RandomSource.h"

#include <random>

uint64_t RandomSource::FreshSeed() {
    std::random_device device;
    return static_cast<uint64_t>(device()) << 32 | device();
}

// SplitMix64.
uint64_t RandomSource::Next() {
    uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
    z = (z ^ z >> 27) * 0x94D049BB133111EB;
    return z ^ z >> 31;
}

int RandomSource::Range(int low, int high) {
    if (high <= low) return low;
    // Widened first, since the span can exceed an int. From 3 to 7 it is 4, and a draw of 10 gives
    // 3 + 10 % 4 = 5.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
    return static_cast<int>(low + static_cast<int64_t>(Next() % span));
}

float RandomSource::Value() {
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(Next() >> 40) / (1 << 24);
}

Vector2 RandomSource::InsideUnitCircle() {
    // The root spreads points evenly by area.
    const float radius = std::sqrt(Value());
    const float angle = Range(0.0f, 2 * kPi);
    return Vector2(std::cos(angle), std::sin(angle)) * radius;
}

Vector3 RandomSource::OnUnitSphere() {
    const float y = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * kPi);
    const float radius = std::sqrt(1 - y * y);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}
