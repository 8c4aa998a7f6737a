/*
 * Hands the eight component types of the start-up screens, notices and controllers alike, to the
 * registry in one call; a type left out of this list isn't registered here.
 */
#include "UI/Startup/StartupComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Startup/Panel_NewVersion.h"
#include "UI/Startup/Panel_NoNet.h"
#include "UI/Startup/Panel_ServerState.h"
#include "UI/Startup/UI_Check.h"
#include "UI/Startup/UI_CheckVersion.h"
#include "UI/Startup/UI_LoadAddress.h"
#include "UI/Startup/UI_LoadScene.h"
#include "UI/Startup/UI_Loading.h"

void AddStartupComponents(ComponentRegistry& registry) {
    registry.Add<UI_Check, Panel_NoNet, Panel_NewVersion, Panel_ServerState, UI_Loading, UI_LoadScene, UI_LoadAddress,
                 UI_CheckVersion>();
}
