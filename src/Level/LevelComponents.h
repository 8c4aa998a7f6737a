#pragma once

class ComponentRegistry;

/// The level manager, the fog and the drop plane.
void AddLevelComponents(ComponentRegistry& registry);
