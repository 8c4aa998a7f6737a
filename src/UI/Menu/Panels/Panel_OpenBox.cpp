#include "UI/Menu/Panels/Panel_OpenBox.h"

#include "Engine/Core/Schema.h"

void Panel_OpenBox::Describe(Schema<Panel_OpenBox>& schema) {
    schema.Include<UI_Panel>();
}
void Panel_OpenBox::OpenBox(int, bool) {}
