#pragma once

#include "Engine/Audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <span>
#include <vector>

/// Clips and measures for listening to the loopback mix.
namespace AudioTestSupport {

inline constexpr int kRate = 44100;
inline constexpr float kTwoPi = 6.2831853f;

/// A mono sine wave.
inline std::shared_ptr<AudioClip> Sine(float hertz, float seconds, float amplitude = 0.25f) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = amplitude * std::sin(kTwoPi * hertz * static_cast<float>(i) / kRate);
    }
    return AudioClip::FromSamples(samples, 1, kRate, "sine");
}

/// One channel of an interleaved stereo mix: 0 left, 1 right.
inline std::vector<float> Channel(std::span<const float> mix, int channel) {
    std::vector<float> out;
    for (size_t i = channel; i < mix.size(); i += 2) out.push_back(mix[i]);
    return out;
}

inline float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float sample : samples) sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// The amplitude of the sine of `hertz` in `samples` (Goertzel's filter).
inline float AmplitudeAt(std::span<const float> samples, float hertz) {
    const double coefficient = 2 * std::cos(kTwoPi * hertz / kRate);
    double previous = 0;
    double beforePrevious = 0;
    for (float sample : samples) {
        const double next = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    return static_cast<float>(2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size()));
}

}  // namespace AudioTestSupport
