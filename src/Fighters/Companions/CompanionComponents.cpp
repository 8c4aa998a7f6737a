#include "Fighters/Companions/CompanionComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddCompanionComponents(ComponentRegistry& registry) {
    (void)registry;
}
