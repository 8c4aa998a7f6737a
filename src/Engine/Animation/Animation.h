#pragma once

// Costs a sample of the clip on each of its limbs a frame while it plays, and nothing once it has stopped.

#include "Engine/Animation/AnimatedComponent.h"
#include "Engine/Animation/ClipBlend.h"
#include "Engine/Animation/PoseMixer.h"

#include <memory>
#include <string_view>
#include <vector>

class AnimationClip;

template <class T>
class Schema;

/// Plays named clips on the limbs under its object, one at a time or fading from one to the next. A clip that
/// doesn't loop stops at its end and leaves the limbs in its last pose; stopping leaves them where they are.
///
/// Content fields: clips (addresses, or clips written in place), clip (the default one, which need not be listed),
/// playOnEnable (true: plays the default clip each time the component becomes live), speed.
class Animation : public AnimatedComponent {
public:
    static void Describe(Schema<Animation>& schema);

    /// The default clip, from its start. Nothing happens without one.
    void Play();
    /// From `normalizedTime` of the clip (0 its start, 1 its end); false, with a warning, when there is no such clip.
    bool Play(std::string_view name, float normalizedTime = 0);
    /// Fades from what plays into the clip, from its start, over `seconds`.
    bool CrossFade(std::string_view name, float seconds);
    void Stop();
    /// Back to the start of the clip that plays.
    void Rewind() { SetNormalizedTime(0); }
    bool IsPlaying() const;
    /// Whether that clip is the one faded into last and still plays.
    bool IsPlaying(std::string_view name) const;
    /// Of the clip that plays: 1 at the end of its first pass; 0 when none plays.
    float NormalizedTime() const;
    void SetNormalizedTime(float time);

    /// Null when there is no such clip.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    /// Replaces a clip of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const std::shared_ptr<const AnimationClip>& DefaultClip() const { return clip_; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    void Animate(float seconds) override;

private:
    void OnEnable() override;
    ClipBlend::Entry EntryFor(std::shared_ptr<const AnimationClip> clip) const;

    std::vector<std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> clip_;
    bool playOnEnable_ = true;
    float speed_ = 1;
    ClipBlend blend_;
    PoseMixer mixer_;
};
