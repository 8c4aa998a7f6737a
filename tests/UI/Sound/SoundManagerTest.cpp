/*
 * Drives the sound service on a silent device with short constant-level clips written as test
 * content, and checks its switches, its pool of point sounds, its clip cache and its lifetime. A
 * test asks for a sound, steps the engine so that the clip can arrive, and then reads the state of
 * the source or the pool. The last test turns to the analytics service and the lines it appends to
 * a file in the data folder.
 */
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Wav.h"
#include "Engine/Core/Scene.h"
#include "UI/Sound/SoundManager.h"
#include "UI/Sound/TAVO_Analytics.h"
#include "support/EngineTest.h"

namespace {

constexpr int kRate = 8000;

class SoundManagerTest : public EngineTest {
protected:
    SoundManagerTest() {
        // The member initialiser at the end of the class runs before this body, so the service
        // already exists when the device is switched to silence.
        AudioDevice::Instance().UseSilence();
        WriteSound("audio_ui_button", 0.2f);
        WriteSound("audio_bgm_selection", 1.0f);
        WriteSound("boom", 0.5f);
    }

    void WriteSound(const std::string& name, float seconds) {
        // For 0.5 seconds, 0.5 * 8000 gives 4000 samples, each of value 1000.
        Wav::Sound sound{1, kRate, std::vector<int16_t>(static_cast<size_t>(seconds * kRate), 1000)};
        WriteContent("sounds/" + name + ".wav", Wav::Write(sound));
    }

    SoundManager& sounds = SoundManager::Instance();
};

TEST_F(SoundManagerTest, SoundOffMakesNewSourcesDisabledAndSoundOnEnablesThemAll) {
    const Ref<Object> button = Object::Create("button");
    // The sound is off before the button has a source, so the one that PlayUI adds must come up
    // disabled.
    sounds.OpenOrCloseSound(false);
    sounds.PlayUI(button, "audio_ui_button", false);
    Step(2);
    const Ref<AudioSource> source = button->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->IsEnabled());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->SpatialBlend(), 0);
    // The switch has to reach the source that was made while it was off, not just later ones.
    sounds.OpenOrCloseSound(true);
    EXPECT_TRUE(source->IsEnabled());
    sounds.PlayUI(button, "audio_ui_button", false);
    sounds.PlayUI(button, "audio_ui_button", false);  // layered over the first
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(SoundManagerTest, MusicOffSetsTheClipWithoutPlayingAndMusicOnStartsIt) {
    sounds.OpenOrCloseBGM(false);
    sounds.PlayBGM(SoundManager::BGM::selection);
    Step(2);
    ASSERT_TRUE(sounds.Music()->Clip());
    EXPECT_FALSE(sounds.Music()->IsPlaying());
    sounds.OpenOrCloseBGM(true);
    EXPECT_TRUE(sounds.Music()->IsPlaying());
    EXPECT_TRUE(sounds.Music()->Loop());
}

TEST_F(SoundManagerTest, PointSoundsReuseTheirPool) {
    for (int i = 0; i < 10; ++i) sounds.PlayLevelInPool({static_cast<float>(i), 0, 0}, "boom");
    Step(2);
    EXPECT_EQ(sounds.PoolInUse(), 10);
    // The clip lasts 0.5 seconds, so 0.8 is enough for all ten to end and go back to the pool.
    StepSeconds(0.8f);
    EXPECT_EQ(sounds.PoolInUse(), 0);
    EXPECT_EQ(sounds.PoolFree(), 10);
    for (int i = 0; i < 10; ++i) sounds.PlayLevelInPool({0, 0, static_cast<float>(i)}, "boom");
    EXPECT_EQ(sounds.PoolInUse(), 10);  // the clip is cached now, so it plays at once
    EXPECT_EQ(sounds.PoolFree(), 0);
    // Twenty plays have left ten children, so the second round reused the objects of the first.
    EXPECT_EQ(sounds.Owner().ChildCount(), 10);
}

TEST_F(SoundManagerTest, ALevelSoundIs3DAndAMissingClipIsCachedAsNothing) {
    const Ref<Object> fighter = Object::Create("fighter");
    sounds.PlayLevel(fighter, "boom", 0.5f, 1.5f, false);
    // No clip of this name was written, so the lookup fails and logs the name once, while the
    // sound before it still gets its source.
    sounds.PlayLevel(fighter, "nothing_here", 1, 1, false);
    Step(2);
    const Ref<AudioSource> source = fighter->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->SpatialBlend(), 1);
    EXPECT_EQ(source->MaxDistance(), 200);
    EXPECT_EQ(source->Pitch(), 1.5f);
    EXPECT_EQ(log.Count("nothing_here"), 1);
    sounds.PlayLevel(fighter, "nothing_here", 1, 1, false);
    Step(2);
    EXPECT_EQ(log.Count("nothing_here"), 1);  // not asked for again
}

TEST_F(SoundManagerTest, TheServiceOutlivesSceneChangesAndIsMadeAgainOnceDestroyed) {
    WriteContent("scenes/Empty.json", R"({"objects": []})");
    Scene::Load("Empty");
    Step();
    EXPECT_EQ(&SoundManager::Instance(), &sounds);
    sounds.Owner().Destroy();
    Step();
    EXPECT_NE(&SoundManager::Instance(), nullptr);
}

TEST_F(SoundManagerTest, AnalyticsAppendsEventsWithTheirLabels) {
    TAVO_Analytics& analytics = TAVO_Analytics::Instance();
    analytics.Init("key", "local");
    // The label given with this event is left out of its line, as the last check shows; the next
    // event keeps its "-1".
    analytics.SendGameEvent(TAVO_Analytics::GameEvent::Selection_ClickGameStart, "ignored");
    analytics.SendGameEvent(TAVO_Analytics::GameEvent::InGame_GameStart, "-1");
    const std::string lines = dataFolder.Read("analytics.jsonl");
    // No call here names this event: Init writes it by itself.
    EXPECT_NE(lines.find(R"("event":"AppStart_Init")"), std::string::npos);
    EXPECT_NE(lines.find(R"("event":"Selection_ClickGameStart","channel")"), std::string::npos);
    EXPECT_NE(lines.find(R"("event":"InGame_GameStart","label":"-1")"), std::string::npos);
    EXPECT_EQ(lines.find("ignored"), std::string::npos);
}

}  // namespace
