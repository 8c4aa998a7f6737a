#pragma once

class ComponentRegistry;

/// Items and their trays, the level's hit tests and everything that flies.
void AddItemComponents(ComponentRegistry& registry);
