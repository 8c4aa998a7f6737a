// The first bytes of a link, on both sides: the client's gathering of the server's first frame, cut into chunks,
// and the server's reading of the client's answer.

#include "Net/Wire/ClientHandshake.h"
#include "Net/Wire/KeyExchange.h"
#include "Net/Wire/MessagePack.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses where the stream is cut.
    const size_t step = data[0] % 17 + 1;
    const std::span<const uint8_t> stream(data + 1, size - 1);
    ClientHandshake handshake;
    ClientHandshake::Result result;
    size_t fed = 0;
    for (size_t at = 0; at < stream.size() && result.outcome == ClientHandshake::Outcome::pending; at += step) {
        const auto chunk = stream.subspan(at, std::min(step, stream.size() - at));
        fed = at + chunk.size();
        result = handshake.Push(chunk);
    }
    if (result.outcome == ClientHandshake::Outcome::keyed) {
        if (result.answer.size() != 17 || result.secret == 0 || result.secret >= 27473498376791ull) std::abort();
        if (result.rest.size() > fed) std::abort();
    }
    if (result.outcome == ClientHandshake::Outcome::plain && result.rest.size() != fed) std::abort();
    if (const auto frame = PimMessagePack::Deserialize2(stream)) {
        if (const auto key = KeyExchange::ReadAnswer(frame->Data); key && *key % 27473498376791ull == 0) std::abort();
    }
    return 0;
}
