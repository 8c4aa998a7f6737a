/*
 * Checks how a byte stream is cut back into frames of length, type and payload. Push adds bytes to
 * a buffer and hands over each frame that is complete; an incomplete one stays until later bytes
 * finish it. Lengths that cannot be right are skipped so that the stream can recover. Frames must
 * come out the same however the stream was split.
 */
#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/HexBytes.h"

#include <gtest/gtest.h>

#include <chrono>

using PimMessagePack::MessagePack;

namespace {

// Gathers the frames of one Push. Empty input is useful too: it works through what is already
// buffered.
std::vector<MessagePack> Feed(FrameAssembler& assembler, const std::vector<uint8_t>& bytes) {
    std::vector<MessagePack> frames;
    assembler.Push(bytes, [&](MessagePack&& frame) { frames.push_back(std::move(frame)); });
    return frames;
}

TEST(MessagePackTest, FramesAreLengthTypeAndPayload) {
    EXPECT_EQ(PimMessagePack::Serialize2({7, {}}), Hex("08000000 07000000"));
    EXPECT_EQ(PimMessagePack::Serialize2({1001, Hex("aabb")}), Hex("0a000000 e9030000 aabb"));
    // Bytes after the first frame, here ff, are ignored. The refused inputs below are a length
    // under 8, a length of 11 with 10 bytes present, and a length field cut short.
    EXPECT_EQ(PimMessagePack::Deserialize2(Hex("0a000000 e9030000 aabb ff")), (MessagePack{1001, Hex("aabb")}));
    EXPECT_FALSE(PimMessagePack::Deserialize2(Hex("07000000 01000000")));
    EXPECT_FALSE(PimMessagePack::Deserialize2(Hex("0b000000 01000000 aabb")));
    EXPECT_FALSE(PimMessagePack::Deserialize2(Hex("080000")));
}

TEST(FrameAssemblerTest, KeepsAHalfFrameUntilItIsWhole) {
    FrameAssembler assembler;
    // Two whole frames of 9 and 8 bytes, then 6 bytes of a 10-byte frame. The cut falls inside the
    // type, so not even that can be read yet.
    const auto frames = Feed(assembler, Hex("09000000 01000000 aa | 08000000 02000000 | 0a000000 0300"));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], (MessagePack{1, Hex("aa")}));
    EXPECT_EQ(frames[1], (MessagePack{2, {}}));
    EXPECT_EQ(assembler.Buffered(), 6u);
    const auto rest = Feed(assembler, Hex("0000 bbcc"));
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0], (MessagePack{3, Hex("bbcc")}));
    EXPECT_EQ(assembler.Buffered(), 0u);
}

TEST(FrameAssemblerTest, EveryCutOfTheStreamGivesTheSameFrames) {
    std::vector<uint8_t> stream;
    // Payloads of 0, 3, 6, 9 and 12 bytes give frames of 8 to 20 bytes, appended to one stream of
    // 70.
    for (int k = 0; k < 5; ++k) PimMessagePack::Serialize2({k, std::vector<uint8_t>(k * 3, uint8_t(k))}, stream);
    // Both ends are included, so one of the two pushes is empty at cut 0 and at the full size.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        FrameAssembler assembler;
        auto frames = Feed(assembler, {stream.begin(), stream.begin() + static_cast<long>(cut)});
        const auto rest = Feed(assembler, {stream.begin() + static_cast<long>(cut), stream.end()});
        frames.insert(frames.end(), rest.begin(), rest.end());
        ASSERT_EQ(frames.size(), 5u) << cut;
        for (int k = 0; k < 5; ++k) EXPECT_EQ(frames[k].InnerType, k);
    }
}

TEST(FrameAssemblerTest, ResynchronisesPastImplausibleLengths) {
    struct Case {
        const char* name;
        std::string bytes;
        size_t frames;
        size_t buffered;
    };
    // The largest plausible length is 65536. In the rubbish case the last straddling window, ff 00
    // 02 00, reads as 131327 and is skipped. Before an 8-byte frame it would be ff 08 00 00, or
    // 2303, and the assembler would wait for that many bytes.
    const Case cases[] = {
        // Zero, negative and oversized lengths lose one byte at a time, until fewer than four bytes are left.
        {"zero", "00000000 00000000", 0, 3},
        {"negative", "ffffffff ffffffff", 0, 3},
        {"oversized", "ffffff7f ffffff7f", 0, 3},
        // Rubbish of 0xff before a frame of 512 bytes: every window that straddles the two is implausible.
        {"rubbish before a frame", "ffffff | 00020000 05000000" + std::string(1008, '0'), 1, 0},
        // 65536 is plausible: it waits.
        {"largest", "00000100 08000000 05000000", 0, 12},
        // Lengths of 1 to 7 consume that many bytes and yield nothing.
        {"short", "05000000 ff | 08000000 05000000", 1, 0},
    };
    for (const auto& c : cases) {
        FrameAssembler assembler;
        EXPECT_EQ(Feed(assembler, Hex(c.bytes)).size(), c.frames) << c.name;
        EXPECT_EQ(assembler.Buffered(), c.buffered) << c.name;
    }
}

TEST(FrameAssemblerTest, AHandlerErrorKeepsTheRestBuffered) {
    FrameAssembler assembler;
    const auto stream = Hex("08000000 01000000 | 08000000 02000000");
    EXPECT_THROW(assembler.Push(stream, [](MessagePack&&) { throw std::runtime_error("handler"); }),
                 std::runtime_error);
    // The frame given to the failing handler is already gone and is not delivered again; the 8
    // bytes left are the second frame.
    EXPECT_EQ(assembler.Buffered(), 8u);
    const auto frames = Feed(assembler, {});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].InnerType, 2);
}

// Rubbish that never forms a frame is skipped a byte at a time; four megabytes of it must not take quadratic time.
TEST(FrameAssemblerTest, SkipsLongRubbishInOnePass) {
    FrameAssembler assembler;
    std::vector<uint8_t> rubbish(4 << 20, 0xff);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Feed(assembler, rubbish).empty());
    std::vector<uint8_t> frame = Hex("00020000 05000000");
    // Zero-fills the frame to its stated 512 bytes, a size chosen by the same rule as above: the
    // three 0xff bytes still buffered must not form a plausible length with it.
    frame.resize(512);
    const auto frames = Feed(assembler, frame);
    EXPECT_EQ(frames.size(), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

}  // namespace
