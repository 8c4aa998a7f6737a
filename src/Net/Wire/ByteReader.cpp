/*
 * Reads little-endian numbers and texts off the front of a payload, moving offset_ forward.
 * Unsigned and Text get their bytes from Take, so running short throws DecodeError; the
 * floating-point readers also refuse infinity and NaN.
 */
#include "Net/Wire/ByteReader.h"

#include <Imath/half.h>

#include <bit>
#include <cmath>

namespace {

template <class T>
T RequireFiniteRead(T value) {
    if (!std::isfinite(value)) throw DecodeError("a number that is not finite");
    return value;
}

}  // namespace

uint64_t ByteReader::Unsigned(int width) {
    const auto bytes = Take(static_cast<size_t>(width));
    uint64_t value = 0;
    // The bytes 34 12 (hex) give 0x34 | 0x12 << 8 = 0x1234. The cast precedes the shift because an
    // int is too narrow for the upper bytes of a wide value.
    for (int k = 0; k < width; ++k) value |= static_cast<uint64_t>(bytes[k]) << (8 * k);
    return value;
}

float ByteReader::F32() {
    return RequireFiniteRead(std::bit_cast<float>(U32()));
}

double ByteReader::F64() {
    return RequireFiniteRead(std::bit_cast<double>(U64()));
}

float ByteReader::Half() {
    Imath::half half;
    half.setBits(U16());
    return RequireFiniteRead(static_cast<float>(half));
}

std::span<const uint8_t> ByteReader::Take(size_t count) {
    // Tested before offset_ moves, so a failed read leaves the position unchanged.
    if (count > Remaining()) throw DecodeError("the payload ends early");
    const auto part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
}

std::string ByteReader::Text(size_t length) {
    const auto bytes = Take(length);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

void ByteReader::Text32(std::string& text) {
    const int32_t length = I32();
    // Cast to size_t, -1 would become a huge length.
    if (length < 0) throw DecodeError("a negative text length");
    text = Text(static_cast<size_t>(length));
}

void ByteReader::Finish() const {
    if (!AtEnd()) throw DecodeError("bytes left over after the message");
}
