#include "Level/Items/ItemComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddItemComponents(ComponentRegistry& registry) {
    (void)registry;
}
