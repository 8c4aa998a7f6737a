/*
 * Registers the fighter's state, head display sight and frame-rate text with the given component
 * registry.
 */
#include "Fighters/FighterComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Fighters/D_ShowFPS.h"
#include "Fighters/G_CharacterState.h"
#include "Fighters/G_HeadDisplaySight.h"

void AddFighterComponents(ComponentRegistry& registry) {
    registry.Add<G_CharacterState, G_HeadDisplaySight, D_ShowFPS>();
}
