#include "Engine/Animation/ClipBlend.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/PoseMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

float ClipBlend::Entry::NormalizedTime() const {
    const float length = clip ? clip->Length() : 0;
    return length > 0 ? elapsed / length : 1;
}

float ClipBlend::Entry::ClipTime() const {
    const float length = clip ? clip->Length() : 0;
    if (length <= 0) return 0;
    return loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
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
    const float share = FadeShare();
    for (size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].weight = i + 1 == entries_.size() ? share : entries_[i].weight * (1 - share);
    }
    entries_.push_back(std::move(entry));
    fadeSeconds_ = seconds;
    fadeElapsed_ = 0;
}

void ClipBlend::Advance(float seconds) {
    const bool freshFade = !entries_.empty() && entries_.back().fresh;
    for (Entry& entry : entries_) {
        if (!std::exchange(entry.fresh, false)) entry.elapsed += seconds * entry.speed;
    }
    if (!IsFading() || freshFade) return;
    fadeElapsed_ += seconds;
    if (fadeElapsed_ >= fadeSeconds_) entries_.erase(entries_.begin(), entries_.end() - 1);
}

float ClipBlend::FadeShare() const {
    return IsFading() && fadeSeconds_ > 0 ? std::min(fadeElapsed_ / fadeSeconds_, 1.0f) : 1;
}

void ClipBlend::Mix(PoseMixer& mixer, Object& root, std::string_view mask) const {
    const float share = FadeShare();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        const float weight = i + 1 == entries_.size() ? share : entry.weight * (1 - share);
        mixer.Add(root, entry.clip, entry.ClipTime(), weight, mask);
    }
}
