/*
 * Registers the HUD's level component and its panels with the component registry in a single call,
 * so that a new HUD component class must be added to this list.
 */
#include "UI/Hud/HudComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Hud/Panel_EndVS.h"
#include "UI/Hud/Panel_GameOver.h"
#include "UI/Hud/Panel_LifeBuy.h"
#include "UI/Hud/Panel_LifePos.h"
#include "UI/Hud/Panel_MyDeadShow.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Hud/UI_Level.h"

void AddHudComponents(ComponentRegistry& registry) {
    registry
        .Add<UI_Level, Panel_GameOver, Panel_LifeBuy, Panel_LifePos, Panel_MyDeadShow, Panel_TextInfo, Panel_EndVS>();
}
