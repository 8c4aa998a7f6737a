/*
 * Puts small WAV files together byte by byte and checks that every supported sample format is read
 * as 16-bit samples. Files that can't be read must throw an error with their name in it. The last
 * test takes a sound through writing and reading into a clip.
 */
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/Wav.h"
#include "Engine/Core/ContentNode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// A file of one format chunk and one data chunk, written out byte by byte.
std::string File(std::string_view format, std::string_view data) {
    // Lowest byte first: 8000, which is 0x1F40, in four bytes becomes 40 1F 00 00.
    auto little = [](uint32_t value, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
        return out;
    };
    // The first size counts all that follows it: "WAVE", two chunk headers of 8 bytes and both
    // contents. With 16 bytes of format and 3 of data that is 39.
    return "RIFF" + little(static_cast<uint32_t>(4 + 8 + format.size() + 8 + data.size()), 4) + "WAVE" + "fmt " +
           little(static_cast<uint32_t>(format.size()), 4) + std::string(format) + "data" +
           little(static_cast<uint32_t>(data.size()), 4) + std::string(data);
}

// code, channels, rate 8000 (0x1F40), bytes a second, block, bits
const std::string kMono8("\x01\x00\x01\x00\x40\x1F\x00\x00\x40\x1F\x00\x00\x01\x00\x08\x00", 16);
// The length is given because the bytes contain zeros, where a plain literal would end. Bytes a
// second are 8000 * 2 channels * 2 bytes = 32000, or 0x7D00.
const std::string kStereo16("\x01\x00\x02\x00\x40\x1F\x00\x00\x00\x7D\x00\x00\x04\x00\x10\x00", 16);
const std::string kMono24("\x01\x00\x01\x00\x40\x1F\x00\x00\xC0\x5D\x00\x00\x03\x00\x18\x00", 16);
const std::string kMonoFloat("\x03\x00\x01\x00\x40\x1F\x00\x00\x00\x7D\x00\x00\x04\x00\x20\x00", 16);
// The extensible layout: 22 more bytes, of which the sub-format's code comes 8 bytes in.
const std::string kExtensible16 = std::string("\xFE\xFF\x01\x00\x40\x1F\x00\x00\x80\x3E\x00\x00\x02\x00\x10\x00", 16) +
                                  std::string("\x16\x00\x10\x00\x04\x00\x00\x00\x01\x00", 10) + std::string(14, '\0');

TEST(WavTest, ReadsEachSampleFormatAsSixteenBits) {
    struct Case {
        const char* name;
        std::string bytes;
        int channels;
        std::vector<int16_t> samples;
    };
    // Bytes of 8 bits are unsigned around 0x80, so 0xFF becomes 127 * 256. Of 24 bits the upper 16
    // are kept: 0x1234AA becomes 0x1234. Floats are scaled by 32767 and rounded, so 0.5 gives
    // 16384.
    const Case cases[] = {
        {"8-bit", File(kMono8, std::string("\x80\xFF\x00", 3)), 1, {0, 127 * 256, -128 * 256}},
        {"16-bit stereo",
         File(kStereo16, std::string("\x01\x00\xFF\xFF\x00\x80\xFF\x7F", 8)),
         2,
         {1, -1, -32768, 32767}},
        {"24-bit", File(kMono24, std::string("\xAA\x34\x12\x00\x00\x80", 6)), 1, {0x1234, -32768}},
        {"float",
         File(kMonoFloat, std::string("\x00\x00\x00\x3F\x00\x00\x80\xBF\x00\x00\x00\x40", 12)),
         1,
         {16384, -32767, 32767}},  // 0.5, -1 and 2, which is clamped
        {"extensible", File(kExtensible16, std::string("\x10\x00", 2)), 1, {16}},
    };
    for (const Case& c : cases) {
        const Wav::Sound sound = Wav::Read(c.bytes, c.name);
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        EXPECT_EQ(sound.sampleRate, 8000) << c.name;
        EXPECT_EQ(sound.samples, c.samples) << c.name;
    }
}

TEST(WavTest, AFileThatCantBeReadNamesItself) {
    // Byte 2 begins the channel count and byte 0 the format code.
    const std::string mono3 = std::string(kMono8).replace(2, 1, "\x03");
    const std::string adpcm = std::string(kMono8).replace(0, 1, "\x02");
    // In turn: a wrong tag, three channels, another format code, an end inside the format chunk,
    // and a bare first tag.
    for (const std::string& bytes : {std::string("RIFF\x04\x00\x00\x00WAVX", 12), File(mono3, "x"), File(adpcm, "x"),
                                     File(kMono8, "").substr(0, 30), std::string("RIFF")}) {
        try {
            Wav::Read(bytes, "sounds/broken.wav");
            ADD_FAILURE() << "read " << bytes.size() << " bytes";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr("sounds/broken.wav"));
        }
    }
}

TEST(WavTest, ClipsKeepWhatWasWritten) {
    const Wav::Sound sound{2, 22050, {100, -100, 200, -200}};
    const auto clip = AudioClip::FromWav(Wav::Write(sound), "pair");
    EXPECT_EQ(clip->Channels(), 2);
    // Four samples in two channels make two frames.
    EXPECT_EQ(clip->Frames(), 2);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 22050);
    EXPECT_THAT(clip->Samples(), ElementsAre(100, -100, 200, -200));
    // The same bytes and name still make a clip with a serial of its own.
    EXPECT_NE(clip->Serial(), AudioClip::FromWav(Wav::Write(sound), "pair")->Serial());
}

}  // namespace
