/*
 * Adds the map registry, the brain and the developer view to the given registry.
 */
#include "Fighters/Bots/BotComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Fighters/Bots/D_ShowHidePos.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"

void AddBotComponents(ComponentRegistry& registry) {
    registry.Add<G_AI_MapDataMgr, G_AI_CharacterCtrl>();
    registry.Add<D_ShowHidePos>();
}
