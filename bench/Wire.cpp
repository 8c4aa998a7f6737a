// The wire layer's costs: the cipher and the reassembly per byte, a large message each way, the key exchange.

#include "Net/Wire/BattleMessages.h"
#include "Net/Wire/DH64.h"
#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/KcpSession.h"
#include "Net/Wire/RC4Cipher.h"

#include <benchmark/benchmark.h>

namespace {

// The cipher and its 40960 bytes are set up before the loop, so each timed pass is the keystream
// work alone. One cipher object serves all the passes.
void Rc4(benchmark::State& state) {
    RC4Cipher cipher(0x123456789a);
    std::vector<uint8_t> bytes(static_cast<size_t>(state.range(0)), 7);
    for (auto _ : state) {
        cipher.XORKeyStream(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Rc4)->Arg(40960);

// A frame loop's worth of 40960 bytes in chunks of 1460, as TCP hands them over.
void Reassembly(benchmark::State& state) {
    // Whole frames are appended until the stream holds at least 40960 bytes, so it can run past
    // that by part of a frame. The byte count at the end therefore uses the stream's real size.
    std::vector<uint8_t> stream;
    while (stream.size() < 40960) PimMessagePack::Serialize2(EncodeFrame(BattleMsg::FireReq{7, 1, 0, {8, 9}}), stream);
    for (auto _ : state) {
        FrameAssembler assembler;
        size_t frames = 0;
        // The last chunk is cut to what is left, since a subspan past the end is undefined. For a
        // stream of exactly 40960 bytes that is 28 chunks of 1460 and one of 80.
        for (size_t at = 0; at < stream.size(); at += 1460) {
            assembler.Push(std::span(stream).subspan(at, std::min<size_t>(1460, stream.size() - at)),
                           [&](PimMessagePack::MessagePack&&) { ++frames; });
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(Reassembly);

// The same 30 players and 400 items on every call, so that the encode and decode figures describe
// the same message.
BattleMsg::ReAllDataRequstRes Snapshot() {
    BattleMsg::ReAllDataRequstRes snapshot;
    for (int k = 0; k < 30; ++k) {
        snapshot.players.push_back({k + 1, 1, 2, 3, 900, "player name", 10, 11, 20, 2, {{30, 2}, {31, 1}, {32, 5}}});
    }
    for (int k = 0; k < 400; ++k) snapshot.items.push_back({k, 300, 1, 1.5f, 2.5f});
    return snapshot;
}

void SnapshotEncode(benchmark::State& state) {
    const auto snapshot = Snapshot();
    for (auto _ : state) benchmark::DoNotOptimize(Encode(snapshot));
}
BENCHMARK(SnapshotEncode);

void SnapshotDecode(benchmark::State& state) {
    // The message is encoded once, ahead of the loop, so the timing covers the decode alone.
    const auto bytes = Encode(Snapshot());
    for (auto _ : state) benchmark::DoNotOptimize(Decode<BattleMsg::ReAllDataRequstRes>(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(SnapshotDecode);

void KeyExchange(benchmark::State& state) {
    uint64_t peerPublic = 0;
    // Only the peer's public key is needed, so the returned half is dropped. The loop then times
    // one side's work: its own key pair and the shared secret.
    DH64::KeyPair(peerPublic);
    for (auto _ : state) {
        uint64_t own = 0;
        const uint64_t secret = DH64::Secret(DH64::KeyPair(own), peerPublic);
        benchmark::DoNotOptimize(secret);
    }
}
BENCHMARK(KeyExchange);

// One message of 4 KB through two sessions on a lossless path, acknowledgements included.
void KcpRoundTrip(benchmark::State& state) {
    // Each session's output feeds the other, yet one has to be constructed first. The lambdas
    // capture these pointers by reference, so both must be set before anything is sent.
    KcpSession* receiverPtr = nullptr;
    KcpSession* senderPtr = nullptr;
    KcpSession sender(1, [&](std::span<const uint8_t> packet) { receiverPtr->Input(packet); });
    KcpSession receiver(1, [&](std::span<const uint8_t> packet) { senderPtr->Input(packet); });
    senderPtr = &sender;
    receiverPtr = &receiver;
    sender.SetNoDelay(1, 10, 2, true);
    receiver.SetNoDelay(1, 10, 2, true);
    const std::vector<uint8_t> message(4096, 3);
    std::vector<uint8_t> buffer(8192);
    // The sessions live through all the passes, so their clock runs on too rather than starting
    // again at 0.
    uint32_t now = 0;
    for (auto _ : state) {
        sender.Send(message);
        int got = -1;
        // Recv stays negative until the whole message has arrived. Each turn moves the simulated
        // clock on by 10 without sleeping, so the benchmark measures work and not waiting.
        while (got < 0) {
            now += 10;
            sender.Update(now);
            receiver.Update(now);
            got = receiver.Recv(buffer);
        }
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(KcpRoundTrip);

}  // namespace

BENCHMARK_MAIN();
