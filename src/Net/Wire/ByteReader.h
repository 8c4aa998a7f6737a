#pragma once

// Reads little-endian numbers from a payload, checking every read against its end. A short payload, a length that
// is negative or runs past the end, and a float that is not finite throw DecodeError; nothing is ever read out of
// bounds. The reading side of the message layouts (see ByteWriter).

#include "Net/Wire/WireError.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class ByteReader {
public:
    static constexpr bool kReading = true;

    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Remaining() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return Remaining() == 0; }
    size_t Offset() const { return offset_; }

    uint8_t U8() { return static_cast<uint8_t>(Unsigned(1)); }
    bool Bool() { return U8() != 0; }
    int16_t I16() { return static_cast<int16_t>(Unsigned(2)); }
    int32_t I32() { return static_cast<int32_t>(Unsigned(4)); }
    uint16_t U16() { return static_cast<uint16_t>(Unsigned(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    float F32();
    double F64();
    float Half();
    std::span<const uint8_t> Take(size_t count);
    std::string Text(size_t length);
    /// Fails unless every byte was read: a layout that leaves bytes over is not the message it claims to be.
    void Finish() const;

    // The archive form that layouts use.
    void Field(uint8_t& value) { value = U8(); }
    void Field(bool& value) { value = Bool(); }
    void Field(int16_t& value) { value = I16(); }
    void Field(int32_t& value) { value = I32(); }
    void Field(float& value) { value = F32(); }
    void Field(double& value) { value = F64(); }
    template <class T>
    requires std::is_class_v<T>
    void Field(T& record) { T::Layout(*this, record); }
    void Half(float& value) { value = Half(); }
    void Text8(std::string& text) { text = Text(U8()); }
    void Text32(std::string& text);
    void TextRest(std::string& text) { text = Text(Remaining()); }
    template <class T>
    void Records(std::vector<T>& records) {
        records.clear();
        while (!AtEnd()) Field(records.emplace_back());
    }
    template <class T>
    void Tail(std::optional<T>& tail) {
        tail.reset();
        if (!AtEnd()) Field(tail.emplace());
    }
    template <class T, class K>
    void Terminated(std::vector<T>& records, K T::*key, K end) {
        records.clear();
        for (;;) {
            K value{};
            Field(value);
            if (value == end) return;
            T& record = records.emplace_back();
            record.*key = value;
            T::Rest(*this, record);
        }
    }
    void Ignored() { offset_ = bytes_.size(); }

private:
    uint64_t Unsigned(int width);

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};
