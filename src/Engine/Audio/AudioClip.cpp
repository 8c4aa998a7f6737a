/*
 * Makes clips of 16-bit samples from WAV bytes or from floats. Load reads a file and passes its
 * bytes to FromWav; FromWav and FromSamples both end in the private constructor, which gives each
 * clip its serial.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Audio/Wav.h"
#include "Engine/Core/ContentNode.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr float kSampleScale = 32767;

// Counts up and is atomic, so clips made on different threads get different serials, and a dead
// clip's serial doesn't come back as its address might.
std::atomic<uint64_t> nextSerial{1};

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      serial_(nextSerial++) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view address) {
    const std::string path = "sounds/" + std::string(address) + ".wav";
    const std::optional<std::string> bytes = ContentFiles::ReadBytes(path);
    if (!bytes) return nullptr;
    return FromWav(*bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name) {
    Wav::Sound wav = Wav::Read(bytes, name);
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), wav.channels, wav.sampleRate, std::move(wav.samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::span<const float> samples, int channels, int sampleRate,
                                                  std::string name) {
    // The channel count is tested first, as the remainder would otherwise divide by zero. No
    // samples at all pass, and give a clip of zero frames.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || samples.size() % channels != 0) {
        throw std::invalid_argument("an audio clip needs one or two channels, a rate and whole frames");
    }
    std::vector<int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), [](float sample) {
        // Clamping comes before the conversion so that it can't overflow: 1.5 becomes 32767, -1
        // becomes -32767, and 0.5 rounds to 16384.
        return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * kSampleScale));
    });
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, sampleRate, std::move(converted)));
}
