#pragma once

class ComponentRegistry;

/// Adds NavMeshSettings, NavArea and NavAgent, the navigation classes that content may name.
void AddNavigationComponents(ComponentRegistry& registry);
