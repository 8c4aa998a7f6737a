/*
 * Declares the single call that registers the network battle's component types.
 */
#pragma once

class ComponentRegistry;

void AddNetBattleComponents(ComponentRegistry& registry);
