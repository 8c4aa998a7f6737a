// The battle server under the load of full rooms: one server, whose battles run on its one thread, holds 20 rooms
// of 30 scripted players who move ten times a second, shoot, ask for far fighters and their hit points and keep
// their links alive. Measured: how long the hit-point requests wait for their answers, and the bytes a second that
// one player sends and receives.

#include "Server/LocalServer.h"
#include "Server/ScriptedClient.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace {

using namespace BattleMsg;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRooms = 20;
constexpr int kRoomSize = 30;
constexpr int kClientThreads = 6;
constexpr auto kStep = 100ms;         // a player's move upload
constexpr int kPhases = 10;           // players are not in step: each tenth moves 10 ms after the one before
constexpr int kHpEverySteps = 5;      // a hit-point request every 0.5 s
constexpr int kFireEverySteps = 10;   // a knife thrust at nothing every second
constexpr int kFarEverySteps = 20;    // the far fighters every 2 s
constexpr int kAliveEverySteps = 40;  // keep-alive every 4 s
constexpr auto kMeasure = 10s;
constexpr float kSpread = 150;  // players stand within this of the island's middle

struct Player {
    std::unique_ptr<ScriptedClient> link;
    int32_t id = 0;
    std::atomic<bool> inBattle{false};
    float x = 0, z = 0, heading = 0;
    std::deque<Clock::time_point> asked;  // hit-point requests waiting for their answers, on the client's thread
};

class Load {
public:
    explicit Load(uint16_t port) : players_(kRooms * kRoomSize) {
        for (size_t k = 0; k < players_.size(); ++k) {
            Player& player = players_[k];
            player.heading = static_cast<float>(k) * 0.7f;
            player.x = std::cos(player.heading) * kSpread * static_cast<float>(k % 7) / 7;
            player.z = std::sin(player.heading) * kSpread * static_cast<float>(k % 7) / 7;
            auto& io = threads_[k % kClientThreads].Io();
            player.link = std::make_unique<ScriptedClient>(
                io, port, [this, &player](ScriptedClient& link, const ScriptedClient::Frame& frame) {
                    OnFrame(player, link, frame);
                });
        }
    }

    bool WaitForBattles(std::chrono::seconds wait) {
        const auto end = Clock::now() + wait;
        while (Clock::now() < end) {
            if (std::all_of(players_.begin(), players_.end(), [](const Player& p) { return p.inBattle.load(); }))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    /// Plays the scripts for `duration` and gives the answer times in milliseconds.
    std::vector<double> Play(Clock::duration duration) {
        const auto end = Clock::now() + duration;
        auto next = Clock::now();
        for (int tick = 0; Clock::now() < end; ++tick) {
            next += kStep / kPhases;
            const size_t phase = static_cast<size_t>(tick % kPhases);
            const int step = tick / kPhases;
            for (size_t t = 0; t < kClientThreads; ++t) {
                asio::post(threads_[t].Io(), [this, t, step, phase] {
                    for (size_t k = t; k < players_.size(); k += kClientThreads) {
                        if (k % kPhases == phase) Step(players_[k], step);
                    }
                });
            }
            std::this_thread::sleep_until(next);
        }
        std::this_thread::sleep_for(200ms);  // the last answers
        const std::lock_guard lock(mutex_);
        return samples_;
    }

    const Player& First() const { return players_.front(); }

private:
    void OnFrame(Player& player, ScriptedClient& link, const ScriptedClient::Frame& frame) {
        switch (static_cast<TCPMsgType>(frame.InnerType)) {
            case TCPMsgType::ServerCheck:
                player.id = Decode<ServerCheck>(frame.Data).netId;
                link.Send(ClientAnswer{});
                link.Send(StartToMatchReq{1, -1, -1, 3, "-1", "p" + std::to_string(player.id)});
                break;
            case TCPMsgType::GoingToGameSceneRes:
                link.Send(PlayerJumpReq{player.id});
                player.inBattle = true;
                break;
            case TCPMsgType::SyncHpRes:
                if (!player.asked.empty()) {
                    const double ms =
                        std::chrono::duration<double, std::milli>(Clock::now() - player.asked.front()).count();
                    player.asked.pop_front();
                    const std::lock_guard lock(mutex_);
                    samples_.push_back(ms);
                }
                break;
            default:
                break;
        }
    }

    void Step(Player& player, int step) {
        if (!player.inBattle) return;
        player.heading += 0.05f;
        const float dx = std::cos(player.heading), dz = std::sin(player.heading);
        player.x += dx * 0.6f;
        player.z += dz * 0.6f;
        player.link->Send(PlayerMoveReq{player.x, player.z, MoveDetail{dx, dz, 6, dx, dz}});
        if (step % kHpEverySteps == 0) {
            player.asked.push_back(Clock::now());
            player.link->Send(SyncHpReq{});
        }
        if (step % kFireEverySteps == 0) player.link->Send(FireReq{player.id, dx, dz, {}});
        if (step % kFarEverySteps == 0) player.link->Send(SyncFarAwayPlrReq{});
        if (step % kAliveEverySteps == 0) player.link->Send(KeepAliveReq{});
    }

    std::array<ClientThread, kClientThreads> threads_;
    std::vector<Player> players_;
    std::mutex mutex_;
    std::vector<double> samples_;
};

/// Seconds of processor time that the server's thread has used so far.
double ServerThreadSeconds() {
    double seconds = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name != "fogfall-server") continue;
        std::ifstream stat(task.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int k = 3; k <= 15 && fields >> field; ++k) {
            if (k == 14) utime = std::stol(field);
            if (k == 15) stime = std::stol(field);
        }
        seconds += static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return seconds;
}

double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<size_t>(share * static_cast<double>(samples.size())))];
}

void FullRooms(benchmark::State& state) {
    ServerOptions options;
    options.webPort = options.battlePort = options.accountPort = 0;
    options.roomSize = kRoomSize;
    options.waitSeconds = 600;  // the rooms close as they fill
    options.fogCalmSeconds = 5;
    options.fogTimeScale = 0.2;
    LocalServer server(options);
    server.Start();
    auto load = std::make_unique<Load>(server.Ports().battle);
    if (!load->WaitForBattles(60s)) {
        state.SkipWithError("the rooms did not fill");
        return;
    }
    for (auto _ : state) {
        const size_t inBefore = load->First().link->BytesIn(), outBefore = load->First().link->BytesOut();
        const double cpuBefore = ServerThreadSeconds();
        const auto samples = load->Play(kMeasure);
        const double seconds = std::chrono::duration<double>(kMeasure).count();
        state.counters["answers"] = static_cast<double>(samples.size());
        state.counters["server_core"] = (ServerThreadSeconds() - cpuBefore) / seconds;
        state.counters["p50_ms"] = Percentile(samples, 0.5);
        state.counters["p99_ms"] = Percentile(samples, 0.99);
        state.counters["max_ms"] = Percentile(samples, 1);
        state.counters["client_in_Bps"] = static_cast<double>(load->First().link->BytesIn() - inBefore) / seconds;
        state.counters["client_out_Bps"] = static_cast<double>(load->First().link->BytesOut() - outBefore) / seconds;
    }
    load.reset();
}
BENCHMARK(FullRooms)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
