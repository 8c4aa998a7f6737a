#pragma once

#include <memory>
#include <string_view>
#include <vector>

class AnimationClip;
class Object;
class PoseMixer;

/// One of the clips of a blend, which is played alone when the blend's value is its threshold.
struct BlendPoint {
    float threshold = 0;
    std::shared_ptr<const AnimationClip> clip;
};

/// What one layer plays: a clip, and those it is fading out of. A fade hands the weight over evenly in its time; one
/// that starts during another takes over the weights as they stand.
class ClipBlend {
public:
    /// A clip, or a blend of the two clips whose thresholds lie on either side of a value. The clips of a blend keep
    /// in step: each is as far through itself as the blend is.
    struct Entry {
        std::shared_ptr<const AnimationClip> clip;
        const std::vector<BlendPoint>* blend = nullptr;  // in place of a clip; its owner keeps it
        float blendValue = 0;
        float speed = 1;
        bool loop = false;
        int state = -1;      // the animator's, for the caller to know it by
        float progress = 0;  // 1 at the end of the first pass, 2 at the end of the second
        float weight = 1;    // as the current fade began
        bool fresh = true;   // began in this frame, which it shows at its start

        float NormalizedTime() const { return progress; }
        /// Seconds that a pass lasts; for a blend, the lengths of its clips by their weights.
        float Length() const;
        /// One that doesn't loop has ended once it has made its pass.
        bool HasEnded() const { return !loop && progress >= 1; }
        /// Samples each clip into `mixer` by its share of `weight`.
        void Mix(PoseMixer& mixer, Object& root, std::string_view mask, float weight) const;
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
    /// The current one last.
    std::vector<Entry>& Entries() { return entries_; }
    bool IsFading() const { return entries_.size() > 1; }

private:
    float FadeShare() const;

    std::vector<Entry> entries_;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
};
