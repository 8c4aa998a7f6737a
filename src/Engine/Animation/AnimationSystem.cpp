/*
 * Keeps a list of live animated components and steps them by the frame's time in the animation
 * phase; other phases are ignored.
 */
#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/AnimatedComponent.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Time.h"

#include <algorithm>

void AnimationSystem::Add(AnimatedComponent& component) {
    live_.emplace_back(component);
}

void AnimationSystem::Remove(AnimatedComponent& component) {
    std::erase(live_, Ref<AnimatedComponent>(component));
}

void AnimationSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::animation) return;
    std::erase_if(live_, [](const Ref<AnimatedComponent>& component) { return !component; });
    // A copy is walked because Animate may lead to Add or Remove, which would upset a loop over
    // live_ itself.
    const auto live = live_;
    const float seconds = Time::Delta();
    for (const Ref<AnimatedComponent>& component : live) {
        // Tested again, as a component stepped earlier in this loop may have ended this one.
        if (component) Faults::Contain(component.Get(), [&] { component->Animate(seconds); });
    }
}
