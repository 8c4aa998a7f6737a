#pragma once

// Turns a message struct into its payload and back through the struct's one layout. Every message has
// `static constexpr kType` and `template <class A, class M> static void Layout(A&, M&)`, which ByteWriter and
// ByteReader both run. Decode throws DecodeError for a payload that is short, carries a bad length or a number that
// is not finite, or has bytes left over.

#include "Net/Wire/ByteReader.h"
#include "Net/Wire/ByteWriter.h"
#include "Net/Wire/MessagePack.h"

template <class M>
std::vector<uint8_t> Encode(const M& message) {
    ByteWriter writer;
    M::Layout(writer, message);
    return writer.Take();
}

template <class M>
M Decode(std::span<const uint8_t> payload) {
    ByteReader reader(payload);
    M message{};
    M::Layout(reader, message);
    reader.Finish();
    return message;
}

template <class M>
PimMessagePack::MessagePack EncodeFrame(const M& message) {
    return {static_cast<int32_t>(M::kType), Encode(message)};
}

/// A message of one byte, 1, that asks for something without arguments.
template <auto Type>
struct Signal {
    static constexpr auto kType = Type;
    uint8_t value = 1;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.value);
    }
    bool operator==(const Signal&) const = default;
};

/// A message whose payload the receiver does not read; it is sent as [1].
template <auto Type>
struct Unread {
    static constexpr auto kType = Type;

    template <class A, class M>
    static void Layout(A& a, M&) {
        a.Ignored();
    }
    bool operator==(const Unread&) const = default;
};
