/*
 * Registers what UI_Panel describes and adds nothing of its own.
 */
#include "UI/Startup/Panel_NoNet.h"

#include "Engine/Core/Schema.h"

void Panel_NoNet::Describe(Schema<Panel_NoNet>& schema) {
    schema.Include<UI_Panel>();
}
