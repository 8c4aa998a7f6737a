// From launch to a usable hub on a fresh installation without a server, as a player sees it: the window opens, every
// frame is drawn and paced by the wall clock, and the clock stops once the hub has set itself up (its isInit). The
// check screen's half second of hand-over is part of it. The bar is 2 s.
//
// Counters: launch_s (wall seconds to the usable hub), frames (drawn on the way), check_s and loading_s (when the
// loading scene and the hub scene were reached).

#include "Engine/Core/Scene.h"
#include "UI/Menu/UI_Selection.h"
#include "playtest/Playtest.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMostFrames = 60 * 30;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

bool HubUsable() {
    const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
    return Scene::Name() == "Selection" && hub && hub->isInit;
}

void BM_LaunchToHub(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (auto _ : state) {
        TempFolder data;
        Playtest::Options options;
        options.game.dataFolder = data.Path();
        options.render = true;
        options.realtime = true;
        const auto start = Clock::now();
        Playtest game(options);
        double loading = 0, hub = 0;
        int frames = 0;
        while (!HubUsable() && frames < kMostFrames) {
            game.Step();
            ++frames;
            if (!loading && Scene::Name() == "Loading") loading = Seconds(Clock::now() - start);
            if (!hub && Scene::Name() == "Selection") hub = Seconds(Clock::now() - start);
        }
        const double seconds = Seconds(Clock::now() - start);
        state.SetIterationTime(seconds);
        if (!HubUsable()) state.SkipWithError("the hub was not reached");
        state.counters["launch_s"] = seconds;
        state.counters["frames"] = frames;
        state.counters["check_s"] = loading;
        state.counters["loading_s"] = hub;
    }
}

BENCHMARK(BM_LaunchToHub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
