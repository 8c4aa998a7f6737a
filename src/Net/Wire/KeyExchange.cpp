/*
 * Builds and reads the key frames that open a link. Offer and answer share one layout and differ
 * only in frame type, so a single reader serves both.
 */
#include "Net/Wire/KeyExchange.h"

#include "Net/Wire/ByteReader.h"
#include "Net/Wire/ByteWriter.h"
#include "Net/Wire/DH64.h"

namespace {

PimMessagePack::MessagePack KeyFrame(int32_t type, uint64_t publicKey) {
    ByteWriter writer;
    writer.U8(KeyExchange::kMark);
    writer.U64(publicKey);
    return {type, writer.Take()};
}

}  // namespace

PimMessagePack::MessagePack KeyExchange::Offer(uint64_t publicKey) {
    return KeyFrame(kOfferType, publicKey);
}

PimMessagePack::MessagePack KeyExchange::Answer(uint64_t publicKey) {
    return KeyFrame(kAnswerType, publicKey);
}

std::optional<uint64_t> KeyExchange::ReadOffer(std::span<const uint8_t> payload) {
    try {
        ByteReader reader(payload);
        if (reader.U8() != kMark) return std::nullopt;
        const uint64_t key = reader.U64();
        // A multiple of p would give a shared secret of 0 whatever the private exponent.
        if (key % DH64::kP == 0) return std::nullopt;
        return key;
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}
