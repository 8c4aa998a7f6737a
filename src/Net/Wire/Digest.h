#pragma once

// Digests through OpenSSL.

#include <span>
#include <string>
#include <string_view>

/// The MD5 digest of the text's bytes (UTF-8) as 32 lowercase hexadecimal digits. MD5 is broken for security; it is
/// kept where a peer expects it, such as the account service's passcode.
std::string GenerateMD5(std::string_view text);
std::string ToHex(std::span<const unsigned char> bytes);
