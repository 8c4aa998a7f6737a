#pragma once

// Removes an effect's object once its particles are done: after the effect's duration and its longest particle life.

#include "Engine/Core/Component.h"

class ParticleSystem;
template <class T>
class Schema;

class G_EffectDestory : public Component {
public:
    /// "effect": the ParticleSystem, on this object unless given.
    static void Describe(Schema<G_EffectDestory>& schema);

    Ref<ParticleSystem> effect;

private:
    void OnFirstFrame() override;
    Routine DestroyDelay(float seconds);
};
