/*
 * Draws private keys and does the modular arithmetic behind public keys and secrets, by doubling
 * and squaring so that no intermediate value outgrows 64 bits.
 */
#include "Net/Wire/DH64.h"

#include "Net/Wire/SystemRandom.h"

namespace {
constexpr uint32_t kLow31 = 0x7FFFFFFF;
}

uint64_t DH64::KeyPair(uint64_t& publicKey) {
    // Two 31-bit draws, the second one raised by one, so the key is never 0.
    const uint64_t high = SystemRandom::U32() & kLow31;
    const uint64_t low = (SystemRandom::U32() & kLow31) + 1;
    const uint64_t privateKey = high << 32 | low;
    publicKey = PublicKey(privateKey);
    return privateKey;
}

uint64_t DH64::mul_mod_p(uint64_t a, uint64_t b) {
    uint64_t m = 0;
    while (b != 0) {
        if (b & 1) {
            // Both values stay below p, so comparing m with p - a reduces the sum without a
            // division.
            const uint64_t t = kP - a;
            m = m >= t ? m - t : m + a;
        }
        a = a >= kP - a ? a * 2 - kP : a * 2;
        b >>= 1;
    }
    return m;
}

uint64_t DH64::pow_mod_p(uint64_t a, uint64_t b) {
    if (b == 1) return a;
    // With a = 5 and b = 5, the recursion gives 25, squaring gives 625 and the odd bit makes it
    // 3125.
    uint64_t t = pow_mod_p(a, b >> 1);
    t = mul_mod_p(t, t);
    if (b & 1) t = mul_mod_p(t, a);
    return t;
}

uint64_t DH64::powmodp(uint64_t a, uint64_t b) {
    // Reduced first, so that multiples of p are caught as zero too.
    if (a >= kP) a %= kP;
    if (a == 0) throw std::invalid_argument("DH64 zero public key");
    if (b == 0) throw std::invalid_argument("DH64 zero private key");
    return pow_mod_p(a, b);
}
