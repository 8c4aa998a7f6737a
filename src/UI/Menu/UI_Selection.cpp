#include "UI/Menu/UI_Selection.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Chart/UI_Char.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/Panels/Panel_Option.h"
#include "UI/Menu/Panels/Panel_PlayerName.h"
#include "UI/Menu/Panels/Panel_StartGame.h"
#include "UI/Menu/UI_Main.h"

void UI_Selection::Describe(Schema<UI_Selection>&) {}

UI_Selection& UI_Selection::Instance() {
    return Scene::Singleton<UI_Selection>("UI_Selection");
}

void UI_Selection::Moudle_Show(Module) {}
void UI_Selection::CharShow_Chance(CharShow_Type) {}
void UI_Selection::OnCreate() {}
