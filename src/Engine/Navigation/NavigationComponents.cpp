/*
 * Keeps the includes of the concrete navigation classes in one place, so that callers need only a
 * forward-declared registry.
 */
#include "Engine/Navigation/NavigationComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavArea.h"
#include "Engine/Navigation/NavMeshSettings.h"

void AddNavigationComponents(ComponentRegistry& registry) {
    registry.Add<NavMeshSettings, NavArea, NavAgent>();
}
