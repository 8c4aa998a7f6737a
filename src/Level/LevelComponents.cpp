#include "Level/LevelComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddLevelComponents(ComponentRegistry& registry) {
    (void)registry;
}
