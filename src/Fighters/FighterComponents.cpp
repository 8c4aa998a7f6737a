#include "Fighters/FighterComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddFighterComponents(ComponentRegistry& registry) {
    (void)registry;
}
