#pragma once

class ComponentRegistry;

/// Screens and panels, pointer widgets and sticks, the battle map and floating numbers.
void AddFrameworkComponents(ComponentRegistry& registry);
