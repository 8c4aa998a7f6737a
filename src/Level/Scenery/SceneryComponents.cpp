/*
 * Registers the seven scenery component types in a single call; a new scenery type needs its
 * header included here and its name added to the list.
 */
#include "Level/Scenery/SceneryComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Level/Scenery/G_BlendObjCtrl.h"
#include "Level/Scenery/G_Forest.h"
#include "Level/Scenery/G_GrassCtrl.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "Level/Scenery/GizmosScene.h"
#include "Level/Scenery/HandlerTest.h"

void AddSceneryComponents(ComponentRegistry& registry) {
    registry.Add<G_PathArea, G_Forest, G_buildingCtrl, G_BlendObjCtrl, G_GrassCtrl, HandlerTest, GizmosScene>();
}
