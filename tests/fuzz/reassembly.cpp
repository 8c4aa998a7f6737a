// The frame reassembly, fed in chunks whose sizes the input chooses. Every frame it yields must be one that
// Serialize2 gives back byte for byte, and the bytes consumed must never exceed those fed.

#include "Net/Wire/FrameAssembler.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t step = static_cast<size_t>(data[0]) * 3 + 1;
    const std::span<const uint8_t> stream(data + 1, size - 1);
    FrameAssembler assembler;
    size_t yielded = 0;
    for (size_t at = 0; at < stream.size(); at += step) {
        assembler.Push(stream.subspan(at, std::min(step, stream.size() - at)),
                       [&](PimMessagePack::MessagePack&& frame) {
                           const auto bytes = PimMessagePack::Serialize2(frame);
                           yielded += bytes.size();
                           if (PimMessagePack::Deserialize2(bytes) != frame) std::abort();
                       });
    }
    if (yielded + assembler.Buffered() > stream.size()) std::abort();
    return 0;
}
