#pragma once

class ComponentRegistry;

/// Adds the renderer's components that content may name: Camera, Light, AmbientLight, MeshRenderer, Shape,
/// SpriteRenderer, TextMesh, LineRenderer, ParticleSystem. Also lets clips key "material._Color.r" (.g, .b, .a: the
/// limb's first renderer's own material), "renderer.enabled" (above one half is on) and "light.intensity".
void AddRenderComponents(ComponentRegistry& registry);
