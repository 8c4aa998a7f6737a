/*
 * Turns WAV bytes into interleaved 16-bit samples and back. A Reader walks the chunks in file
 * order, keeps the last format seen and converts the first data chunk it meets, so a format must
 * come before the data; other chunks are stepped over. A failure is thrown as a ContentError whose
 * text starts with the file's name. Write produces one fixed layout: header, plain PCM format,
 * data.
 */
#include "Engine/Audio/Wav.h"

#include "Engine/Core/ContentNode.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kRiffHeader = 12;
constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatSize = 16;
constexpr size_t kExtensibleSubformat = 24;  // where the sub-format's code sits in an extensible fmt chunk
constexpr float kInt16Scale = 32767;

// Reads `count` bytes, at most 4, lowest byte first: 0x34 0x12 gives 0x1234. The cast to uint8_t
// keeps bytes from 0x80 up from being widened with a sign. The caller checks that the range lies
// within `bytes`.
uint32_t Little(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

struct Format {
    uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Holds only a view and a reference, so the bytes and the file name must outlive it.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& file) : bytes_(bytes), file_(file) {}

    Wav::Sound Read() {
        if (bytes_.size() < kRiffHeader || bytes_.substr(0, 4) != "RIFF" || bytes_.substr(8, 4) != "WAVE") {
            Fail("is no RIFF WAVE file");
        }
        std::optional<Format> format;
        for (size_t at = kRiffHeader; at + kChunkHeader <= bytes_.size();) {
            const std::string_view id = bytes_.substr(at, 4);
            const size_t size = Little(bytes_, at + 4, 4);
            const size_t body = at + kChunkHeader;
            // The loop's condition keeps body within the file's size, so this subtraction can't
            // wrap; adding size to body could, where size_t has 32 bits.
            if (size > bytes_.size() - body) Fail("has a chunk that runs past its end");
            if (id == "fmt ") format = ReadFormat(bytes_.substr(body, size));
            if (id == "data") {
                if (!format) Fail("has its data before its format");
                return Convert(*format, bytes_.substr(body, size));
            }
            // Chunks start at even offsets: one with a size of 5 is followed by a byte of padding
            // that its size leaves out.
            at = body + size + (size & 1);
        }
        Fail("has no data");
    }

private:
    [[noreturn]] void Fail(const std::string& why) const { throw ContentError(file_ + " " + why); }

    Format ReadFormat(std::string_view chunk) const {
        if (chunk.size() < kFormatSize) Fail("has a short format chunk");
        Format format{static_cast<uint16_t>(Little(chunk, 0, 2)), static_cast<int>(Little(chunk, 2, 2)),
                      static_cast<int>(Little(chunk, 4, 4)), static_cast<int>(Little(chunk, 14, 2))};
        // The extensible layout keeps the real code in the first two bytes of its sub-format; from
        // here on it passes the same checks as a plain one.
        if (format.code == kFormatExtensible) {
            if (chunk.size() < kExtensibleSubformat + 2) Fail("has a short extensible format chunk");
            format.code = static_cast<uint16_t>(Little(chunk, kExtensibleSubformat, 2));
        }
        const bool pcm = format.code == kFormatPcm &&
                         (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
        const bool floating = format.code == kFormatFloat && format.bits == 32;
        if (!pcm && !floating) Fail("holds neither PCM nor 32-bit float samples");
        if (format.channels != 1 && format.channels != 2) Fail("has neither one nor two channels");
        // A rate of 2^31 or more turns negative in the cast to int and is refused here too.
        if (format.sampleRate <= 0) Fail("has no sample rate");
        return format;
    }

    Wav::Sound Convert(const Format& format, std::string_view data) const {
        const int width = format.bits / 8;
        // Whole frames only: 11 bytes of 16-bit stereo give 5 samples, cut to 4, and the last 3
        // bytes are dropped.
        const size_t count = data.size() / width / format.channels * format.channels;
        Wav::Sound sound{format.channels, format.sampleRate, std::vector<int16_t>(count)};
        for (size_t i = 0; i < count; ++i) sound.samples[i] = Sample(format, data, i * width);
        return sound;
    }

    static int16_t Sample(const Format& format, std::string_view data, size_t at) {
        if (format.code == kFormatFloat) {
            const uint32_t bits = Little(data, at, 4);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            // A NaN would pass through clamp and reach lround, which has no defined value for it.
            // Infinities become silence as well, not full scale.
            if (!std::isfinite(value)) value = 0;
            return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * kInt16Scale));
        }
        // Eight-bit samples are unsigned with silence at 128: 0 gives -32768, 128 gives 0 and 255
        // gives 32512.
        if (format.bits == 8) return static_cast<int16_t>((static_cast<int>(Little(data, at, 1)) - 128) * 256);
        // Signed samples of 16 bits and more: keep the top 16 bits.
        const int width = format.bits / 8;
        return static_cast<int16_t>(Little(data, at + width - 2, 2));
    }

    std::string_view bytes_;
    const std::string& file_;
};

void PutLittle(std::string& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

}  // namespace

namespace Wav {

Sound Read(std::string_view bytes, const std::string& file) {
    return Reader(bytes, file).Read();
}

std::string Write(const Sound& sound) {
    constexpr int kBytesPerSample = 2;
    const auto dataSize = static_cast<uint32_t>(sound.samples.size() * kBytesPerSample);
    std::string out = "RIFF";
    // The RIFF chunk holds "WAVE", the format chunk and the data chunk.
    PutLittle(out, static_cast<uint32_t>(4 + kChunkHeader + kFormatSize + kChunkHeader) + dataSize, 4);
    out += "WAVEfmt ";
    PutLittle(out, kFormatSize, 4);
    PutLittle(out, kFormatPcm, 2);
    PutLittle(out, sound.channels, 2);
    PutLittle(out, sound.sampleRate, 4);
    // Bytes a second, then bytes a frame: 44100 Hz in stereo gives 176400 and 4.
    PutLittle(out, sound.sampleRate * sound.channels * kBytesPerSample, 4);
    PutLittle(out, sound.channels * kBytesPerSample, 2);
    PutLittle(out, kBytesPerSample * 8, 2);
    out += "data";
    PutLittle(out, dataSize, 4);
    for (int16_t sample : sound.samples) PutLittle(out, static_cast<uint16_t>(sample), 2);
    return out;
}

}  // namespace Wav
