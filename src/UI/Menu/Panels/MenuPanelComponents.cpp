/*
 * Registers the menu's panels in one call, the busy overlay Panel_Delay and the coin label
 * Panel_Coin among them; a new panel of this folder joins the same list.
 */
#include "UI/Menu/Panels/MenuPanelComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Menu/Panels/Panel_Coin.h"
#include "UI/Menu/Panels/Panel_Delay.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/Panels/Panel_Option.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/Panels/Panel_StartGame.h"

void AddMenuPanelComponents(ComponentRegistry& registry) {
    registry.Add<Panel_PlayerName, Panel_Option, Panel_OpenBox, Panel_StartGame, Panel_Delay, Panel_Coin>();
}
