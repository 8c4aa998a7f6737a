#include "UI/Menu/Panels/Panel_Option.h"

#include "Engine/Core/Schema.h"

void Panel_Option::Describe(Schema<Panel_Option>& schema) {
    schema.Include<UI_Panel>();
}
void Panel_Option::PanelShow() {
    PanelOpen(false);
}
