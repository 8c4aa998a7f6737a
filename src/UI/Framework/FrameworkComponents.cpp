/*
 * Hands the UI's component types to the registry that the caller passes in. The types travel as
 * template arguments, so no component object is built here and nothing is kept between calls. The
 * headers above supply the full class definitions that these template arguments name; a type added
 * to a list needs its header here as well.
 */
#include "UI/Framework/FrameworkComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "UI/Framework/G_UI_RoSelf.h"
#include "UI/Framework/TouchState.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UI_Button.h"
#include "UI/Framework/UI_DevShow.h"
#include "UI/Framework/UI_InputModule.h"
#include "UI/Framework/UI_Input_Dir.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Framework/UI_LayoutDrag.h"
#include "UI/Framework/UI_LayoutDragNum.h"
#include "UI/Framework/UI_Module.h"
#include "UI/Framework/UI_Panel.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Framework/UI_RichText.h"
#include "UI/Framework/UI_Scaler.h"
#include "UI/Framework/UI_ShowFPS.h"
#include "UI/Framework/UI_SkinState.h"
#include "UI/Framework/UI_TouchEffect.h"
#include "UI/Framework/UI_TouchOn.h"
#include "UI/Map/Panel_Map.h"
#include "UI/Map/PlayerHP_Chance_HUD.h"
#include "UI/Map/PlayerHP_Chance_Pool.h"

void AddFrameworkComponents(ComponentRegistry& registry) {
    registry.Add<UI_Module, UI_Panel, UI_Scaler, UIManager, UI_ShowFPS, UI_DevShow, UI_TouchEffect, G_UI_RoSelf>();
    registry.Add<UI_Input_DirFree, UI_Input_Dir, UI_Button, UI_PointerIn, UI_TouchOn, UI_InputModule>();
    registry.Add<UI_LayoutDrag, UI_LayoutDragNum, UI_SkinState>();
    registry.Add<Panel_Map, PlayerHP_Chance_HUD, PlayerHP_Chance_Pool>();
}
