#pragma once

class ComponentRegistry;

/// Registers Animation and Animator, the animation components that content may name.
void AddAnimationComponents(ComponentRegistry& registry);
