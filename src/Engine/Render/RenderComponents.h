#pragma once

class ComponentRegistry;

/// Adds the renderer's components that content may name: Camera, Light, AmbientLight, MeshRenderer, Shape,
/// SpriteRenderer, TextMesh, LineRenderer, ParticleSystem.
void AddRenderComponents(ComponentRegistry& registry);
