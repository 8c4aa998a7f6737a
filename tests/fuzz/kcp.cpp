// KCP input from a hostile peer: datagrams cut from the input are fed to a session that also sends, updates and
// receives between them. It must never crash, and whatever it delivers must fit the size it announced.

#include "Net/Wire/KcpSession.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t sent = 0;
    KcpSession session(0x11223344, [&](std::span<const uint8_t> packet) { sent += packet.size(); });
    session.SetNoDelay(1, 10, 2, false);
    const uint8_t hello[] = {1, 2, 3};
    session.Send(hello);
    uint32_t now = 0xffffff00;
    std::vector<uint8_t> buffer(1 << 18);
    for (size_t at = 0; at + 1 < size;) {
        // Each datagram is preceded by its length byte, in units of 8 bytes.
        const size_t length = std::min(static_cast<size_t>(data[at]) * 8, size - at - 1);
        session.Input(std::span(data + at + 1, length));
        at += 1 + length;
        now += 37;
        session.Update(now);
        const int peeked = session.PeekSize();
        const int received = session.Recv(buffer);
        if (peeked >= 0 && received != peeked) std::abort();
        if (peeked < 0 && received >= 0) std::abort();
    }
    (void)session.Check(now);
    return 0;
}
