/*
 * Declares the one call that adds the guide's components to a registry.
 */
#pragma once

class ComponentRegistry;

void AddGuideComponents(ComponentRegistry& registry);
