/*
 * Adds the guide's three component types to the registry it is given, in a single call.
 */
#include "Level/Guide/GuideComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Level/Guide/G_GuideAreaCtrl.h"
#include "Level/Guide/G_GuideGenItemPos.h"
#include "Level/Guide/G_GuideMgr.h"

void AddGuideComponents(ComponentRegistry& registry) {
    registry.Add<G_GuideMgr, G_GuideAreaCtrl, G_GuideGenItemPos>();
}
