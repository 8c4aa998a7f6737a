/*
 * Adds the network battle's component types to the given registry in one call; a further type
 * joins this list.
 */
#include "Net/Battle/NetBattleComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/ConnectionCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Battle/N_SceneConfig.h"

void AddNetBattleComponents(ComponentRegistry& registry) {
    registry.Add<BattleNetworkCtrl, ConnectionCtrl, N_PlayerCtrl, N_SceneConfig>();
}
