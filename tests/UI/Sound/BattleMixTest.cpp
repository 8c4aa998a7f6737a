// Listens through a loopback device to the real game while a fight goes on round the player.

#include "Engine/Audio/AudioDevice.h"
#include "playtest/GameTest.h"
#include "playtest/Staging.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace {

constexpr int kRate = AudioDevice::kLoopbackRate;
constexpr int kFramesPerStep = kRate / 60;
constexpr int kStepsPerWindow = 6;  // a tenth of a second
constexpr int kMatch = 30;
constexpr size_t kFighters = 7;
constexpr float kStreetReach = 12;
constexpr int kFightSteps = 600;
constexpr double kHeardDb = -35;  // the loudest tenth of a second of a fight is well above this

class BattleMixTest : public GameTest {};

TEST_F(BattleMixTest, AStreetFightRoundThePlayerIsHeardAndDoesNotClip) {
    Launch("GameField_Battle");
    AudioDevice::Instance().UseLoopback(kRate);
    Staging::SetMatchSize(kMatch);
    Staging stage(*game);
    ASSERT_TRUE(stage.InPlane());
    ASSERT_TRUE(stage.Landed(Staging::Place::street));
    ASSERT_EQ(stage.BotsAround(stage.PointOf(Staging::Place::street), kFighters, kStreetReach).size(), kFighters);

    float peak = 0;
    double loudest = 0;
    std::deque<double> window;  // the mean square of each step's samples
    for (int step = 0; step < kFightSteps; ++step) {
        stage.StepFighting(1.0f / 60);
        const std::vector<float> mix = AudioDevice::Instance().Render(kFramesPerStep);
        double power = 0;
        for (float sample : mix) {
            peak = std::max(peak, std::abs(sample));
            power += static_cast<double>(sample) * sample;
        }
        window.push_back(power / static_cast<double>(mix.size()));
        if (window.size() > kStepsPerWindow) window.pop_front();
        loudest = std::max(loudest, std::accumulate(window.begin(), window.end(), 0.0) / kStepsPerWindow);
    }
    EXPECT_GT(10 * std::log10(loudest), kHeardDb) << "the shots are heard";
    EXPECT_LT(peak, 1.0f) << "the mix clips";
}

}  // namespace
