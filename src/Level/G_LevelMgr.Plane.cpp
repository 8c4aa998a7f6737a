// The drop plane's start.

#include "Level/G_LevelMgr.h"
#include "Engine/Core/Random.h"
#include "Level/G_LevelPlane.h"

namespace {

constexpr float kSecondsPerMs = 0.001f;

}  // namespace

void G_LevelMgr::Plane_Init() {
    if (IsNet()) return;
    const Ref<G_LevelPlane> found = Plane();
    if (!found) return;
    // The upper bound is exclusive, so the road is a valid index from 0 to RoadCount() - 1.
    Net_PlaneCreate(GetTime(), Random::Range(0, found->RoadCount()));
    found->pLvMgr = this;
}

void G_LevelMgr::Net_PlaneCreate(double sTime, int road) {
    const Ref<G_LevelPlane> found = Plane();
    if (!found) return;
    const float sentSeconds = static_cast<float>(ToClockMs(sTime)) * kSecondsPerMs;
    // The plane is given the seconds since its start, not the start itself: started at 97 s and
    // now 100 s gives 3. A start ahead of the local clock counts as 0.
    found->SetCreateTime(std::max(GetTimeSecond() - sentSeconds, 0.0f), road);
}
