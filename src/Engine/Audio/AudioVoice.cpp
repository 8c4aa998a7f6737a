/*
 * Plays one clip on an OpenAL source borrowed from the device and keeps a clock of its own beside
 * it. Start borrows the source, and ReleaseSource gives it back by way of Stop, FadeOut,
 * ReleaseWhenSilent or the destructor. The clock and the flags work even when no source could be
 * had, so the OpenAL calls are skipped while source_ is 0. After FadeOut the owner must go on
 * calling Advance and ReleaseWhenSilent, or drop the voice.
 */
#include "Engine/Audio/AudioVoice.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"

#include <AL/al.h>

#include <cmath>
#include <utility>

namespace {

// OpenAL takes no pitch of zero; this low a pitch is as good as standing still.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8;
// OpenAL ramps a change of gain over its next mixing period, some tens of milliseconds at most: a fading voice keeps
// its source this long, so that the ramp is heard to its end.
constexpr float kFadeSeconds = 0.05f;

}  // namespace

AudioVoice::AudioVoice(AudioDevice& device, std::shared_ptr<const AudioClip> clip)
    : device_(device), clip_(std::move(clip)) {}

AudioVoice::~AudioVoice() {
    ReleaseSource();
}

void AudioVoice::Start(const VoiceMix& mix, bool loop) {
    Stop();
    if (!clip_) return;
    playing_ = clip_->Frames() > 0;
    if (!playing_) return;
    paused_ = false;
    loop_ = loop;
    fresh_ = true;
    time_ = 0;
    source_ = device_.AcquireSource();
    const unsigned buffer = device_.BufferFor(clip_);
    if (source_ == 0 || buffer == 0) return;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Gain, pitch and place are set before the source plays, so that its first moment is already
    // heard right.
    Apply(mix);
    alSourcePlay(source_);
}

void AudioVoice::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    ReleaseSource();
}

void AudioVoice::FadeOut() {
    if (fading_) return;
    const bool heard = playing_ && !paused_ && source_ != 0;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    // With nothing to ramp down, the source goes back at once; a paused voice, for one, is silent
    // already.
    if (!heard) {
        ReleaseSource();
        return;
    }
    alSourcef(source_, AL_GAIN, 0);
    fading_ = true;
}

void AudioVoice::SetPaused(bool paused) {
    if (!playing_ || paused == paused_) return;
    paused_ = paused;
    if (source_ == 0) return;
    if (paused) {
        alSourcePause(source_);
    } else {
        alSourcePlay(source_);
    }
}

void AudioVoice::SetLoop(bool loop) {
    loop_ = loop;
    if (source_ != 0) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Apply(const VoiceMix& mix) {
    // The pitch is kept even without a source, since Advance scales the clock by it.
    pitch_ = Clamp(mix.pitch, kMinPitch, kMaxPitch);
    if (source_ == 0 || fading_) return;
    alSourcef(source_, AL_GAIN, std::max(mix.gain, 0.0f));
    alSourcef(source_, AL_PITCH, pitch_);
    alSource3f(source_, AL_POSITION, mix.direction.x, mix.direction.y, mix.direction.z);
}

void AudioVoice::Advance(float seconds) {
    if (fading_) fadedFor_ += seconds;
    if (!playing_ || paused_ || std::exchange(fresh_, false)) return;
    time_ += seconds * pitch_;
    const float length = clip_->Length();
    if (time_ < length) return;
    if (loop_) {
        // A long frame may pass the end by more than one length: 7 seconds into a clip of 3
        // becomes 1.
        time_ = std::fmod(time_, length);
    } else {
        playing_ = false;
        time_ = 0;
    }
}

bool AudioVoice::IsSilent() const {
    if (playing_) return false;
    if (source_ == 0) return true;
    if (fading_) return fadedFor_ >= kFadeSeconds;
    // The clock can end before OpenAL has played the last samples, so OpenAL's own state decides
    // whether the tail is still heard.
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING;
}

void AudioVoice::ReleaseWhenSilent() {
    if (source_ != 0 && IsSilent()) ReleaseSource();
}

void AudioVoice::ReleaseSource() {
    fading_ = false;
    fadedFor_ = 0;
    device_.ReleaseSource(std::exchange(source_, 0));
}
