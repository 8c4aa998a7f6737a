/*
 * Starts, mixes and ends the voices of one component. One voice carries the source's own clip,
 * while one-shot sounds and clips that were cut run beside it as layers. Update moves the voices'
 * clocks on, gives them a fresh mix for the listener and drops what has fallen silent, so a fade
 * ends only if updates go on. Play and PlayOnce work only while the source is live and take the
 * device's current listener matrix for the first mix.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Core/Schema.h"

#include <algorithm>

namespace {

// The least distance that means anything, which keeps the roll-off finite.
constexpr float kNearest = 0.01f;

}  // namespace

struct AudioSource::Layer {
    std::unique_ptr<AudioVoice> voice;
    float volumeScale = 1;
};

// Fields with a limit go through their setters, so that content is clamped as code is: a volume of
// 1.5 becomes 1. The others are written straight to the member.
void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Field("clip", &AudioSource::clip_);
    schema.Custom("volume", [](AudioSource& source, const FieldSource& field) { source.SetVolume(field.As<float>()); });
    schema.Field("pitch", &AudioSource::pitch_);
    schema.Field("loop", &AudioSource::loop_);
    schema.Field("mute", &AudioSource::mute_);
    schema.Field("playOnEnable", &AudioSource::playOnEnable_);
    schema.Custom("spatialBlend",
                  [](AudioSource& source, const FieldSource& field) { source.SetSpatialBlend(field.As<float>()); });
    schema.Custom("minDistance",
                  [](AudioSource& source, const FieldSource& field) { source.SetMinDistance(field.As<float>()); });
    schema.Custom("maxDistance",
                  [](AudioSource& source, const FieldSource& field) { source.SetMaxDistance(field.As<float>()); });
    schema.Field("rolloff", &AudioSource::rolloff_);
}

// Defaulted here, where Layer and AudioVoice are complete types, as destroying the unique_ptr and
// the vector needs.
AudioSource::AudioSource() = default;

AudioSource::~AudioSource() = default;

void AudioSource::Play() {
    if (!IsLive()) return;
    if (voice_ && !voice_->IsSilent()) {
        // The sound that is cut fades out over a moment beside the new one.
        voice_->FadeOut();
        layers_.push_back({std::move(voice_), 1});
    }
    // A voice keeps the clip it was made with, so a changed clip needs a new voice; one that has
    // ended is started again for the same clip.
    if (!voice_ || voice_->Clip() != clip_) voice_ = std::make_unique<AudioVoice>(AudioDevice::Instance(), clip_);
    voice_->Start(MixNow(1), loop_);
}

void AudioSource::PlayOnce(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!IsLive() || !clip) return;
    Layer layer{std::make_unique<AudioVoice>(AudioDevice::Instance(), std::move(clip)), Clamp01(volumeScale)};
    layer.voice->Start(MixNow(layer.volumeScale), false);
    layers_.push_back(std::move(layer));
}

void AudioSource::Stop() {
    if (voice_) voice_->FadeOut();
    for (Layer& layer : layers_) layer.voice->FadeOut();
}

// A fade would need later updates to give its OpenAL source back, so this cuts instead. The main
// voice is kept for the next Play.
void AudioSource::Silence() {
    if (voice_) voice_->Stop();
    layers_.clear();
}

void AudioSource::Pause() {
    if (voice_) voice_->SetPaused(true);
    for (Layer& layer : layers_) layer.voice->SetPaused(true);
}

void AudioSource::UnPause() {
    if (voice_) voice_->SetPaused(false);
    for (Layer& layer : layers_) layer.voice->SetPaused(false);
}

bool AudioSource::IsPlaying() const {
    return (voice_ && voice_->IsPlaying()) ||
           std::any_of(layers_.begin(), layers_.end(), [](const Layer& layer) { return layer.voice->IsPlaying(); });
}

bool AudioSource::IsPaused() const {
    return (voice_ && voice_->IsPaused()) ||
           std::any_of(layers_.begin(), layers_.end(), [](const Layer& layer) { return layer.voice->IsPaused(); });
}

float AudioSource::Time() const {
    return voice_ ? voice_->Time() : 0;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_) voice_->SetLoop(loop);
}

// Keeps kNearest <= minDistance_ <= maxDistance_: a minimum of 600 lifts a maximum of 500 to 600.
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = std::max(distance, kNearest);
    maxDistance_ = std::max(maxDistance_, minDistance_);
}

void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = std::max(distance, minDistance_);
}

float AudioSource::Attenuation(float distance) const {
    const float clamped = Clamp(distance, minDistance_, maxDistance_);
    if (rolloff_ == AudioRolloff::linear) {
        // Equal distances would divide by zero, so they give no fade at all.
        return maxDistance_ > minDistance_ ? 1 - (clamped - minDistance_) / (maxDistance_ - minDistance_) : 1;
    }
    return minDistance_ / clamped;
}

void AudioSource::OnEnable() {
    AudioDevice::Instance().Add(*this);
    if (playOnEnable_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Silence();
    AudioDevice::Instance().Remove(*this);
}

void AudioSource::Update(const Matrix4& worldToListener, float delta) {
    if (voice_) {
        voice_->Advance(delta);
        voice_->Apply(Mix(worldToListener, 1));
        voice_->ReleaseWhenSilent();
    }
    for (Layer& layer : layers_) {
        layer.voice->Advance(delta);
        layer.voice->Apply(Mix(worldToListener, layer.volumeScale));
    }
    std::erase_if(layers_, [](const Layer& layer) { return layer.voice->IsSilent(); });
}

VoiceMix AudioSource::MixNow(float volumeScale) const {
    return Mix(AudioDevice::Instance().WorldToListener(), volumeScale);
}

VoiceMix AudioSource::Mix(const Matrix4& worldToListener, float volumeScale) const {
    const Vector3 local = Vector3(worldToListener * Vector4(Owner().Position(), 1));
    // With volume 0.5, scale 1, attenuation 0.25 and blend 0.5 the gain is 0.5 * 0.625 = 0.3125.
    const float gain = mute_ ? 0 : volume_ * volumeScale * Lerp(1.0f, Attenuation(Length(local)), spatialBlend_);
    // Ours is left-handed with +z ahead; OpenAL's listener looks along -z.
    const Vector3 direction = Normalized(local) * spatialBlend_;
    return {gain, pitch_, {direction.x, direction.y, -direction.z}};
}
