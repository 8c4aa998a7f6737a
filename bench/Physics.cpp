// Ray, sweep and overlap queries on a map of 2,000 boxes, the size of a battle map's obstacles.

#include "Engine/Physics/Physics.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kBoxes = 2000;
constexpr int kFighters = 50;
constexpr float kMapSide = 600;
constexpr int kObstacleLayer = 9;
constexpr int kFighterLayer = 8;
constexpr LayerMask kAll = LayerBit(kObstacleLayer) | LayerBit(kFighterLayer);
constexpr float kShotRange = 30;
constexpr int kSamples = 1024;  // a power of two

/// A square map of turned boxes and a crowd of capsules, with rays and centres drawn once.
class Map {
public:
    enum class Settle { yes, no };

    explicit Map(Settle settle = Settle::yes) : runtime_(RuntimeSettings{}), random_(1) {
        std::uniform_real_distribution<float> place(0, kMapSide), extent(1, 8), turn(0, 360);
        for (int i = 0; i < kBoxes; ++i) {
            const Ref<Object> box = Object::Create("Box");
            box->SetLayer(kObstacleLayer);
            box->SetPosition({place(random_), 1, place(random_)});
            box->SetRotation(Euler(0, turn(random_), 0));
            box->AddComponent<BoxCollider>()->SetSize({extent(random_), 2, extent(random_)});
        }
        for (int i = 0; i < kFighters; ++i) fighters_.push_back(AddFighter({place(random_), 0, place(random_)}));
        for (int i = 0; i < kSamples; ++i) {
            const float yaw = turn(random_) * kDegToRad;
            rays_.push_back({{place(random_), 1, place(random_)}, {std::sin(yaw), 0, std::cos(yaw)}});
        }
        // One query brings the new colliders into the tree, which is then measured alone.
        if (settle == Settle::yes) Physics::Raycast(rays_[0], kShotRange, kAll);
    }

    const Ray& NextRay() { return rays_[next_++ & (kSamples - 1)]; }
    std::vector<Ref<Object>>& Fighters() { return fighters_; }

private:
    Ref<Object> AddFighter(Vector3 position) {
        const Ref<Object> fighter = Object::Create("Fighter");
        fighter->SetLayer(kFighterLayer);
        fighter->SetPosition(position);
        fighter->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
        return fighter;
    }

    Runtime runtime_;
    std::mt19937 random_;
    std::vector<Ray> rays_;
    std::vector<Ref<Object>> fighters_;
    unsigned next_ = 0;
};

void RaycastAmongBoxes(benchmark::State& state) {
    Map map;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(map.NextRay(), kShotRange, kAll));
}
BENCHMARK(RaycastAmongBoxes);

void RaycastAllAmongBoxes(benchmark::State& state) {
    Map map;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::RaycastAll(map.NextRay(), kShotRange, kAll));
}
BENCHMARK(RaycastAllAmongBoxes);

/// An item pick-up check: what lies within 2.5 of a fighter.
void OverlapSphereAmongBoxes(benchmark::State& state) {
    Map map;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::OverlapSphere(map.NextRay().origin, 2.5f, kAll));
}
BENCHMARK(OverlapSphereAmongBoxes);

/// A bot's cover search: a sphere of 20 moved 1 ahead.
void CoverSweepAmongBoxes(benchmark::State& state) {
    Map map;
    for (auto _ : state) benchmark::DoNotOptimize(Physics::SphereCastAll(map.NextRay(), 20, 1, kAll));
}
BENCHMARK(CoverSweepAmongBoxes);

/// A frame's worth: every fighter moves, then one ray sees the moves.
void MoveFightersThenRaycast(benchmark::State& state) {
    Map map;
    const Vector3 step(0.01f, 0, 0);
    for (auto _ : state) {
        for (const Ref<Object>& fighter : map.Fighters()) fighter->SetPosition(fighter->Position() + step);
        benchmark::DoNotOptimize(Physics::Raycast(map.NextRay(), kShotRange, kAll));
    }
    state.counters["fighters"] = kFighters;
}
BENCHMARK(MoveFightersThenRaycast);

/// What the first query after a scene's load pays: bringing 2,000 new boxes into the tree.
void FirstRaycastAfterLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Map map(Map::Settle::no);
            state.ResumeTiming();
            benchmark::DoNotOptimize(Physics::Raycast(map.NextRay(), kShotRange, kAll));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(FirstRaycastAfterLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
