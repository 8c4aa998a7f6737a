/*
 * Keeps running draw totals in a runtime service and moves them to the last frame's at EndFrame.
 * Without a runtime, reads give zeros and counts are dropped.
 */
#include "Engine/Render/DrawStats.h"

#include "Engine/Core/Runtime.h"

namespace {

struct DrawCounters {
    DrawStats::Counts current;
    DrawStats::Counts last;
};

DrawCounters* Counters() {
    return Runtime::Exists() ? &Runtime::Service<DrawCounters>() : nullptr;
}

}  // namespace

namespace DrawStats {

Counts LastFrame() {
    const DrawCounters* counters = Counters();
    return counters ? counters->last : Counts{};
}

Counts Current() {
    const DrawCounters* counters = Counters();
    return counters ? counters->current : Counts{};
}

void Count(int64_t triangles, int instances) {
    DrawCounters* counters = Counters();
    if (!counters) return;
    counters->current.drawCalls += 1;
    counters->current.instances += instances;
    // Triangles are per copy: 12 triangles in 50 copies add 600, with one draw call.
    counters->current.triangles += triangles * instances;
}

void BeginFrame() {
    // Discards what was drawn between frames.
    if (DrawCounters* counters = Counters()) counters->current = {};
}

void EndFrame() {
    DrawCounters* counters = Counters();
    if (!counters) return;
    counters->last = counters->current;
    counters->current = {};
}

}  // namespace DrawStats
