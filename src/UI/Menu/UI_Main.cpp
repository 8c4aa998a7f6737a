#include "UI/Menu/UI_Main.h"

#include "Engine/Core/Schema.h"

void UI_Main::Describe(Schema<UI_Main>& schema) {
    schema.Include<UI_Module>();
}

bool UI_Main::IsLocalGame() {
    return true;
}

void UI_Main::Init() {}
void UI_Main::Btn_OpenPlayerName() {}
void UI_Main::Btn_OpenTeam() {}
void UI_Main::Btn_OpenOption() {}
void UI_Main::Btn_ToChar() {}
void UI_Main::Btn_ToTask() {}
void UI_Main::Btn_OpenBox() {}
