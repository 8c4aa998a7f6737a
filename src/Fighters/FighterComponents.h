#pragma once

class ComponentRegistry;

/// The fighter's state.
void AddFighterComponents(ComponentRegistry& registry);
