/*
 * Appends checked numbers and texts to the buffer, making each check before the first byte is
 * written, so a throw leaves the buffer as it was.
 */
#include "Net/Wire/ByteWriter.h"

#include <Imath/half.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr size_t kText8Limit = std::numeric_limits<uint8_t>::max();

void RequireFinite(double value) {
    if (!std::isfinite(value)) throw EncodeError("a number that is not finite can't be sent");
}

}  // namespace

void ByteWriter::F32(float value) {
    RequireFinite(value);
    U32(std::bit_cast<uint32_t>(value));
}

void ByteWriter::F64(double value) {
    RequireFinite(value);
    U64(std::bit_cast<uint64_t>(value));
}

void ByteWriter::Half(float value) {
    RequireFinite(value);
    const Imath::half half(value);
    // Rounding to a half can overflow although the float was finite: 70000 passes the first check
    // and becomes infinity here.
    if (!half.isFinite()) throw EncodeError("a number beyond the range of a half float");
    U16(half.bits());
}

void ByteWriter::Text8(const std::string& text) {
    if (text.size() > kText8Limit) throw EncodeError("a text longer than 255 bytes where its length is one byte");
    U8(static_cast<uint8_t>(text.size()));
    TextRest(text);
}

void ByteWriter::Text32(const std::string& text) {
    // The length goes out as a signed int32, which a bigger size would not fit.
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw EncodeError("a text too long");
    I32(static_cast<int32_t>(text.size()));
    TextRest(text);
}
