/*
 * Hashes a text in one OpenSSL call and spells the digest out as hexadecimal.
 */
#include "Net/Wire/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

std::string GenerateMD5(std::string_view text) {
    // Sized for OpenSSL's largest digest; `length` then says how many bytes count.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 failed");
    }
    return ToHex({digest, length});
}

std::string ToHex(std::span<const unsigned char> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // The high half comes first: byte 0xAF gives "a", then "f".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}
