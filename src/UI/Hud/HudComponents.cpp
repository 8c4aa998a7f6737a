#include "UI/Hud/HudComponents.h"

#include "Engine/Core/ComponentRegistry.h"

void AddHudComponents(ComponentRegistry& registry) {
    (void)registry;
}
