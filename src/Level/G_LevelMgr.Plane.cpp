// The drop plane's start.

#include "Level/G_LevelMgr.h"
#include "Engine/Core/Random.h"
#include "Level/G_LevelPlane.h"

void G_LevelMgr::Plane_Init() {
    if (IsNet()) return;
    const Ref<G_LevelPlane> found = Plane();
    if (!found) return;
    Net_PlaneCreate(GetTime(), Random::Range(0, found->RoadCount()));
    found->pLvMgr = this;
}

void G_LevelMgr::Net_PlaneCreate(double sTime, int road) {
    const Ref<G_LevelPlane> found = Plane();
    if (!found) return;
    const float sentSeconds = static_cast<float>(static_cast<int32_t>(static_cast<int64_t>(sTime))) * 0.001f;
    found->SetCreateTime(std::max(GetTimeSecond() - sentSeconds, 0.0f), road);
}
