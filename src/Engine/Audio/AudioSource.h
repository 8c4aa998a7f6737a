#pragma once

// A sound that plays holds an OpenAL source of its own until it ends, a layered one too; the device has 192 of them,
// and a sound beyond those is not heard. A live source costs a matrix product a frame, a playing one a few calls
// into OpenAL.

#include "Engine/Core/Component.h"

#include <memory>
#include <vector>

class AudioClip;
class AudioVoice;
struct VoiceMix;

template <class T>
class Schema;

/// How a 3D sound fades with distance beyond minDistance.
enum class AudioRolloff {
    logarithmic,  // minDistance / distance, which stops falling at maxDistance
    linear,       // from full at minDistance to nothing at maxDistance
};

/// Plays clips at its object. A spatial blend of 0 is 2D, heard the same wherever it is; 1 is 3D, placed and faded
/// by its distance from the listener; values between mix the two. Only a live source plays: disabling it stops it,
/// and Play on one that isn't live does nothing. A stereo clip is faded by distance but never placed. A change of
/// volume, pitch, mute, blend or distances is heard from the next sound phase, and a new clip from the next Play.
///
/// Content fields: clip, volume, pitch, loop, mute, playOnEnable, spatialBlend, minDistance, maxDistance, rolloff.
class AudioSource : public Component {
public:
    static void Describe(Schema<AudioSource>& schema);

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// Takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    /// From the start of the clip, cutting what the clip played before (ramped down, so the cut doesn't click);
    /// layered sounds go on.
    void Play();
    /// Plays `clip` once over whatever the source plays, at `volumeScale` times its volume.
    void PlayOnce(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    /// Stops the clip and every layered sound, ramped down over a moment so that the stop doesn't click.
    void Stop();
    void Pause();
    void UnPause();
    /// While the clip or a layered sound plays, paused or not.
    bool IsPlaying() const;
    bool IsPaused() const;
    /// Seconds into the clip; 0 when it doesn't play.
    float Time() const;

    float Volume() const { return volume_; }
    /// From 0 to 1.
    void SetVolume(float volume) { volume_ = Clamp01(volume); }
    float Pitch() const { return pitch_; }
    /// Scales speed and frequency alike.
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    /// A muted source plays on without being heard.
    void SetMute(bool mute) { mute_ = mute; }
    bool PlayOnEnable() const { return playOnEnable_; }
    /// Plays the clip each time the source becomes live, as at its creation.
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = Clamp01(blend); }
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    AudioRolloff Rolloff() const { return rolloff_; }
    void SetRolloff(AudioRolloff rolloff) { rolloff_ = rolloff; }
    /// The factor of volume that 3D sound has at `distance` from the listener.
    float Attenuation(float distance) const;

private:
    friend class AudioDevice;

    void OnEnable() override;
    void OnDisable() override;
    /// Places the voices and moves their clocks on.
    void Update(const Matrix4& worldToListener, float delta);
    VoiceMix Mix(const Matrix4& worldToListener, float volumeScale) const;
    VoiceMix MixNow(float volumeScale) const;
    /// Stops every voice at once, as a source that is no longer live must.
    void Silence();

    struct Layer;

    std::shared_ptr<const AudioClip> clip_;
    std::unique_ptr<AudioVoice> voice_;  // the clip's, once it has played
    std::vector<Layer> layers_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnEnable_ = true;
    float spatialBlend_ = 0;
    float minDistance_ = 1;
    float maxDistance_ = 500;
    AudioRolloff rolloff_ = AudioRolloff::logarithmic;
};
