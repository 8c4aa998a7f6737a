/*
 * Writes the line, restarts the close routine if a time is given, and opens the panel if it is
 * closed. Init must have run, because PanelShow uses the label it finds.
 */
#include "UI/Hud/Panel_TextInfo.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Label.h"

void Panel_TextInfo::Describe(Schema<Panel_TextInfo>& schema) {
    schema.Include<UI_Panel>();
}

void Panel_TextInfo::Init(Ref<Object> tf_parent) {
    UI_Panel::Init(tf_parent);
    txt_info = &Show()->Get<Label>("Back/Text");
}

void Panel_TextInfo::PanelShow(const std::string& info, float autoClose) {
    txt_info->SetText(info);
    if (autoClose > 0) RestartRoutine("CloseDelay", CloseDelay(autoClose));
    if (!IsOpen()) PanelOpen(false);
}

Routine Panel_TextInfo::CloseDelay(float seconds) {
    co_await Seconds(seconds);
    PanelClose(false);
}
