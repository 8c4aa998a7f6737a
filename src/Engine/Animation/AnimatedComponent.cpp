/*
 * Joins the shared AnimationSystem on enabling and leaves it on disabling.
 */
#include "Engine/Animation/AnimatedComponent.h"

#include "Engine/Animation/AnimationSystem.h"

void AnimatedComponent::OnEnable() {
    AnimationSystem::Instance().Add(*this);
}

void AnimatedComponent::OnDisable() {
    AnimationSystem::Instance().Remove(*this);
}
