#pragma once

// The 45-bit Diffie-Hellman exchange that keys the links' RC4 ciphers. Far too small to resist an attacker; the
// links keep it because their peers speak it. Private keys come from the system's random source.

#include <cstdint>
#include <stdexcept>

class DH64 {
public:
    static constexpr uint64_t kP = 0x18FCAC1C8A57;  // 27473498376791, prime
    static constexpr uint64_t kG = 5;

    /// A new private key, never 0, and its public key.
    static uint64_t KeyPair(uint64_t& publicKey);
    static uint64_t PublicKey(uint64_t privateKey) { return powmodp(kG, privateKey); }
    /// Throws std::invalid_argument for a public key that is 0 modulo p, which would give every peer the same secret.
    static uint64_t Secret(uint64_t privateKey, uint64_t anotherPublicKey) {
        return powmodp(anotherPublicKey, privateKey);
    }

    /// a * b mod p by adding and doubling; `a` below p.
    static uint64_t mul_mod_p(uint64_t a, uint64_t b);
    /// a to the power b mod p; b at least 1.
    static uint64_t pow_mod_p(uint64_t a, uint64_t b);
    static uint64_t powmodp(uint64_t a, uint64_t b);
};
