#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The RIFF WAVE format, as far as sounds need it.
namespace Wav {

struct Sound {
    int channels = 1;
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved
};

/// Reads PCM of 8, 16, 24 or 32 bits or 32-bit float, in one or two channels, also in the extensible layout. Throws a
/// ContentError that names `file` for anything else.
Sound Read(std::string_view bytes, const std::string& file);

/// A 16-bit PCM file, for tools and tests.
std::string Write(const Sound& sound);

}  // namespace Wav
