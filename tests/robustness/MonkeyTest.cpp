// Random fingers and keys over every screen and battle that they reach, with the game in a process of its own: no
// crash, no hang, no engine fault and no screen without a way on. Each case plays a few minutes of game time on a
// fixed seed; FOGFALL_MONKEY_SECONDS plays that long instead (3600 for the hour), and FOGFALL_MONKEY_SEEDS ("1-5",
// "7,9") chooses the seeds.

#include "robustness/Monkey.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double kShortSeconds = 60;
#else
constexpr double kShortSeconds = 240;
#endif

double SecondsToPlay() {
    const char* text = std::getenv("FOGFALL_MONKEY_SECONDS");
    return text && *text ? std::stod(text) : kShortSeconds;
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

}  // namespace
