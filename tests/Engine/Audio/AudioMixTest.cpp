// Listens to the real mix through a loopback device.

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "support/EngineTest.h"

#include <algorithm>

using namespace AudioTestSupport;

namespace {

constexpr float kTone = 440;
// OpenAL ramps a gain that changes, and a source that starts, over some samples: measure after those.
constexpr int kSettleFrames = 2048;
// About 0.19 s, or some 80 waves of the test tone, so it hardly matters where in a wave the
// measuring begins.
constexpr int kMeasureFrames = 8192;

// A listener at the origin and a speaker with a looping tone, heard through a device that mixes
// only when asked. Two clocks run apart: Step() moves the game and passes changes on to the sound,
// Render() moves the mix. A test therefore steps after a change and before it listens.
class AudioMixTest : public EngineTest {
protected:
    AudioMixTest() {
        // Comes before anything plays, because the output can't be chosen any more once a sound
        // has started.
        AudioDevice::Instance().UseLoopback(kRate);
        listener = Object::Create("Listener");
        listener->AddComponent<AudioListener>();
        speaker = Object::Create("Speaker");
        source = speaker->AddComponent<AudioSource>();
        source->SetClip(Sine(kTone, 2));
        source->SetLoop(true);
    }

    /// The mix of the next frames, both channels.
    std::vector<float> Listen(int frames = kMeasureFrames) {
        // The first frames are rendered and thrown away, so that no ramp gets into the
        // measurement.
        AudioDevice::Instance().Render(kSettleFrames);
        return AudioDevice::Instance().Render(frames);
    }

    /// How loud the source is when played at `position`.
    float LoudnessAt(Vector3 position) {
        speaker->SetPosition(position);
        source->Play();
        Step();
        const float rms = Rms(Listen());
        // Stops the sound and renders its ramp away, so that the next call doesn't hear the end of
        // this one.
        source->Stop();
        Step();
        AudioDevice::Instance().Render(kSettleFrames);
        return rms;
    }

