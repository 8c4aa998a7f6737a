// Listens to the real mix of the sound service through a loopback device, with the clips that the game bakes.

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "UI/Sound/SoundManager.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr int kRate = AudioDevice::kLoopbackRate;
constexpr int kFramesPerStep = kRate / 60;
constexpr float kHeard = 0.003f;  // RMS; the music and every sound are well above it
constexpr float kSilent = 1e-4f;
constexpr int kSettleFrames = 2048;  // OpenAL ramps a source that stops over these

float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float sample : samples) sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

class SoundMixTest : public EngineTest {
protected:
    SoundMixTest() {
        AudioDevice::Instance().UseLoopback(kRate);
        Object::Create("Listener")->AddComponent<AudioListener>();
    }

    static std::vector<float> Listen(float seconds) {
        return AudioDevice::Instance().Render(static_cast<int>(seconds * kRate));
    }

    /// Moves the game and the mix on together, frame by frame; the loudest sample heard.
    float PlayFor(int steps) {
        float peak = 0;
        for (int i = 0; i < steps; ++i) {
            Step();
            for (float sample : AudioDevice::Instance().Render(kFramesPerStep)) peak = std::max(peak, std::abs(sample));
        }
        return peak;
    }

    /// How loud a shot of the rifle is at `distance` straight ahead of the listener, over its whole length.
    float ShotLoudnessAt(float distance) {
        const Ref<Object> shooter = Object::Create("Shooter");
        shooter->SetPosition({0, 0, distance});
        sounds.PlayLevel(shooter, "audio_weapon_rifle", 1, 1, false);
        Step(2);
        const float rms = Rms(Listen(shooter->GetComponent<AudioSource>()->Clip()->Length()));
        shooter->Destroy();
        Step();
        AudioDevice::Instance().Render(kSettleFrames);
        return rms;
    }

    SoundManager& sounds = SoundManager::Instance();
};

TEST_F(SoundMixTest, ALevelSoundFallsOffByDistanceUpToTheMaximum) {
    const float near = ShotLoudnessAt(40);
    ASSERT_GT(near, kHeard);
    struct Case {
        float distance;
        float share;  // of the loudness on screen
    };
    for (const Case& c : {Case{10, 1}, Case{80, 0.5f}, Case{100, 0.4f}, Case{200, 0.2f}, Case{600, 0.2f}}) {
        EXPECT_NEAR(ShotLoudnessAt(c.distance) / near, c.share, 0.01f) << "at " << c.distance;
    }
}

TEST_F(SoundMixTest, MusicOffSilencesTheMusicAndMusicOnResumesIt) {
    sounds.PlayBGM(SoundManager::BGM::selection);
    Step(2);
    EXPECT_GT(Rms(Listen(0.5f)), kHeard);
    sounds.OpenOrCloseBGM(false);
    Step();
    AudioDevice::Instance().Render(kSettleFrames);
    EXPECT_LT(Rms(Listen(0.5f)), kSilent);
    sounds.OpenOrCloseBGM(true);
    Step();
    EXPECT_GT(Rms(Listen(0.5f)), kHeard);
}

TEST_F(SoundMixTest, SoundOffSilencesInterfaceAndLevelSoundsButNotTheMusic) {
    const Ref<Object> panel = Object::Create("Panel");
    const Ref<Object> fighter = Object::Create("Fighter");
    fighter->SetPosition({0, 0, 40});
    const auto playAll = [&] {
        sounds.PlayUI(panel, "audio_ui_coinUp", true);
        sounds.PlayLevel(fighter, "audio_weapon_rifle", 1, 1, false);
        sounds.PlayLevelInPool({5, 0, 40}, "audio_bomb_3000");
        Step(2);
    };
    playAll();
    EXPECT_GT(Rms(Listen(0.3f)), kHeard);

    sounds.OpenOrCloseSound(false);
    Step();
    AudioDevice::Instance().Render(kSettleFrames);
    EXPECT_LT(Rms(Listen(0.3f)), kSilent);
    playAll();  // nothing plays while the switch is off
    EXPECT_LT(Rms(Listen(0.3f)), kSilent);

    sounds.PlayBGM(SoundManager::BGM::selection);
    Step(2);
    EXPECT_GT(Rms(Listen(0.3f)), kHeard) << "the music has a switch of its own";
    sounds.OpenOrCloseBGM(false);
    sounds.OpenOrCloseSound(true);
    playAll();
    EXPECT_GT(Rms(Listen(0.3f)), kHeard);
}

TEST_F(SoundMixTest, ABusyFightDoesNotClipTheMix) {
    // Five fighters on screen, each firing as fast as its weapon allows, their rounds landing a little later, and a
    // rocket and two grenades going off among them.
    struct Gun {
        const char* fire;
        const char* hit;
        float every;   // seconds between shots
        float first;   // seconds to the first shot
        float flight;  // seconds from a shot to its hit
        Vector3 at;
    };
    const Gun guns[] = {
        {"audio_weapon_subgun", "audio_bullet_subgun", 0.07f, 0, 0.1f, {-8, 0, 38}},
        {"audio_weapon_rifle", "audio_bullet_rifle", 0.11f, 0.05f, 0.15f, {6, 0, 42}},
        {"audio_weapon_shotgun", "audio_bullet_shotgun", 0.9f, 0.2f, 0.08f, {0, 0, 40}},
        {"audio_weapon_pistol", "audio_bullet_pistol", 0.35f, 0.3f, 0.12f, {10, 0, 36}},
        {"audio_weapon_rpg", "audio_bullet_rpg", 2.5f, 0.4f, 0.5f, {-3, 0, 44}},
    };
    struct Blast {
        const char* sound;
        float at;
        Vector3 where;
    };
    const Blast blasts[] = {{"audio_bomb_3000", 0.6f, {2, 0, 40}}, {"audio_bomb_3001", 1.1f, {-2, 0, 41}}};
    std::vector<Ref<Object>> shooters;
    for (const Gun& gun : guns) {
        shooters.push_back(Object::Create("Shooter"));
        shooters.back()->SetPosition(gun.at);
    }
    constexpr int kSteps = 150;
    constexpr float kStep = 1.0f / 60;
    // Whether a thing that happens every `every` seconds from `first` on happens in the step that starts at `now`.
    const auto due = [&](float now, float first, float every) {
        return now >= first && std::fmod(now - first, every) < kStep;
    };
    float peak = 0;
    for (int step = 0; step < kSteps; ++step) {
        const float now = static_cast<float>(step) * kStep;
        for (size_t g = 0; g < std::size(guns); ++g) {
            if (due(now, guns[g].first, guns[g].every)) sounds.PlayLevel(shooters[g], guns[g].fire, 1, 1, false);
            if (due(now, guns[g].first + guns[g].flight, guns[g].every)) {
                sounds.PlayLevelInPool(guns[g].at + Vector3(0, 0, 6), guns[g].hit);
            }
        }
        for (const Blast& blast : blasts) {
            if (due(now, blast.at, kSteps * kStep)) sounds.PlayLevelInPool(blast.where, blast.sound);
        }
        peak = std::max(peak, PlayFor(1));
    }
    EXPECT_GT(peak, 0.3f) << "the fight is heard";
    EXPECT_LT(peak, 1.0f) << "and it doesn't clip";
}

}  // namespace
