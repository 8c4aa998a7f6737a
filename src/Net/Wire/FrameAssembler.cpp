/*
 * Appends each chunk to one buffer, reads the length at start_ and then cuts a frame, skips a byte
 * or waits for more. Compact runs at the start of Push, before any span into the buffer exists.
 */
#include "Net/Wire/FrameAssembler.h"

#include "Net/Wire/ByteReader.h"

void FrameAssembler::Push(std::span<const uint8_t> chunk, const FrameHandler& handler) {
    Compact();
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
    while (Buffered() >= 4) {
        const std::span<const uint8_t> rest(buffer_.data() + start_, Buffered());
        const int32_t total = ByteReader(rest).I32();
        if (total <= 0) {
            ++start_;
            continue;
        }
        if (static_cast<size_t>(total) > rest.size()) {
            if (total <= kMaxFrame) break;
            ++start_;
            continue;
        }
        // Advanced before the handler runs, so a frame whose handler throws is not delivered
        // again.
        start_ += static_cast<size_t>(total);
        if (auto frame = PimMessagePack::Deserialize2(rest.first(static_cast<size_t>(total)))) {
            handler(std::move(*frame));
        }
    }
}

void FrameAssembler::Clear() {
    buffer_.clear();
    start_ = 0;
}

// Moves the unread bytes to the front once the consumed part outweighs them, which keeps appends amortised linear.
void FrameAssembler::Compact() {
    if (start_ == 0) return;
    // With 300 bytes consumed and 200 unread, the 200 are moved; with 100 consumed, nothing is.
    if (start_ >= Buffered()) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
}
