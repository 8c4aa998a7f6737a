/*
 * Fills buffers through OpenSSL and builds numbers and hexadecimal text on top of that one call.
 */
#include "Net/Wire/SystemRandom.h"

#include "Net/Wire/Digest.h"

#include <openssl/rand.h>

#include <limits>
#include <stdexcept>
#include <vector>

void SystemRandom::Fill(std::span<uint8_t> bytes) {
    // RAND_bytes takes an int, so a longer span is refused before the cast could change its
    // length.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random source failed");
    }
}

uint32_t SystemRandom::U32() {
    uint8_t bytes[4];
    Fill(bytes);
    // bytes[0] is lowest: 1, 2, 0, 0 gives 513.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

std::string SystemRandom::Hex(size_t count) {
    std::vector<uint8_t> bytes(count);
    Fill(bytes);
    return ToHex(bytes);
}
