#pragma once

#include <cstdint>

/// Milliseconds since 1 January 1970, read from the monotonic counter so that it never steps back; the offset to
/// the system clock is taken once, at first use. Truncated to 32 bits, it wraps about every 49.7 days, which the
/// KCP session's time arithmetic allows for.
class Clock {
public:
    static uint32_t iclock32();
    static uint64_t iclock64();
};
