#include "Level/Scenery/SceneryComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddSceneryComponents(ComponentRegistry& registry) {
    (void)registry;
}
