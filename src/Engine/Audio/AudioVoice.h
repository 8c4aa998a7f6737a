#pragma once

#include "Engine/Core/Math.h"

#include <memory>

class AudioClip;
class AudioDevice;

/// How a voice is heard this frame. `direction` is where it comes from, in OpenAL's frame around the listener: zero
/// for straight 2D, unit length for full 3D.
struct VoiceMix {
    float gain = 1;
    float pitch = 1;
    Vector3 direction;
};

/// One sound of a source, on an OpenAL source of its own while it plays. Its clock runs on frame time, so that it
/// ends at the same frame whether or not anything is heard.
class AudioVoice {
public:
    AudioVoice(AudioDevice& device, std::shared_ptr<const AudioClip> clip);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// From the start, heard as `mix` says.
    void Start(const VoiceMix& mix, bool loop);
    void Stop();
    /// Stops, letting OpenAL ramp the sound down to nothing rather than cutting it, which would click; the OpenAL
    /// source is given back once the ramp has had time to run.
    void FadeOut();
    void SetPaused(bool paused);
    void SetLoop(bool loop);
    void Apply(const VoiceMix& mix);
    /// Moves the clock on by `seconds` of frame time.
    void Advance(float seconds);

    /// Started, not stopped, and looping or not yet at the end. A paused voice is still playing.
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    /// Seconds into the clip.
    float Time() const { return time_; }
    /// Whether nothing of it is heard any more, so that it may be dropped.
    bool IsSilent() const;
    /// Gives its OpenAL source back once it has ended and nothing of it is heard.
    void ReleaseWhenSilent();

private:
    void ReleaseSource();

    AudioDevice& device_;
    std::shared_ptr<const AudioClip> clip_;
    unsigned source_ = 0;
    float time_ = 0;
    float pitch_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    bool loop_ = false;
    bool fresh_ = false;  // started during this frame, whose time it does not count
    bool fading_ = false;
    float fadedFor_ = 0;  // seconds of frame time since the fade began
};
