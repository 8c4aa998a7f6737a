/*
 * Registers the render components and the properties that animation clips can key on them. Each
 * property pairs a reader with a writer: on an object without the component, the reader returns
 * nothing and the writer does nothing, so a clip can play on limbs that lack it.
 */
#include "Engine/Render/RenderComponents.h"

#include "Engine/Animation/AnimatedProperty.h"
#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Shape.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"

namespace {

/// A channel of the "_Color" of the limb's first renderer's own material.
template <int Channel>
AnimatedProperty ColorChannel() {
    // Reading goes through GetMaterial too, so the first sample already gives the renderer its own
    // copy of a shared material.
    return {[](Object& limb) -> std::optional<float> {
                const Ref<Renderer> renderer = limb.GetComponent<Renderer>();
                if (!renderer) return std::nullopt;
                const Color color = renderer->GetMaterial().GetColor();
                // Channel counts floats on from r, so Color has to keep r, g, b and a in that
                // order.
                return (&color.r)[Channel];
            },
            [](Object& limb, float value) {
                if (const Ref<Renderer> renderer = limb.GetComponent<Renderer>()) {
                    // The whole colour is read back before one channel is replaced, so separate
                    // curves for r, g, b and a add up instead of overwriting each other.
                    Color color = renderer->GetMaterial().GetColor();
                    (&color.r)[Channel] = value;
                    renderer->GetMaterial().SetColor(color);
                }
            }};
}

void AddAnimatedProperties() {
    AnimatedProperties::Add("material._Color.r", ColorChannel<0>());
    AnimatedProperties::Add("material._Color.g", ColorChannel<1>());
    AnimatedProperties::Add("material._Color.b", ColorChannel<2>());
    AnimatedProperties::Add("material._Color.a", ColorChannel<3>());
    AnimatedProperties::Add("renderer.enabled", {[](Object& limb) -> std::optional<float> {
                                                     const Ref<Renderer> renderer = limb.GetComponent<Renderer>();
                                                     if (!renderer) return std::nullopt;
                                                     // The on/off state travels as a number, since
                                                     // properties are floats.
                                                     return renderer->IsEnabled() ? 1.0f : 0.0f;
                                                 },
                                                 [](Object& limb, float value) {
                                                     const Ref<Renderer> renderer = limb.GetComponent<Renderer>();
                                                     // A curve that ramps from 0 to 1 switches the
                                                     // renderer at its midpoint: 0.49 is off, 0.5 is on.
                                                     if (renderer) renderer->SetEnabled(value >= 0.5f);
                                                 }});
    // The value passes through unchanged both ways, with no clamping here.
    AnimatedProperties::Add("light.intensity", {[](Object& limb) -> std::optional<float> {
                                                    const Ref<Light> light = limb.GetComponent<Light>();
                                                    if (!light) return std::nullopt;
                                                    return light->Intensity();
                                                },
                                                [](Object& limb, float value) {
                                                    if (const Ref<Light> light = limb.GetComponent<Light>()) {
                                                        light->SetIntensity(value);
                                                    }
                                                }});
}

}  // namespace

void AddRenderComponents(ComponentRegistry& registry) {
    registry.Add<Camera, Light, AmbientLight, MeshRenderer, Shape, SpriteRenderer, TextMesh, LineRenderer,
                 ParticleSystem>();
    // These go into the AnimatedProperties table, not into the registry passed in.
    AddAnimatedProperties();
}
