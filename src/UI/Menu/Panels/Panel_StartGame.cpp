#include "UI/Menu/Panels/Panel_StartGame.h"

#include "Engine/Core/Schema.h"

void Panel_StartGame::Describe(Schema<Panel_StartGame>& schema) {
    schema.Include<UI_Panel>();
}
void Panel_StartGame::Btn_StartGame() {}