    Ref<Object> listener;
    Ref<Object> speaker;
    Ref<AudioSource> source;
};

TEST_F(AudioMixTest, NearSoundsAreLouderThanFarOnesByTheLogarithmicRollOff) {
    source->SetSpatialBlend(1);
    source->SetMinDistance(1);
    source->SetMaxDistance(10);
    const float atOne = LoudnessAt({0, 0, 1});
    ASSERT_GT(atOne, 0.01f);
    struct Case {
        float distance;
        float share;  // of the loudness at the minimum distance
    };
    // The share is the minimum distance over the distance, with the distance held between 1 and
    // 10: 0.5 counts as 1 and gives 1, 4 gives a quarter, and 40 counts as 10 and gives 0.1.
    for (const Case& c : {Case{0.5f, 1}, Case{2, 0.5f}, Case{4, 0.25f}, Case{8, 0.125f}, Case{40, 0.1f}}) {
        EXPECT_NEAR(LoudnessAt({0, 0, c.distance}) / atOne, c.share, 0.02f) << "at " << c.distance;
    }
}

TEST_F(AudioMixTest, LinearRollOffFadesToNothingAtTheMaximumDistance) {
    source->SetSpatialBlend(1);
    source->SetRolloff(AudioRolloff::linear);
    source->SetMinDistance(1);
    source->SetMaxDistance(9);
    const float atOne = LoudnessAt({0, 0, 1});
    // Halfway from 1 to 9: (9 - 5) / (9 - 1) = 0.5.
    EXPECT_NEAR(LoudnessAt({0, 0, 5}) / atOne, 0.5f, 0.02f);
    EXPECT_LT(LoudnessAt({0, 0, 12}), 1e-4f);
}

TEST_F(AudioMixTest, TwoDimensionalSoundIsTheSameAtAnyDistanceAndBlendsMix) {
    source->SetSpatialBlend(0);
    const float near = LoudnessAt({0, 0, 1});
    EXPECT_NEAR(LoudnessAt({0, 0, 100}) / near, 1, 0.01f);
    EXPECT_NEAR(LoudnessAt({50, 0, -3}) / near, 1, 0.01f);
    // Half 3D: halfway between full and the roll-off's quarter.
    source->SetSpatialBlend(0.5f);
    // 0.5 * 1 + 0.5 * 0.25 = 0.625 of the flat loudness.
    EXPECT_NEAR(LoudnessAt({0, 0, 4}) / near, 0.625f, 0.03f);
}

TEST_F(AudioMixTest, TheListenerFollowsItsObject) {
    source->SetSpatialBlend(1);
    speaker->SetPosition({3, 0, 0});
    source->Play();
    Step();
    std::vector<float> mix = Listen();
    EXPECT_GT(Rms(Channel(mix, 1)), 2 * Rms(Channel(mix, 0))) << "a sound to the right is heard on the right";

    listener->SetRotation(Euler(0, 90, 0));  // now it looks along +x, at the sound
    Step();
    mix = Listen();
    // Straight ahead, the sound reaches both channels alike.
    EXPECT_NEAR(Rms(Channel(mix, 0)) / Rms(Channel(mix, 1)), 1, 0.02f);
    const float ahead = Rms(mix);

    // The distance falls from 3 to 1, and loudness goes with one over the distance, so it triples.
    listener->SetPosition({2, 0, 0});  // a third of the way off
    Step();
    EXPECT_NEAR(Rms(Listen()) / ahead, 3, 0.1f);
}

TEST_F(AudioMixTest, PitchRaisesTheToneAndShortensTheClip) {
    source->SetClip(Sine(kTone, 1));
    source->SetLoop(false);
    source->SetPitch(2);
    source->Play();
    Step();
    const std::vector<float> left = Channel(Listen(), 0);
    EXPECT_GT(AmplitudeAt(left, 2 * kTone), 10 * AmplitudeAt(left, kTone));
    // IsPlaying follows the game's clock. The 10240 frames just rendered, about 0.23 s, don't
    // count, or the half second would be over by now.
    StepSeconds(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying()) << "a second's clip at twice the pitch lasts half a second";
}

TEST_F(AudioMixTest, ALoopingClipGoesOnAndAnotherEnds) {
    constexpr float kShort = 0.1f;
    // 8820 frames are 0.2 s, twice the length of the clip.
    constexpr int kAfterEnd = kRate / 5;  // frames into the mix, well past the short clip
    for (const bool loop : {true, false}) {
        source->SetClip(Sine(kTone, kShort));
        source->SetLoop(loop);
        source->Play();
        Step();
        const std::vector<float> mix = AudioDevice::Instance().Render(kRate / 2);
        // The mix holds two samples for each frame, so twice as many are skipped.
        const float late = Rms(std::span(mix).subspan(2 * kAfterEnd));
        if (loop) {
            EXPECT_GT(late, 0.05f);
        } else {
            EXPECT_LT(late, 1e-4f);
        }
        StepSeconds(0.5f);
        EXPECT_EQ(source->IsPlaying(), loop);
        source->Stop();
        Step();
    }
}

// Each sound has a pitch of its own, so that its amplitude can be picked out of the mix by itself.
TEST_F(AudioMixTest, PlayOnceLayersClipsOverWhatThePlays) {
    constexpr float kSecond = 660;
    constexpr float kThird = 880;
    source->SetLoop(false);
    source->SetClip(Sine(kTone, 0.5f, 0.15f));
    source->Play();
    source->PlayOnce(Sine(kSecond, 0.5f, 0.15f));
    source->PlayOnce(Sine(kThird, 1, 0.15f), 0.5f);
    Step();
    const std::vector<float> left = Channel(Listen(), 0);
    const float first = AmplitudeAt(left, kTone);
    ASSERT_GT(first, 0.01f);
    EXPECT_NEAR(AmplitudeAt(left, kSecond) / first, 1, 0.05f);
    EXPECT_NEAR(AmplitudeAt(left, kThird) / first, 0.5f, 0.05f) << "at half its volume";

    source->Play();  // cuts only the clip's own sound
    EXPECT_TRUE(source->IsPlaying());
    // By now the restarted clip and the first layer, half a second each, are over. The second
    // layer lasts a second, so it ends before the next check at 1.1 s.
    StepSeconds(0.7f);
    EXPECT_TRUE(source->IsPlaying()) << "the longest layer still plays";
    StepSeconds(0.4f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioMixTest, MutePauseAndVolume) {
    source->Play();
    Step();
    const float full = Rms(Listen());
    source->SetVolume(0.5f);
    Step();
    EXPECT_NEAR(Rms(Listen()) / full, 0.5f, 0.02f);
    source->SetMute(true);
    Step();
    EXPECT_LT(Rms(Listen()), 1e-4f);
    EXPECT_TRUE(source->IsPlaying()) << "a muted source plays on";
    source->SetMute(false);
    // The volume stays at a half through the mute and the pause, which is why the last check
    // expects half of the full loudness.
    source->Pause();
    Step();
    EXPECT_LT(Rms(Listen()), 1e-4f);
    const float pausedAt = source->Time();
    StepSeconds(0.5f);
    // Exactly equal: a paused clock stands still, while that of a muted source goes on.
    EXPECT_EQ(source->Time(), pausedAt);
    source->UnPause();
    Step();
    EXPECT_NEAR(Rms(Listen()) / full, 0.5f, 0.02f);
}

TEST_F(AudioMixTest, ADisabledSourcePlaysNothing) {
    source->Play();
    Step();
    source->SetEnabled(false);
    Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(Rms(Listen()), 1e-4f);
    // Playing a disabled source does nothing, rather than waiting until it is enabled.
    source->Play();
    Step();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(Rms(Listen()), 1e-4f);
}

TEST_F(AudioMixTest, CuttingOrStoppingASoundRampsItDownWithoutAClick) {
    constexpr float kLow = 50;  // a slow wave, beside whose own steps a cut shows as a leap
    // One wave is 882 frames, so 2048 + 300 frames end about two thirds into the third wave. The
    // level is far from zero there, and a hard cut would show.
    constexpr int kMidWave = 300;
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "cut by playing again" : "stopped");
        source->SetClip(Sine(kLow, 2, 0.8f));
        source->Play();
        Step();
        // Nothing is thrown away here, unlike in Listen(): a leap is looked for between
        // neighbouring samples, so the parts must join without a gap.
        std::vector<float> heard = Channel(AudioDevice::Instance().Render(kSettleFrames + kMidWave), 0);
        // The peak as it is heard, after all gains, so the limit below fits the real loudness.
        const float level = *std::max_element(heard.begin(), heard.end());
        ASSERT_GT(level, 0.1f);
        if (restart) {
            source->Play();
        } else {
            source->Stop();
        }
        // OpenAL mixes on while the frame runs; the ramp is done by the next sound phase.
        for (float sample : Channel(AudioDevice::Instance().Render(kSettleFrames), 0)) heard.push_back(sample);
        Step();
        for (float sample : Channel(AudioDevice::Instance().Render(kSettleFrames), 0)) heard.push_back(sample);
        float leap = 0;
        for (size_t i = 1; i < heard.size(); ++i) leap = std::max(leap, std::abs(heard[i] - heard[i - 1]));
        // The steepest step of a sine is its level * 2 pi * hertz / rate, here about 0.7 % of the
        // level. It is doubled because the old sound may fade while the new one starts.
        const float ownStep = 2 * level * kTwoPi * kLow / kRate;  // of the sound and of a new one beside it
        // Leaves as much again for the ramp itself. That is still under 3 % of the level, far less
        // than a cut in mid-wave would leap.
        EXPECT_LT(leap, 2 * ownStep);
        EXPECT_EQ(source->IsPlaying(), restart);
        source->Stop();
        Step();
    }
}

}  // namespace
