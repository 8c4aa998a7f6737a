// Random fingers and keys over every screen and battle that they reach, with the game in a process of its own: no
// crash, no hang, no engine fault and no screen without a way on. Each offline case plays a few minutes of game time
// on a fixed seed, many times faster than real time. The online case plays two players at once against the real
// fogfall-server at the wall clock's pace, so it is kept short: a minute and a half of wall time, which ./check runs
// beside the network journeys. FOGFALL_MONKEY_SECONDS plays each case that long instead (3600 for the hour; online that
// is an hour of wall time), and FOGFALL_MONKEY_SEEDS ("1-5", "7,9") chooses the seeds.

#include "robustness/Monkey.h"
#include "robustness/ServerProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kShortSeconds = 60;
constexpr double kShortOnlineSeconds = 60;
#else
constexpr double kShortSeconds = 180;
constexpr double kShortOnlineSeconds = 90;
#endif

double SecondsToPlay(double fallback = kShortSeconds) {
    const char* text = std::getenv("FOGFALL_MONKEY_SECONDS");
    return text && *text ? std::stod(text) : fallback;
}

struct Way {
    const char* name;
    std::vector<std::string> arguments;
};

/// The ways a player starts the game: by touch and by keyboard, on each screen shape, and straight into the guide.
const Way kWays[] = {
    {"Touch", {}},
    {"Keyboard", {"--keyboard"}},
    {"Guide", {"--scene", "GameField_Guide"}},
    {"Narrow", {"--size", "960x720"}},
    {"WideKeyboard", {"--size", "1560x720", "--keyboard"}},
};

std::vector<uint64_t> Seeds(uint64_t fallback) {
    const char* text = std::getenv("FOGFALL_MONKEY_SEEDS");
    if (!text || !*text) return {fallback};
    std::vector<uint64_t> seeds;
    std::stringstream list(text);
    for (std::string part; std::getline(list, part, ',');) {
        const size_t dash = part.find('-');
        const uint64_t first = std::stoull(part.substr(0, dash));
        const uint64_t last = dash == std::string::npos ? first : std::stoull(part.substr(dash + 1));
        for (uint64_t seed = first; seed <= last; ++seed) seeds.push_back(seed);
    }
    return seeds;
}

class MonkeyTest : public ::testing::TestWithParam<size_t> {};

TEST_P(MonkeyTest, FindsNoCrashFaultOrDeadEnd) {
    const Way& way = kWays[GetParam()];
    for (const uint64_t seed : Seeds(GetParam() + 1)) {
        TempFolder data;
        Monkey monkey(seed, {.arguments = way.arguments});
        monkey.Play(SecondsToPlay(), data.Path());
        std::cout << way.name << " seed " << seed << ": " << monkey.Summary() << std::endl;
        for (const std::string& trouble : monkey.Result().troubles) ADD_FAILURE() << trouble;
        EXPECT_GE(monkey.Result().seconds, SecondsToPlay());
        EXPECT_GT(monkey.Result().scenes.size(), 1u) << "it never left its first scene";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, MonkeyTest, ::testing::Range<size_t>(0, std::size(kWays)),
                         [](const auto& info) { return std::string(kWays[info.param].name); });

/// A small room whose waiting room waits long enough that two players who press start at random times often meet
/// in it, and whose fog ends a battle within a few minutes, so that the result and the way back are reached too.
const std::vector<std::string> kOnlineServer = {"--room-size", "4",  "--wait",      "25",
                                                "--fog-calm",  "20", "--fog-scale", "0.1"};
/// One player by touch and one by keyboard, as two friends on one network play.
const std::vector<std::string> kOnlinePlayers[] = {{}, {"--keyboard"}};
constexpr uint64_t kOnlineSeed = 11;
constexpr uint64_t kSeedsPerPlayer = 1000;

/// The screens that only a signed-in player reaches: sign-in, the new account's guide and name, the hub with the
/// server's profile, matching, the waiting room, a network battle when both ask for a match within the waiting
/// room's time (a local one when one asks alone), the result and the way back to the hub. The short run seldom gets
/// past the hub; a long one reaches them all.
TEST(MonkeyOnline, TwoPlayersOnTheLocalServerFindNoCrashFaultOrDeadEnd) {
    const double seconds = SecondsToPlay(kShortOnlineSeconds);
    for (const uint64_t seed : Seeds(kOnlineSeed)) {
        TempFolder serverData;
        ServerProcess server(kOnlineServer, serverData.Path());
        std::vector<std::unique_ptr<TempFolder>> folders;
        std::vector<std::unique_ptr<Monkey>> players;
        for (size_t k = 0; k < std::size(kOnlinePlayers); ++k) {
            std::vector<std::string> arguments = {"--realtime"};
            for (const std::string& argument : server.GameArguments()) arguments.push_back(argument);
            arguments.insert(arguments.end(), kOnlinePlayers[k].begin(), kOnlinePlayers[k].end());
            folders.push_back(std::make_unique<TempFolder>());
            players.push_back(
                std::make_unique<Monkey>(seed + k * kSeedsPerPlayer, GameProcess::Launch{.arguments = arguments}));
        }
        std::vector<std::thread> playing;
        for (size_t k = 0; k < players.size(); ++k) {
            playing.emplace_back([&, k] { players[k]->Play(seconds, folders[k]->Path()); });
        }
        for (std::thread& thread : playing) thread.join();
        for (size_t k = 0; k < players.size(); ++k) {
            const Monkey& monkey = *players[k];
            std::cout << "Online seed " << seed << " player " << k + 1 << ": " << monkey.Summary() << std::endl;
            for (const std::string& trouble : monkey.Result().troubles) ADD_FAILURE() << trouble;
            EXPECT_GE(monkey.Result().seconds, seconds);
            EXPECT_GT(monkey.Result().scenes.size(), 1u) << "player " << k + 1 << " never left the first scene";
        }
        EXPECT_TRUE(server.Running()) << "the server ended: " << server.Ending() << "\n" << server.LogTail(12);
    }
}

}  // namespace
