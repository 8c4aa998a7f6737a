/*
 * Shows the killer's picture and line, then closes itself through a named routine that each
 * showing restarts.
 */
#include "UI/Hud/Panel_MyDeadShow.h"

#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"

namespace {

constexpr float kShowSeconds = 2;
constexpr const char* kKilledYou = "  击败了你!";

}  // namespace

void Panel_MyDeadShow::Describe(Schema<Panel_MyDeadShow>& schema) {
    schema.Include<UI_Panel>();
}

void Panel_MyDeadShow::PanelShow(std::shared_ptr<Sprite> sprite, const std::string& info) {
    // The widgets are looked up on the first showing, so no separate setup call is needed.
    if (!img_char) {
        img_char = &Show()->Get<Image>("Back/Icon/Image");
        txt_info = &Show()->Get<Label>("Back/Text");
        // The killer's name is a player's own text: tags in it are shown, not obeyed.
        txt_info->richText = false;
    }
    // Tested before the move empties the pointer; without a sprite the image is hidden.
    img_char->Owner().SetActive(sprite != nullptr);
    img_char->SetSprite(std::move(sprite));
    txt_info->SetText(info + kKilledYou);
    PanelOpen(false);
    RestartRoutine("PanelClose_Auto", PanelClose_Auto());
}

Routine Panel_MyDeadShow::PanelClose_Auto() {
    co_await Seconds(kShowSeconds);
    Btn_PanelClose();
}
