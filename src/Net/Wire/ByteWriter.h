#pragma once

// Writes little-endian numbers into a growing buffer. It refuses what a reader would refuse (texts longer than their
// length field, numbers that are not finite, half floats out of range), so a bad value fails where it is made.
//
// It is also the writing side of the message layouts: each message describes its layout once, as a template over
// the archive, and ByteReader is the reading side of the same description.

#include "Net/Wire/WireError.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class ByteWriter {
public:
    static constexpr bool kReading = false;

    void U8(uint8_t value) { bytes_.push_back(value); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void I16(int16_t value) { Unsigned(static_cast<uint16_t>(value), 2); }
    void I32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
    void U16(uint16_t value) { Unsigned(value, 2); }
    void U32(uint32_t value) { Unsigned(value, 4); }
    void U64(uint64_t value) { Unsigned(value, 8); }
    void F32(float value);
    void F64(double value);
    /// An IEEE half float of 2 bytes; throws for a value that would not come back finite.
    void Half(float value);
    void Bytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    /// A text after its length in one byte; throws for more than 255 bytes.
    void Text8(const std::string& text);
    /// A text after its length as an int32.
    void Text32(const std::string& text);
    /// A text that runs to the end of the payload.
    void TextRest(const std::string& text) { Bytes(AsBytes(text)); }

    // The archive form that layouts use.
    void Field(uint8_t value) { U8(value); }
    void Field(bool value) { Bool(value); }
    void Field(int16_t value) { I16(value); }
    void Field(int32_t value) { I32(value); }
    void Field(float value) { F32(value); }
    void Field(double value) { F64(value); }
    template <class T>
    requires std::is_class_v<T>
    void Field(const T& record) { T::Layout(*this, record); }
    /// Records repeated up to the end of the payload.
    template <class T>
    void Records(const std::vector<T>& records) {
        for (const T& record : records) Field(record);
    }
    /// Fields that are present only when the payload goes on.
    template <class T>
    void Tail(const std::optional<T>& tail) {
        if (tail) Field(*tail);
    }
    /// Records that each begin with a key, ended by the key value `end`; a record may not carry that key itself.
    template <class T, class K>
    void Terminated(const std::vector<T>& records, K T::*key, K end) {
        for (const T& record : records) {
            if (record.*key == end) throw EncodeError("a record carries the list's end mark");
            Field(record.*key);
            T::Rest(*this, record);
        }
        Field(end);
    }
    /// A payload that the receiver does not read.
    void Ignored() { U8(1); }

    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    static std::span<const uint8_t> AsBytes(const std::string& text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
    void Unsigned(uint64_t value, int width) {
        for (int k = 0; k < width; ++k) bytes_.push_back(static_cast<uint8_t>(value >> (8 * k)));
    }

    std::vector<uint8_t> bytes_;
};
