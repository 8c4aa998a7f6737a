#pragma once

// Sounds as PCM samples in memory. A clip costs two bytes a sample per channel, so a second of stereo at 44.1 kHz is
// 172 kB; the device copies them once more into a buffer of its own on the first play. Loading reads the whole file
// within the call, so the game asks for clips with Assets::Load<AudioClip>, which completes in the next frame.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// A sound: content/sounds/<address>.wav, written or derived. PCM of 8, 16, 24 or 32 bits or 32-bit float, mono or
/// stereo, is read; samples are kept as 16 bits.
class AudioClip {
public:
    /// Null for a missing file; throws a ContentError for one that can't be read.
    static std::shared_ptr<AudioClip> Load(std::string_view address);
    /// Reads the bytes of a WAV file; `name` is what errors and logs call it.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name);
    /// Interleaved samples, from -1 to 1. `channels` is 1 or 2.
    static std::shared_ptr<AudioClip> FromSamples(std::span<const float> samples, int channels, int sampleRate,
                                                  std::string name = {});

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    /// Samples per channel.
    int Frames() const { return static_cast<int>(samples_.size()) / channels_; }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    /// Interleaved.
    const std::vector<int16_t>& Samples() const { return samples_; }
    /// Unique among the clips of this process, so that a device can key its buffers by it.
    uint64_t Serial() const { return serial_; }

private:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<int16_t> samples_;
    uint64_t serial_;
};
