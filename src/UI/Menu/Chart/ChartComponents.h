/*
 * Declares the call that adds the chart's components to a registry.
 */
#pragma once

class ComponentRegistry;

void AddChartComponents(ComponentRegistry& registry);
