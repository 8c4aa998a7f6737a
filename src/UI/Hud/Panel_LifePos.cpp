/*
 * Counts down while open and then uses the HUD's own return handler, Btn_ToLife. SetInit must run
 * before PanelShow, which writes to the label it finds.
 */
#include "UI/Hud/Panel_LifePos.h"

#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Widgets/Label.h"
#include "Level/G_LevelMgr.h"
#include "UI/Hud/UI_Level.h"

namespace {

constexpr const char* kCaption = "秒后自动复活";

}  // namespace

void Panel_LifePos::Describe(Schema<Panel_LifePos>& schema) {
    schema.Include<UI_Panel>();
}

void Panel_LifePos::SetInit(Ref<G_LevelMgr> levelMgr) {
    level = levelMgr;
    txt_info = &Show()->Get<Label>("Back/Info");
}

void Panel_LifePos::PanelShow() {
    posTime = posTimeMax;
    txt_info->SetText(std::to_string(static_cast<int>(posTime)) + kCaption);
    PanelOpen(false);
}

void Panel_LifePos::OnFrame() {
    if (!IsOpen()) return;
    if (posTime > 0) {
        posTime -= Time::Delta();
        txt_info->SetText(std::to_string(static_cast<int>(posTime)) + kCaption);
        // The frame that reaches 0 only updates the text; the request and the closing follow on
        // the next frame.
        return;
    }
    if (level) {
        if (const Ref<UI_Level> hud = level->UILevel()) hud->Btn_ToLife();
    }
    Btn_PanelClose();
}
