/*
 * Collects chunks across calls to Push until the first frame is whole, then decides the outcome
 * from that frame. A key offer leads to a fresh key pair, a shared secret and an answer, while the
 * other paths create no key.
 */
#include "Net/Wire/ClientHandshake.h"

#include "Net/Wire/ByteReader.h"
#include "Net/Wire/DH64.h"
#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/KeyExchange.h"

ClientHandshake::Result ClientHandshake::Push(std::span<const uint8_t> chunk) {
    gathered_.insert(gathered_.end(), chunk.begin(), chunk.end());
    Result result;
    if (gathered_.size() < 4) return result;
    const int32_t total = ByteReader(gathered_).I32();
    // Checked before waiting for the rest, so an impossible length is refused as soon as four
    // bytes are there.
    if (total < PimMessagePack::kHeaderSize || total > FrameAssembler::kMaxFrame) {
        result.outcome = Outcome::refused;
        return result;
    }
    if (gathered_.size() < static_cast<size_t>(total)) return result;
    const auto frame = PimMessagePack::Deserialize2(gathered_);
    if (frame->InnerType != KeyExchange::kOfferType) {
        result.outcome = Outcome::plain;
        result.rest.swap(gathered_);
        return result;
    }
    const auto serverKey = KeyExchange::ReadOffer(frame->Data);
    if (!serverKey) {
        result.outcome = Outcome::refused;
        return result;
    }
    uint64_t publicKey = 0;
    const uint64_t privateKey = DH64::KeyPair(publicKey);
    result.outcome = Outcome::keyed;
    result.secret = DH64::Secret(privateKey, *serverKey);
    result.answer = PimMessagePack::Serialize2(KeyExchange::Answer(publicKey));
    result.rest.swap(gathered_);
    // With 30 bytes gathered and an offer of 20, the last 10 stay as ciphertext.
    result.rest.erase(result.rest.begin(), result.rest.begin() + total);
    return result;
}
