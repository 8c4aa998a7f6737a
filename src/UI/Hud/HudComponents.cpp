#include "UI/Hud/HudComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Hud/UI_Level.h"

void AddHudComponents(ComponentRegistry& registry) {
    (void)registry;
}
