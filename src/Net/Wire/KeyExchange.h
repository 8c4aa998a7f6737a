#pragma once

// The first frames of every TCP link: the server offers its public key (type 8, payload [1][key, 8 bytes]) and the
// client answers with its own (type 9, the same layout), both in plain. Each side then keys one RC4 cipher for each
// direction with the shared secret.

#include "Net/Wire/MessagePack.h"

#include <cstdint>
#include <optional>
#include <span>

namespace KeyExchange {

inline constexpr int32_t kOfferType = 8;
inline constexpr int32_t kAnswerType = 9;
inline constexpr uint8_t kMark = 1;

PimMessagePack::MessagePack Offer(uint64_t publicKey);
PimMessagePack::MessagePack Answer(uint64_t publicKey);
/// The peer's public key, or none for a payload that is short, lacks the mark, or holds a key that is 0 modulo p.
std::optional<uint64_t> ReadOffer(std::span<const uint8_t> payload);
inline std::optional<uint64_t> ReadAnswer(std::span<const uint8_t> payload) {
    return ReadOffer(payload);
}

}  // namespace KeyExchange
