/*
 * Fills the maintenance text and opens the panel over UI_Panel's set-up.
 */
#include "UI/Startup/Panel_ServerState.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Label.h"

void Panel_ServerState::Describe(Schema<Panel_ServerState>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("stateString", &Panel_ServerState::stateString);
}

void Panel_ServerState::Init(Ref<Object> tf_parent) {
    UI_Panel::Init(tf_parent);
    txt_info = &Show()->Get<Label>("Text");
}

void Panel_ServerState::PanelShow() {
    // Written at each opening, so a changed stateString shows the next time.
    txt_info->SetText(stateString);
    PanelOpen(false);
}
