#pragma once

class ComponentRegistry;

/// The battle HUD and its panels.
void AddHudComponents(ComponentRegistry& registry);
