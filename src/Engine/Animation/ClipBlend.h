#pragma once

#include <memory>
#include <string_view>
#include <vector>

class AnimationClip;
class Object;
class PoseMixer;

/// What one layer plays: a clip, and those it is fading out of. A fade hands the weight over evenly in its time; one
/// that starts during another takes over the weights as they stand.
class ClipBlend {
public:
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        bool loop = false;
        int state = -1;     // the animator's, for the caller to know it by
        float elapsed = 0;  // seconds into the clip, times its speed, counting every loop
        float weight = 1;   // as the current fade began
        bool fresh = true;  // began in this frame, which it shows at its start

        /// 1 at the end of the first pass through the clip, 2 at the end of the second.
        float NormalizedTime() const;
        /// Where in the clip it stands.
        float ClipTime() const;
        /// A clip that doesn't loop has ended once it reaches its length.
        bool HasEnded() const { return !loop && NormalizedTime() >= 1; }
    };

    /// Plays `entry` alone at once.
    void Play(Entry entry);
    /// Fades into `entry` over `seconds`, or plays it at once for no time.
    void FadeTo(Entry entry, float seconds);
    void Clear() { entries_.clear(); }
    /// Moves the clips and the fade on by `seconds`, but for a clip that began in this frame: it and its fade in
    /// show their start.
    void Advance(float seconds);
    /// Samples every clip by its weight.
    void Mix(PoseMixer& mixer, Object& root, std::string_view mask) const;

    /// The clip faded into last; null when nothing plays.
    const Entry* Current() const { return entries_.empty() ? nullptr : &entries_.back(); }
    Entry* Current() { return entries_.empty() ? nullptr : &entries_.back(); }
    bool IsFading() const { return entries_.size() > 1; }

private:
    float FadeShare() const;

    std::vector<Entry> entries_;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
};
