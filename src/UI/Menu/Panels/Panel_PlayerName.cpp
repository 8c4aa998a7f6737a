#include "UI/Menu/Panels/Panel_PlayerName.h"

#include "Engine/Core/Schema.h"

void Panel_PlayerName::Describe(Schema<Panel_PlayerName>& schema) {
    schema.Include<UI_Panel>();
}
void Panel_PlayerName::PanelShow(bool) {
    PanelOpen(false);
}
