/*
 * Turns spans of time into frames of the subclass's Step, and keeps a running fault count.
 * faultsSeen_ marks how many faults are already accounted for: ExpectFaults moves it on, and
 * EndRuntime fails on whatever came after it.
 */
#include "support/Stepper.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Faults.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

void Stepper::StepSeconds(float seconds) {
    // Adding a half rounds to the nearest frame, so 0.1 seconds gives 6 even if the division lands
    // just below.
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) Step();
}

bool Stepper::StepUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds / kFrameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Step();
    }
    // The loop checks before each step, so the last step needs a check of its own.
    return done();
}

bool Stepper::WaitUntil(const std::function<bool()>& done, float seconds) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kFrameSeconds));
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
    auto next = Clock::now();
    while (Clock::now() < end) {
        if (done()) return true;
        Step();
        // The deadline moves on by whole frames from the start, not from now, so after a slow step
        // the next ones run without sleeping until they catch up.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return done();
}

void Stepper::ExpectFaults(int count) {
    const int now = Faults::Count();
    EXPECT_EQ(now - faultsSeen_, count) << "faults since the last check";
    faultsSeen_ = now;
}

void Stepper::TearDown() {
    EndRuntime();
}

void Stepper::EndRuntime() {
    const int unexpected = Faults::Count() - faultsSeen_;
    EXPECT_EQ(unexpected, 0) << "unexpected faults; the log's errors:\n" << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(Assets::LeftOutCount(), 0) << "content names missing pictures:\n"
                                         << ::testing::PrintToString(log.Errors());
    // The next runtime is measured from zero again.
    faultsSeen_ = 0;
}

std::vector<std::string> Stepper::EventLabels(std::string_view event) const {
    std::vector<std::string> labels;
    std::ifstream file(dataFolder.Path() + "/analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        const auto json = nlohmann::json::parse(line);
        if (json["event"] == event) labels.push_back(json.value("label", ""));
    }
    return labels;
}
