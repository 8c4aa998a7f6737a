/*
 * Declares the frame system that animated components are added to and removed from, and which
 * steps them once a frame phase for animation comes round.
 */
#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

#include <vector>

class AnimatedComponent;

/// Runs the live animated components in the animation phase.
class AnimationSystem : public FrameSystem {
public:
    static AnimationSystem& Instance() { return Runtime::Service<AnimationSystem>(); }

    void Add(AnimatedComponent& component);
    void Remove(AnimatedComponent& component);

private:
    void OnPhase(FramePhase phase) override;

    // A reference here can turn empty before Remove is called; OnPhase drops such entries.
    std::vector<Ref<AnimatedComponent>> live_;
};
