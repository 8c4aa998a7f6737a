#pragma once

#include "Net/Wire/HexBytes.h"
#include "Net/Wire/WireCodec.h"

#include <gtest/gtest.h>

/// The message encodes to exactly these bytes, and these bytes decode to exactly the message.
template <class M>
void ExpectWire(const M& message, std::string_view hex) {
    const auto bytes = Hex(hex);
    EXPECT_EQ(Encode(message), bytes) << hex;
    try {
        EXPECT_TRUE(Decode<M>(bytes) == message) << hex;
    } catch (const DecodeError& error) {
        ADD_FAILURE() << hex << ": " << error.what();
    }
}

/// Every shorter payload than `hex` fails to decode, except the lengths in `valid`.
template <class M>
void ExpectTruncationsFail(std::string_view hex, std::initializer_list<size_t> valid = {}) {
    const auto bytes = Hex(hex);
    for (size_t length = 0; length < bytes.size(); ++length) {
        if (std::find(valid.begin(), valid.end(), length) != valid.end()) continue;
        EXPECT_THROW(Decode<M>(std::span(bytes).first(length)), DecodeError) << hex << " cut to " << length;
    }
}
