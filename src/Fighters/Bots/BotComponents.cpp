#include "Fighters/Bots/BotComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Fighters/Bots/D_ShowHidePos.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Level/Scenery/G_Forest.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/G_buildingCtrl.h"

void AddBotComponents(ComponentRegistry& registry) {
    (void)registry;
    registry.Add<D_ShowHidePos>();
}
