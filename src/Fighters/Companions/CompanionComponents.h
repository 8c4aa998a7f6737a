#pragma once

class ComponentRegistry;

/// The fighter's inventory, controls, landing, model and family skills.
void AddCompanionComponents(ComponentRegistry& registry);
