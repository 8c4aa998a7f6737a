// A whole local battle without drawing and without a window, from the drop until one fighter is left: the game's cost
// per frame with all its bots, bosses and creatures, against real time (60 frames a second). Also the battle scene's
// load, and the process's peak memory.
//
// Counters: frame_ms (mean), p99_ms, realtime (game seconds per wall second), frames, load_ms, peak_mb, and left: the
// fighters still alive at the end, 1 unless the battle ran into its cap of frames. A battle of more fighters than the
// first one run also reports vs_first, its frame_ms over the first's: run both sizes at once to read off how the cost
// grows with the number of fighters.

#include "App/Game.h"
#include "Data/Match/Data_Game.h"
#include "Engine/Core/Scene.h"
#include "Level/G_LevelMgr.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint64_t kSeed = 3;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kLongestFrames = 12 * 60 * 60;
constexpr double kPercentile = 0.99;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// The fighters and mean frame of the first battle that this run measured; none yet while fighters is 0.
struct FirstBattle {
    int fighters = 0;
    double frameMs = 0;
};
FirstBattle first;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_Battle(benchmark::State& state) {
    const int fighters = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TempFolder data;
        GameOptions options;
        options.scene = "GameField_Battle";
        options.seed = kSeed;
        options.dataFolder = data.Path();
        Game game(options);
        // A battle learns its count from the waiting room; one opened directly would take the developer settings'.
        TAVO_Data::Data_Game::Instance().PlayerMax = fighters;
        TAVO_Data::Data_Game::Instance().PlayerNum = fighters;
        game.Start();

        // The first open of the scene, then a second one that finds every file read before.
        while (Scene::Name() != "GameField_Battle") game.Step(kFrameSeconds);
        Scene::Load("GameField_Battle");
        const auto loadStart = Clock::now();
        game.Step(kFrameSeconds);
        game.Step(kFrameSeconds);
        const double loadMs = Milliseconds(Clock::now() - loadStart);

        const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>();
        for (int frame = 0; level->PlayerNow < fighters; ++frame) {
            if (frame == kLongestFrames) return state.SkipWithError("the battle never gathered all its fighters");
            game.Step(kFrameSeconds);
        }
        std::vector<double> frames;
        frames.reserve(kLongestFrames);
        const auto battleStart = Clock::now();
        while (level->PlayerNow > 1 && static_cast<int>(frames.size()) < kLongestFrames) {
            const auto start = Clock::now();
            game.Step(kFrameSeconds);
            frames.push_back(Milliseconds(Clock::now() - start));
        }
        const double wallSeconds = Milliseconds(Clock::now() - battleStart) / 1000;
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        const double total = Milliseconds(Clock::now() - battleStart);
        state.counters["frames"] = static_cast<double>(frames.size());
        const double frameMs = total / static_cast<double>(std::max<size_t>(1, frames.size()));
        state.counters["frame_ms"] = frameMs;
        state.counters["left"] = level->PlayerNow;
        if (first.fighters == 0) {
            first = {fighters, frameMs};
        } else if (fighters > first.fighters) {
            state.counters["vs_first"] = frameMs / first.frameMs;
        }
        state.counters["p99_ms"] = sorted.empty() ? 0 : sorted[static_cast<size_t>(kPercentile * (sorted.size() - 1))];
        state.counters["realtime"] = static_cast<double>(frames.size()) / 60.0 / std::max(wallSeconds, 1e-9);
        state.counters["load_ms"] = loadMs;
        state.counters["peak_mb"] = PeakMegabytes();
    }
}
BENCHMARK(BM_Battle)->Arg(30)->Arg(120)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
