#pragma once

// A burst of particles in the world where the primary pointer goes down. Costs a frame call and, on a press, a ray.

#include "Engine/Core/Component.h"

template <class T>
class Schema;
class Camera;
class ParticleSystem;

class UI_TouchEffect : public Component {
public:
    /// ps_main, ps_child, camera (the main camera when left out), far.
    static void Describe(Schema<UI_TouchEffect>& schema);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<ParticleSystem> ps_main;   // moved to the touch, emits one
    Ref<ParticleSystem> ps_child;  // emits ten
    Ref<Camera> camera;
    /// How far along the pointer's ray the burst stands.
    float far = 10;
};
