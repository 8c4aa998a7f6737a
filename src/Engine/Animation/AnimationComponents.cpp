/*
 * Hands both animation component types to the registry in a single call.
 */
#include "Engine/Animation/AnimationComponents.h"

#include "Engine/Animation/Animation.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/ComponentRegistry.h"

void AddAnimationComponents(ComponentRegistry& registry) {
    registry.Add<Animation, Animator>();
}
