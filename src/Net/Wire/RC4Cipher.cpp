/*
 * Shuffles a table of 256 bytes by the key, then XORs data with bytes drawn from the table as it
 * keeps changing. The same call encrypts and decrypts, provided both sides process the same bytes
 * in the same order.
 */
#include "Net/Wire/RC4Cipher.h"

#include <algorithm>
#include <utility>

namespace {
constexpr size_t kMaxKey = 256;
}

RC4Cipher::RC4Cipher(uint64_t key) {
    uint8_t bytes[8];
    // Lowest byte first: key 0x0102 gives 2, 1, then six zeros.
    for (int k = 0; k < 8; ++k) bytes[k] = static_cast<uint8_t>(key >> (8 * k));
    Schedule(bytes);
}

RC4Cipher::RC4Cipher(std::span<const uint8_t> key) {
    if (key.empty() || key.size() > kMaxKey) throw RC4KeySizeException(static_cast<int>(key.size()));
    Schedule(key);
}

void RC4Cipher::Schedule(std::span<const uint8_t> key) {
    for (int k = 0; k < 256; ++k) s_[k] = static_cast<uint8_t>(k);
    uint8_t j = 0;
    for (size_t k = 0; k < 256; ++k) {
        j = static_cast<uint8_t>(j + s_[k] + key[k % key.size()]);
        std::swap(s_[k], s_[j]);
    }
}

void RC4Cipher::XORKeyStream(std::span<uint8_t> dst, std::span<const uint8_t> src) {
    const size_t count = std::min(dst.size(), src.size());
    for (size_t k = 0; k < count; ++k) {
        i_ = static_cast<uint8_t>(i_ + 1);
        j_ = static_cast<uint8_t>(j_ + s_[i_]);
        std::swap(s_[i_], s_[j_]);
        dst[k] = src[k] ^ s_[static_cast<uint8_t>(s_[i_] + s_[j_])];
    }
}
