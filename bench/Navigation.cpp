// The navigation bake of a battle-sized field, and the crowd's step with as many agents as a battle has.

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMeshBaker.h"
#include "Engine/Navigation/NavigationComponents.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr float kFieldSide = 600;
constexpr int kObstacles = 2000;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr uint32_t kSeed = 7;
// How far a chased destination moves in a frame: a fighter at 6 units a second.
constexpr float kChaseStep = 0.1f;

/// The twelve triangles of a box, wound clockwise seen from outside.
void AppendBox(Vector3 centre, Vector3 size, NavBakeShape& shape) {
    const Vector3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            Vector3 normal(0), u(0), v(0);
            normal[axis] = side;
            u[(axis + 1) % 3] = half[(axis + 1) % 3];
            v[(axis + 2) % 3] = half[(axis + 2) % 3];
            const Vector3 middle = centre + normal * half;
            Vector3 quad[4] = {middle - u - v, middle + u - v, middle + u + v, middle - u + v};
            if (glm::dot(glm::cross(quad[1] - quad[0], quad[2] - quad[0]), normal) < 0) std::swap(quad[1], quad[3]);
            for (const int i : {0, 1, 2, 0, 2, 3}) shape.triangles.push_back(quad[i]);
        }
    }
    shape.bounds = {centre - half, centre + half};
}

const NavBakeInput& Field() {
    static const NavBakeInput input = [] {
        NavBakeInput field;
        field.options.obstacleLayers = LayerBit(9);
        AppendBox({0, -0.5f, 0}, {kFieldSide, 1, kFieldSide}, field.shapes.emplace_back());
        std::mt19937 random(kSeed);
        std::uniform_real_distribution<float> place(-kFieldSide / 2, kFieldSide / 2);
        std::uniform_real_distribution<float> side(1, 4);
        for (int i = 0; i < kObstacles; ++i) {
            NavBakeShape& box = field.shapes.emplace_back();
            box.ground = false;
            AppendBox({place(random), 1, place(random)}, {side(random), 2, side(random)}, box);
        }
        return field;
    }();
    return input;
}

void BM_BakeField(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) bytes = BakeNavMesh(Field()).Write().size();
    state.counters["kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_BakeField)->Unit(benchmark::kMillisecond)->Iterations(2);

/// A runtime whose open scene is the baked field.
class FieldRuntime {
public:
    FieldRuntime() {
        AddNavigationComponents(components_);
        folder_.Write("scenes/bench/Field.json", R"({"objects": []})");
        static const std::string mesh = BakeNavMesh(Field()).Write();
        folder_.Write("navmesh/bench/Field.bin", mesh);
        RuntimeSettings settings;
        settings.dataFolder = data_.Path();
        settings.contentRoots = {folder_.Path()};
        settings.components = &components_;
        runtime_ = std::make_unique<Runtime>(std::move(settings));
        Scene::Load("bench/Field");
        runtime_->Step(kFrameSeconds);
    }
    void Step() { runtime_->Step(kFrameSeconds); }

private:
    ComponentRegistry components_;
    TempFolder folder_;
    TempFolder data_;
    std::unique_ptr<Runtime> runtime_;
};

/// Agents that roam a 100 x 100 part of the field as bots do, setting their destination every frame: the same one, or
/// with the second argument one that moves a little every frame, as when they chase.
void BM_AgentsStep(benchmark::State& state) {
    const bool chasing = state.range(1) != 0;
    FieldRuntime field;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> place(-50, 50);
    const auto pointOnMesh = [&] {
        for (;;) {
            if (const auto hit = NavMesh::Sample({place(random), 0, place(random)}, 2)) return hit->position;
        }
    };
    std::vector<Ref<NavAgent>> agents;
    std::vector<Vector3> goals;
    for (int i = 0; i < state.range(0); ++i) {
        const Ref<Object> object = Object::Create("Agent");
        object->SetPosition(pointOnMesh());
        agents.push_back(object->AddComponent<NavAgent>());
        goals.push_back(pointOnMesh());
    }
    for (auto _ : state) {
        for (size_t i = 0; i < agents.size(); ++i) {
            if (FlatDistance(agents[i]->Owner().Position(), goals[i]) < 1.5f) goals[i] = pointOnMesh();
            if (chasing) goals[i].x += (state.iterations() % 2 ? 1 : -1) * kChaseStep;
            agents[i]->SetDestination(goals[i]);
        }
        field.Step();
    }
}
BENCHMARK(BM_AgentsStep)->Args({30, 0})->Args({120, 0})->Args({120, 1})->Unit(benchmark::kMicrosecond);

/// The controls' sample of every frame, on the large field.
void BM_Sample(benchmark::State& state) {
    FieldRuntime field;
    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> place(-kFieldSide / 2, kFieldSide / 2);
    int found = 0;
    for (auto _ : state) found += NavMesh::Sample({place(random), 0, place(random)}, 1.5f).has_value();
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_Sample);

}  // namespace

BENCHMARK_MAIN();
