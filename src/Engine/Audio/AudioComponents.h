#pragma once

class ComponentRegistry;

/// Registers AudioSource and AudioListener, the sound components that content may name.
void AddAudioComponents(ComponentRegistry& registry);
