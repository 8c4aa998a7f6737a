#pragma once

class ComponentRegistry;

/// Adds the component classes of the input and platform modules that content may name. Input, the device, HTTP and
/// the preferences are services that code calls, so there are none yet.
void AddPlatformComponents(ComponentRegistry& registry);
