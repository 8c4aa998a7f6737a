#pragma once

// The client's side of a link's first frame, apart from any socket: it gathers bytes until the server's first
// frame is whole, then either answers a key offer (keyed), switches to plain for any other frame, or refuses a
// frame that can't be used: one that claims more than FrameAssembler::kMaxFrame or fewer than 8 bytes, a short key
// frame, one without its mark, or a public key that is 0 modulo p. A refused link gets no keys and delivers nothing.

#include <cstdint>
#include <span>
#include <vector>

class ClientHandshake {
public:
    enum class Outcome { pending, keyed, plain, refused };

    struct Result {
        Outcome outcome = Outcome::pending;
        std::vector<uint8_t> answer;  // keyed: the plain reply frame to send before anything else
        uint64_t secret = 0;          // keyed: the key of both ciphers
        std::vector<uint8_t> rest;    // keyed: ciphertext after the offer; plain: every byte gathered
    };

    /// Gathers `chunk`; once an outcome other than pending is given, the handshake is over.
    Result Push(std::span<const uint8_t> chunk);

private:
    std::vector<uint8_t> gathered_;
};
