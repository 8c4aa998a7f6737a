/*
 * Declares the one call that adds the start-up components to a registry.
 */
#pragma once

class ComponentRegistry;

void AddStartupComponents(ComponentRegistry& registry);
