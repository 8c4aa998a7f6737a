/*
 * Turns the monotonic counter into wall-clock milliseconds by adding one fixed offset.
 */
#include "Net/Wire/Clock.h"

#include <chrono>

namespace {

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t OffsetMs() {
    // A local static is initialised once even when several threads call, so later changes of the
    // system clock have no effect.
    static const int64_t offset =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() -
        SteadyMs();
    return offset;
}

}  // namespace

uint64_t Clock::iclock64() {
    return static_cast<uint64_t>(SteadyMs() + OffsetMs());
}

uint32_t Clock::iclock32() {
    return static_cast<uint32_t>(iclock64());
}
