/*
 * Plays clips by name through one ClipBlend and writes the result to the limbs by way of a
 * PoseMixer. Play and CrossFade look a clip up, wrap it in an entry and hand it to blend_; Animate
 * then moves that blend on by the scaled frame time and mixes it into a single layer of full
 * weight. Whether something plays is just whether blend_ has a current entry, so there is no
 * separate flag to keep in step.
 */
#include "Engine/Animation/Animation.h"

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"

#include <algorithm>

void Animation::Describe(Schema<Animation>& schema) {
    schema.Custom("clips", [](Animation& animation, const FieldSource& source) {
        // The field replaces the list rather than adding to it, so clips added before are no
        // longer found by name.
        animation.clips_.clear();
        for (auto& clip : source.As<std::vector<std::shared_ptr<const AnimationClip>>>()) {
            animation.AddClip(std::move(clip));
        }
    });
    schema.Custom("clip", [](Animation& animation, const FieldSource& source) {
        animation.clip_ = source.As<std::shared_ptr<const AnimationClip>>();
        // The default clip joins the list too, so that it can also be played or faded into by its
        // name.
        if (animation.clip_) animation.AddClip(animation.clip_);
    });
    schema.Field("playOnEnable", &Animation::playOnEnable_);
    schema.Field("speed", &Animation::speed_);
}

void Animation::Play() {
    if (clip_) blend_.Play(EntryFor(clip_));
}

bool Animation::Play(std::string_view name, float normalizedTime) {
    std::shared_ptr<const AnimationClip> clip = FindClip(name);
    if (!clip) {
        Log::Warning("{} has no animation clip {}", Owner().Path(), name);
        return false;
    }
    blend_.Play(EntryFor(std::move(clip)));
    // Has to follow Play, as it sets the progress of whichever entry is current.
    SetNormalizedTime(normalizedTime);
    return true;
}

bool Animation::CrossFade(std::string_view name, float seconds) {
    std::shared_ptr<const AnimationClip> clip = FindClip(name);
    if (!clip) {
        Log::Warning("{} has no animation clip {}", Owner().Path(), name);
        return false;
    }
    blend_.FadeTo(EntryFor(std::move(clip)), seconds);
    return true;
}

void Animation::Stop() {
    blend_.Clear();
}

bool Animation::IsPlaying() const {
    return blend_.Current() != nullptr;
}

bool Animation::IsPlaying(std::string_view name) const {
    const ClipBlend::Entry* current = blend_.Current();
    return current && current->clip->Name() == name;
}

float Animation::NormalizedTime() const {
    const ClipBlend::Entry* current = blend_.Current();
    return current ? current->NormalizedTime() : 0;
}

void Animation::SetNormalizedTime(float time) {
    // A time of -0.5 becomes 0, while 1.5 stays as it is.
    if (ClipBlend::Entry* current = blend_.Current()) current->progress = std::max(time, 0.0f);
}

std::shared_ptr<const AnimationClip> Animation::FindClip(std::string_view name) const {
    const auto found =
        std::find_if(clips_.begin(), clips_.end(), [&](const auto& clip) { return clip->Name() == name; });
    return found == clips_.end() ? nullptr : *found;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    // Keeps names unique in the list. The comparison reads the new clip, so it has to come before
    // the move below.
    std::erase_if(clips_, [&](const auto& other) { return other->Name() == clip->Name(); });
    clips_.push_back(std::move(clip));
}

void Animation::Animate(float seconds) {
    if (!blend_.Current()) return;
    blend_.Advance(seconds * speed_);
    mixer_.BeginLayer();
    blend_.Mix(mixer_, Owner(), {});
    mixer_.EndLayer(1);
    mixer_.Apply();
    // Clears only after Apply, so the limbs have received the last pose, and not while a fade is
    // still under way.
    if (blend_.Current()->HasEnded() && !blend_.IsFading()) blend_.Clear();
}

void Animation::OnEnable() {
    AnimatedComponent::OnEnable();
    if (playOnEnable_) Play();
}

// The clip must not be null, since its loop flag is read here; the callers check that first. The
// flag is read through the entry because the argument has been moved from.
ClipBlend::Entry Animation::EntryFor(std::shared_ptr<const AnimationClip> clip) const {
    ClipBlend::Entry entry{std::move(clip)};
    entry.loop = entry.clip->Loop();
    return entry;
}
