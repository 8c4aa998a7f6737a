/*
 * Declares the registration of the menu's panels; the registry is only forward-declared.
 */
#pragma once

class ComponentRegistry;

void AddMenuPanelComponents(ComponentRegistry& registry);
