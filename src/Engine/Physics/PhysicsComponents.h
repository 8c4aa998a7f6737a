#pragma once

class ComponentRegistry;

/// Lets content name every collider class: BoxCollider, SphereCollider and CapsuleCollider.
void AddPhysicsComponents(ComponentRegistry& registry);
