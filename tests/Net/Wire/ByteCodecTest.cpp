/*
 * Checks the byte writer and reader beneath the messages, first each against fixed bytes and then
 * on input they must refuse. Both work front to back with no field tags, so a reader has to ask
 * for the same types in the order they were written. Finish ends a read by insisting that no bytes
 * are left.
 */
#include "Net/Wire/ByteReader.h"
#include "Net/Wire/ByteWriter.h"
#include "Net/Wire/HexBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ByteWriterTest, WritesLittleEndianNumbersAndHalfFloats) {
    ByteWriter writer;
    writer.U8(0xab);
    writer.I16(-2);
    writer.I32(0x01020304);
    writer.F32(1.5f);
    writer.F64(1000.0);
    writer.Half(1.0f);
    writer.Half(-2.0f);
    writer.Half(0.5f);
    writer.Text8("hi");
    writer.Text32("ok");
    // The strings show both length forms: one byte (02) for Text8 and four little-endian bytes
    // (02000000) for Text32.
    EXPECT_EQ(writer.Data(), Hex("ab | feff | 04030201 | 0000c03f | 0000000000408f40 | 003c | 00c0 | 0038 |"
                                 "02 6869 | 02000000 6f6b"));
}

TEST(ByteWriterTest, RefusesWhatTheWireCannotCarry) {
    ByteWriter writer;
    EXPECT_THROW(writer.Text8(std::string(256, 'a')), EncodeError);
    // 255 is the largest length one byte can hold, so it passes where 256 fails.
    EXPECT_NO_THROW(writer.Text8(std::string(255, 'a')));
    EXPECT_THROW(writer.F32(std::numeric_limits<float>::quiet_NaN()), EncodeError);
    EXPECT_THROW(writer.F64(std::numeric_limits<double>::infinity()), EncodeError);
    // The largest finite half float is 65504, so 70000 would turn into infinity.
    EXPECT_THROW(writer.Half(70000.0f), EncodeError);
}

TEST(ByteReaderTest, ReadsWhatTheWriterWrote) {
    const auto bytes = Hex("feff | 04030201 | 0000c03f | 003c | 02 6869 | 02000000 6f6b");
    ByteReader reader(bytes);
    EXPECT_EQ(reader.I16(), -2);
    EXPECT_EQ(reader.I32(), 0x01020304);
    EXPECT_EQ(reader.F32(), 1.5f);
    EXPECT_EQ(reader.Half(), 1.0f);
    std::string text;
    reader.Text8(text);
    EXPECT_EQ(text, "hi");
    // Reusing the variable shows that Text32 replaces its old content: the result is "ok", not
    // "hiok".
    reader.Text32(text);
    EXPECT_EQ(text, "ok");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_NO_THROW(reader.Finish());
}

TEST(ByteReaderTest, BadInputIsADecodeError) {
    struct Case {
        const char* name;
        std::string bytes;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*read)(ByteReader&);
    };
    std::string text;
    const Case cases[] = {
        {"short int", "010203", [](ByteReader& r) { r.I32(); }},
        {"short double", "00000000000000", [](ByteReader& r) { r.F64(); }},
        {"float NaN", "0000c07f", [](ByteReader& r) { r.F32(); }},
        {"float infinity", "000080ff", [](ByteReader& r) { r.F32(); }},
        {"double NaN", "000000000000f87f", [](ByteReader& r) { r.F64(); }},
        {"half infinity", "007c", [](ByteReader& r) { r.Half(); }},
        {"half NaN", "017e", [](ByteReader& r) { r.Half(); }},
        {"negative length", "ffffffff 00",
         [](ByteReader& r) {
             // Taken as unsigned, this -1 would be a length of 4294967295.
             std::string t;
             r.Text32(t);
         }},
        {"oversized length", "05000000 6162",
         [](ByteReader& r) {
             std::string t;
             r.Text32(t);
         }},
        {"huge length", "ffffff7f",
         [](ByteReader& r) {
             // The length is 2147483647. It has to be compared with the bytes left before memory
             // is set aside, since a failed allocation would not be a DecodeError.
             std::string t;
             r.Text32(t);
         }},
        {"byte length past end", "03 6162",
         [](ByteReader& r) {
             std::string t;
             r.Text8(t);
         }},
        {"left over", "0100", [](ByteReader& r) { r.U8(), r.Finish(); }},
    };
    for (const auto& c : cases) {
        const auto bytes = Hex(c.bytes);
        ByteReader reader(bytes);
        EXPECT_THROW(c.read(reader), DecodeError) << c.name;
    }
}

}  // namespace
