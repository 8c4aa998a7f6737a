/*
 * Shows a short message with an optional bonus and closes itself after two seconds. Init must run
 * before PanelShow, which writes to the labels found there.
 */
#include "UI/Hud/Panel_EndVS.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Label.h"
#include "UI/Hud/HudText.h"
#include "UI/Sound/SoundManager.h"

namespace {

constexpr float kShowSeconds = 2;
constexpr float kPercent = 100;

}  // namespace

void Panel_EndVS::Describe(Schema<Panel_EndVS>& schema) {
    schema.Include<UI_Panel>();
}

void Panel_EndVS::Init(Ref<Object> tf_parent) {
    UI_Panel::Init(tf_parent);
    txt_info = &Show()->Get<Label>("Back/Text");
    txt_add = &Show()->Get<Label>("Back/Add");
}

void Panel_EndVS::PanelShow(float add) {
    txt_info->SetText(info);
    const bool withBonus = add > 0;
    txt_add->Owner().SetActive(withBonus);
    // An add of 0.25 is shown as 25; the cast drops any fraction.
    if (withBonus) txt_add->SetText(HudText::FormatOne(addInfo, std::to_string(static_cast<int>(add * kPercent))));
    RestartRoutine("CloseDelay", CloseDelay(kShowSeconds));
    // A panel already open gets new text and a new delay without replaying its opening.
    if (!IsOpen()) PanelOpen(false);
}

void Panel_EndVS::OpenSound() {
    SoundManager::Instance().PlayUI(&Owner(), "audio_ui_endvs", false);
}

Routine Panel_EndVS::CloseDelay(float seconds) {
    co_await Seconds(seconds);
    PanelClose(false);
}
