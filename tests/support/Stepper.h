#pragma once

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// What the engine's and the game's fixtures share: frames, a data folder, the log, and the rule that a test fails on
/// any fault that it didn't announce with ExpectFaults.
class Stepper : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60;

    virtual void Step(int frames = 1) = 0;
    void StepSeconds(float seconds);
    /// False when `seconds` of game time passed first.
    bool StepUntil(const std::function<bool()>& done, float seconds = 10);
    /// For sockets and threads: paces the frames by the wall clock.
    bool WaitUntil(const std::function<bool()>& done, float seconds = 30);

    /// Checks that exactly `count` faults happened since the last such check.
    void ExpectFaults(int count);
    /// Adds a content file, which hides any other of that path.
    void WriteContent(const std::string& path, std::string_view text) const { content.Write(path, text); }
    /// The labels of the analytics events of that name that the data folder holds, in the order they were sent.
    std::vector<std::string> EventLabels(std::string_view event) const;

    /// Fails the test on any fault that it didn't announce.
    void TearDown() override;
    /// Checks as TearDown does, before the runtime that counts the faults goes.
    void EndRuntime();

    TempFolder dataFolder;
    TempFolder content;
    LogCapture log;

private:
    int faultsSeen_ = 0;
};
