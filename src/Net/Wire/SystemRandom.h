#pragma once

// Bytes from the system's random source, through OpenSSL: for keys, salts and tokens. Throws std::runtime_error
// when the source fails, which should never happen on a working system.

#include <cstdint>
#include <span>
#include <string>

namespace SystemRandom {

void Fill(std::span<uint8_t> bytes);
uint32_t U32();
/// `count` random bytes as lowercase hexadecimal.
std::string Hex(size_t count);

}  // namespace SystemRandom
