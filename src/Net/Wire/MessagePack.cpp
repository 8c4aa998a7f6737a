/*
 * Converts between a MessagePack and its framed bytes; the length field written by one direction
 * is what the other checks before it takes the payload.
 */
#include "Net/Wire/MessagePack.h"

#include "Net/Wire/ByteReader.h"
#include "Net/Wire/ByteWriter.h"

namespace PimMessagePack {

std::vector<uint8_t> Serialize2(const MessagePack& pack) {
    std::vector<uint8_t> out;
    out.reserve(pack.Data.size() + kHeaderSize);
    Serialize2(pack, out);
    return out;
}

void Serialize2(const MessagePack& pack, std::vector<uint8_t>& out) {
    ByteWriter writer;
    // The length includes the header itself: 5 payload bytes give 13.
    writer.I32(pack.DataSize() + kHeaderSize);
    writer.I32(pack.InnerType);
    out.insert(out.end(), writer.Data().begin(), writer.Data().end());
    out.insert(out.end(), pack.Data.begin(), pack.Data.end());
}

std::optional<MessagePack> Deserialize2(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    ByteReader reader(bytes);
    const int32_t total = reader.I32();
    // The first test also rejects negative totals, which the cast to size_t would otherwise turn
    // into huge values.
    if (total < kHeaderSize || static_cast<size_t>(total) > bytes.size()) return std::nullopt;
    MessagePack pack;
    pack.InnerType = reader.I32();
    const auto payload = reader.Take(static_cast<size_t>(total - kHeaderSize));
    pack.Data.assign(payload.begin(), payload.end());
    return pack;
}

}  // namespace PimMessagePack
