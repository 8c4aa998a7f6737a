#pragma once

// The RC4 stream cipher, which the battle server and the account service speak. It is not a secure cipher; the links
// keep it because their peers do. One cipher for each direction, each with its own place in the key stream.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

class RC4KeySizeException : public std::runtime_error {
public:
    explicit RC4KeySizeException(int size)
        : std::runtime_error("RC4Stream: invalid key size " + std::to_string(size)), size_(size) {}
    int Size() const { return size_; }

private:
    int size_;
};

class RC4Cipher {
public:
    /// The key's 8 bytes in little-endian order.
    explicit RC4Cipher(uint64_t key);
    /// Throws RC4KeySizeException for an empty key or one of more than 256 bytes.
    explicit RC4Cipher(std::span<const uint8_t> key);

    /// dst[k] = src[k] XOR the next key-stream byte; `dst` and `src` may be the same bytes.
    void XORKeyStream(std::span<uint8_t> dst, std::span<const uint8_t> src);
    void XORKeyStream(std::span<uint8_t> bytes) { XORKeyStream(bytes, bytes); }

private:
    void Schedule(std::span<const uint8_t> key);

    uint8_t s_[256];
    uint8_t i_ = 0;
    uint8_t j_ = 0;
};
