/*
 * Plays one clip or several at once and hands the weight over from one to the next during a fade.
 * Play and FadeTo change the list of entries, whose last is the one being faded into; Advance
 * moves their progress and the fade on, and Mix samples each entry into the pose mixer. Progress
 * counts passes and not seconds, so the clips of a blend can share it whatever their lengths.
 */
#include "Engine/Animation/ClipBlend.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/PoseMixer.h"
#include "Engine/Core/Math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// The point at or below `value` and how far it is towards the next; the last point for a value beyond it.
std::pair<size_t, float> Neighbours(const std::vector<BlendPoint>& points, float value) {
    // `points` must not be empty, and its thresholds must rise. With thresholds 0 and 1, a value
    // of 0.25 gives {0, 0.25}, -3 gives {0, 0} and 5 gives {1, 0}.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        if (value >= points[i + 1].threshold) continue;
        const float span = points[i + 1].threshold - points[i].threshold;
        return {i, span > 0 ? Clamp01((value - points[i].threshold) / span) : 0};
    }
    // The share of 0 keeps callers from reading the point after this one, as there is none.
    return {points.size() - 1, 0};
}

float LengthOf(const std::shared_ptr<const AnimationClip>& clip) {
    return clip ? clip->Length() : 0;
}

}  // namespace

float ClipBlend::Entry::Length() const {
    if (!blend || blend->empty()) return LengthOf(clip);
    const auto [first, share] = Neighbours(*blend, blendValue);
    const float length = LengthOf((*blend)[first].clip);
    // Clips of 1 and 2 seconds at a share of 0.25 make a pass of 1.25 seconds.
    return share > 0 ? Lerp(length, LengthOf((*blend)[first + 1].clip), share) : length;
}

void ClipBlend::Entry::Mix(PoseMixer& mixer, Object& root, std::string_view mask, float weight) const {
    // A looping entry at 2.25 samples a quarter into its clip; one that doesn't loop holds its end
    // from 1 on.
    const float pass = loop ? progress - std::floor(progress) : std::min(progress, 1.0f);
    const auto add = [&](const std::shared_ptr<const AnimationClip>& motion, float share) {
        if (motion) mixer.Add(root, motion, pass * motion->Length(), weight * share, mask);
    };
    if (!blend || blend->empty()) {
        add(clip, 1);
        return;
    }
    const auto [first, share] = Neighbours(*blend, blendValue);
    add((*blend)[first].clip, 1 - share);
    if (share > 0) add((*blend)[first + 1].clip, share);
}

void ClipBlend::Play(Entry entry) {
    entries_.clear();
    entry.weight = 1;
    entries_.push_back(std::move(entry));
}

void ClipBlend::FadeTo(Entry entry, float seconds) {
    if (seconds <= 0 || entries_.empty()) {
        Play(std::move(entry));
        return;
    }
    // Read before the new entry joins the list. The old weights are then frozen as they stand:
    // with B a quarter faded in over A, A keeps 0.75 and B 0.25, still 1 together.
    const float share = FadeShare();
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].weight = i + 1 == entries_.size() ? share : entries_[i].weight * (1 - share);
    }
    entries_.push_back(std::move(entry));
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
}

void ClipBlend::Advance(float seconds) {
    // Read before the loop, which clears the flag.
    const bool freshFade = !entries_.empty() && entries_.back().fresh;
    for (Entry& entry : entries_) {
        if (std::exchange(entry.fresh, false)) continue;
        const float length = entry.Length();
        // A pass of no length is over at once, or, looping, stands still.
        if (length > 0) {
            entry.progress += seconds * entry.speed / length;
        } else if (!entry.loop) {
            entry.progress = 1;
        }
    }
    if (!IsFading() || freshFade) return;
    fadeElapsed_ += seconds;
    // The entry left alone then counts in full, since FadeShare gives 1 when nothing is fading.
    if (fadeElapsed_ >= fadeSeconds_) entries_.erase(entries_.begin(), entries_.end() - 1);
}

float ClipBlend::FadeShare() const {
    return IsFading() && fadeSeconds_ > 0 ? std::min(fadeElapsed_ / fadeSeconds_, 1.0f) : 1;
}

void ClipBlend::Mix(PoseMixer& mixer, Object& root, std::string_view mask) const {
    const float share = FadeShare();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // The last entry's own weight plays no part here: it gets the share of the fade.
        const float weight = i + 1 == entries_.size() ? share : entry.weight * (1 - share);
        entry.Mix(mixer, root, mask, weight);
    }
}
