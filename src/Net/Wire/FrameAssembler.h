#pragma once

// Cuts frames out of a byte stream that arrives in arbitrary chunks. Both TCP links share it.
//
// A total length of 0 or below, or one above kMaxFrame that the buffer can't yet hold, can't start a frame: the
// assembler drops one byte and looks again, as a resynchronisation. Lengths of 1 to 7 consume that many bytes and
// yield nothing. Dropping bytes moves a read offset, so rubbish costs linear time however long it is.
// Touched by one thread at a time (the receiving one); it holds no lock.

#include "Net/Wire/MessagePack.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class FrameAssembler {
public:
    /// The largest total length that waits for more bytes.
    static constexpr int32_t kMaxFrame = 65536;

    using FrameHandler = std::function<void(PimMessagePack::MessagePack&&)>;

    /// Appends `chunk` and hands each whole frame to `handler` in order. An exception from `handler` ends this call
    /// and propagates; the frames cut so far are gone and the bytes after them stay buffered.
    void Push(std::span<const uint8_t> chunk, const FrameHandler& handler);
    size_t Buffered() const { return buffer_.size() - start_; }
    void Clear();

private:
    void Compact();

    std::vector<uint8_t> buffer_;
    size_t start_ = 0;  // bytes before it are consumed
};
