/*
 * Adds the component types of the chart and the team editor to a registry in one call.
 */
#include "UI/Menu/Chart/ChartComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Menu/Chart/PanelChild_TeamInfo.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Chart/UI_Char.h"

void AddChartComponents(ComponentRegistry& registry) {
    registry.Add<UI_Char, Panel_Team, PanelChild_TeamInfo>();
}
