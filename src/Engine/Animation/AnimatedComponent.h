#pragma once

#include "Engine/Core/Component.h"

/// A component that poses limbs in the animation phase of every frame while it is live, after the frame calls and
/// routines and before the late calls, in the order in which they became live.
class AnimatedComponent : public Component {
public:
    /// Moves on by `seconds` and poses the limbs now, as the animation phase does. For tools that pose a model
    /// outside the frame.
    virtual void Animate(float seconds) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
