/*
 * Leaves the registry untouched, as this module has no components yet.
 */
#include "Engine/Platform/PlatformComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddPlatformComponents(ComponentRegistry&) {}
