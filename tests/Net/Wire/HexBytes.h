/*
 * Turns readable hex or plain text into byte vectors for the tests, throwing on malformed hex so
 * that a typing slip cannot pass as data.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Bytes written out by hand as hexadecimal; spaces and the '|' that separates fields are ignored.
inline std::vector<uint8_t> Hex(std::string_view text) {
    std::vector<uint8_t> bytes;
    // Holds the first digit of a pair, or -1 when none is waiting.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '|' || c == '\n') continue;
        // Capital letters are refused as well.
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) throw std::invalid_argument("not a hex digit");
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("an odd number of hex digits");
    return bytes;
}

inline std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}
