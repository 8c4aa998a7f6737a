// Without a device the game plays on: sources keep their clocks, and nothing fails.

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioComponents.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Wav.h"
#include "Engine/Core/ContentNode.h"
#include "support/EngineTest.h"

using namespace AudioTestSupport;

namespace {

// Registers the audio components, so that spawned content can name an AudioSource, and writes
// small sound files for that content to load.
class AudioSilenceTest : public EngineTest {
protected:
    AudioSilenceTest() { AddAudioComponents(components); }

    // Writes a mono file in which every sample is 1000; only its length matters to the tests. The
    // address leaves out the folder and the ending, as content does.
    void WriteSound(const std::string& address, float seconds) {
        Wav::Sound sound{1, kRate, std::vector<int16_t>(static_cast<size_t>(seconds * kRate), 1000)};
        WriteContent("sounds/" + address + ".wav", Wav::Write(sound));
    }
};

TEST_F(AudioSilenceTest, SourcesKeepTheirClocksInSilence) {
    AudioDevice::Instance().UseSilence();
    const Ref<AudioSource> source = Object::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Sine(440, 0.5f));
    source->Play();
    source->PlayOnce(Sine(660, 0.25f));
    EXPECT_TRUE(source->IsPlaying());
    // The layer of 0.25 s is over by now and the clip of 0.5 s is not. After 0.55 s in all, both
    // are.
    StepSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.3f, 0.02f);
    StepSeconds(0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(AudioDevice::Instance().IsOpen());
    // Without a device there is nothing to mix, so the result is empty rather than a run of zeros.
    EXPECT_TRUE(AudioDevice::Instance().Render(64).empty());
}

TEST_F(AudioSilenceTest, TheSystemOutputOpensOnTheFirstSoundOrPlaysInSilence) {
    // Whatever this machine has, the first sound decides, and a machine without a device (as CI is) plays on.
    EXPECT_EQ(AudioDevice::Instance().CurrentOutput(), AudioDevice::Output::undecided);
    const Ref<AudioSource> source = Object::Create("Speaker")->AddComponent<AudioSource>();
    // On a machine with real speakers the test should not be heard.
    source->SetVolume(0);
    source->SetClip(Sine(440, 0.1f));
    source->Play();
    // Read without a step in between: the call to Play itself opens the device or settles for
    // silence.
    const AudioDevice::Output output = AudioDevice::Instance().CurrentOutput();
    EXPECT_TRUE(output == AudioDevice::Output::silence || output == AudioDevice::Output::system);
    EXPECT_EQ(AudioDevice::Instance().IsOpen(), output == AudioDevice::Output::system);
    // Whichever output was chosen, the clip of 0.1 s ends by the clock.
    StepSeconds(0.2f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THROW(AudioDevice::Instance().UseLoopback(), std::logic_error) << "too late once a sound has played";
}

TEST_F(AudioSilenceTest, ContentSetsTheFieldsAndLoadsTheClipByAddress) {
    AudioDevice::Instance().UseSilence();
    WriteSound("audio/Hum", 0.5f);
    // The fields are given values that the checks below read back one by one.
    const Ref<Object> speaker = Spawn(R"({"name": "Speaker", "components": {"AudioSource": {
        "clip": "audio/Hum", "volume": 0.8, "pitch": 1.5, "loop": true, "mute": true, "spatialBlend": 1,
        "minDistance": 2, "maxDistance": 200, "rolloff": "linear"}}})");
    const AudioSource& source = speaker->Get<AudioSource>();
    ASSERT_TRUE(source.Clip());
    // Half a second at 44100 frames a second is 22050 frames, so the file itself was loaded, not
    // just its address kept.
    EXPECT_EQ(source.Clip()->Frames(), kRate / 2);
    EXPECT_FLOAT_EQ(source.Volume(), 0.8f);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
    EXPECT_TRUE(source.Loop());
    EXPECT_TRUE(source.Mute());
    EXPECT_FLOAT_EQ(source.SpatialBlend(), 1);
    EXPECT_FLOAT_EQ(source.MinDistance(), 2);
    EXPECT_FLOAT_EQ(source.MaxDistance(), 200);
    EXPECT_EQ(source.Rolloff(), AudioRolloff::linear);
    EXPECT_TRUE(source.IsPlaying()) << "it plays on becoming live";

    // A clip that can't be found and a field that doesn't exist both fail the whole spawn.
    EXPECT_THROW(Spawn(R"({"components": {"AudioSource": {"clip": "audio/Nothing"}}})"), ContentError);
    EXPECT_THROW(Spawn(R"({"components": {"AudioSource": {"loudness": 1}}})"), ContentError);
}

TEST_F(AudioSilenceTest, ClipsLoadByNameInTheNextFrame) {
    WriteSound("audio/Click", 0.1f);
    const Ref<AudioSource> owner = Object::Create("Speaker")->AddComponent<AudioSource>();
    std::vector<std::shared_ptr<AudioClip>> arrived;
    for (const char* name : {"audio/Click", "audio/Missing"}) {
        // The callback is called for a clip that is missing too, with null, so whoever loads must
        // check what arrives.
        Assets::Load<AudioClip>(name, {owner, [&](std::shared_ptr<AudioClip> clip) { arrived.push_back(clip); }});
    }
    EXPECT_TRUE(arrived.empty()) << "a load never completes within its call";
    Step();
    // Both answers come in one frame and in the order of the requests, which the indices below
    // rely on.
    ASSERT_EQ(arrived.size(), 2u);
    ASSERT_TRUE(arrived[0]);
    EXPECT_EQ(arrived[0]->Frames(), kRate / 10);
    EXPECT_FALSE(arrived[1]);
    EXPECT_TRUE(log.Contains("audio/Missing"));
}

}  // namespace
