#pragma once

// One frame of a TCP link, both ways: int32 total length (payload + 8), int32 type, payload; little-endian.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace PimMessagePack {

inline constexpr int32_t kHeaderSize = 8;

struct MessagePack {
    int32_t InnerType = 0;
    std::vector<uint8_t> Data;

    int32_t DataSize() const { return static_cast<int32_t>(Data.size()); }
    bool operator==(const MessagePack&) const = default;
};

/// A new array of DataSize + 8 bytes.
std::vector<uint8_t> Serialize2(const MessagePack& pack);
/// Appends the frame to `out`, which may already hold others.
void Serialize2(const MessagePack& pack, std::vector<uint8_t>& out);
/// None for a total length below 8 or past the end of `bytes`; bytes after the frame are ignored.
std::optional<MessagePack> Deserialize2(std::span<const uint8_t> bytes);

}  // namespace PimMessagePack
