/*
 * Writes battle values into the HUD: the player's bars, name and avatars, the counters, the
 * waiting texts and the roll and jump buttons. Callers push each value in; nothing here polls for
 * it. Icons arrive later through LoadIcon, so avatar images are hidden first and shown once their
 * sprite is in.
 */
#include "UI/Hud/UI_Level.h"
#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"

#include <algorithm>
#include <cmath>

using namespace TAVO_Data;

namespace {

constexpr int kTeamSize = 3;

}  // namespace

void UI_Level::MyInfo_SetHP(float fill) {
    SetFill(*tf_myInfo, "HP/Bar", fill);
}

void UI_Level::MyInfo_SetArmor(float fill) {
    SetFill(*tf_myInfo, "Armor/Bar", fill);
}

void UI_Level::MyInfo_SetName(const std::string& name, const std::array<int, 3>& charIds) {
    tf_myInfo->Get<Label>("Name").SetText(name);
    for (int slot = 0; slot < static_cast<int>(charIds.size()); ++slot) {
        Object& avatar = tf_myInfo->At("Avatar" + std::to_string(slot));
        avatar.At("Kill").SetActive(false);
        avatar.At("Image").SetActive(false);
    }
    // Restarting under one name drops a load routine still waiting for an earlier team. The name
    // itself is set at once and needs no tables.
    RestartRoutine("MyInfo_Avatars", MyInfo_Avatars(charIds));
}

// The ids are taken by value because the routine can outlive the caller's array while it waits.
Routine UI_Level::MyInfo_Avatars(std::array<int, 3> charIds) {
    // A fighter may be set up before the tables are in.
    if (!Data_Asset::Instance().isInit) co_await Until([] { return Data_Asset::Instance().isInit; });
    for (int slot = 0; slot < static_cast<int>(charIds.size()); ++slot) {
        // A negative id marks an empty place, whose avatar stays hidden.
        if (charIds[slot] < 0) continue;
        const Ref<Image> image = &tf_myInfo->Get<Image>("Avatar" + std::to_string(slot) + "/Image");
        LoadIcon(Data_Asset::Instance().GetCharById(charIds[slot]).icon, image, true);
    }
}

void UI_Level::MyInfo_KillChar(int index) {
    // An index outside 0 to 2 has no avatar and is ignored.
    if (index < 0 || index >= kTeamSize) return;
    tf_myInfo->At("Avatar" + std::to_string(index) + "/Kill").SetActive(true);
}

void UI_Level::Player_SetNum(int now, int max) {
    // The current number is drawn large and the maximum faint behind a slash, all in one label
    // through rich text tags.
    txt_rank->SetText("<size=100>" + std::to_string(now) + "</size><color=#FFFFFFC1>/" + std::to_string(max) +
                      "</color>");
}

void UI_Level::MyKill_SetNum(int num) {
    txt_myKill->SetText(std::to_string(num));
}

void UI_Level::Net_SetNum(int num) {
    txt_net->SetText(std::to_string(num));
    txt_net->Owner().SetActive(true);
}

void UI_Level::Wait_SetState(bool toGame) {
    // The waiting labels are optional, so both setters return quietly without them.
    if (!txt_waitState) return;
    txt_waitState->SetText(waitString[toGame ? 1 : 0]);
    txt_waitState->color = NumColorOf(static_cast<int>(toGame ? NumColor::zero : NumColor::max));
}

void UI_Level::Wait_SetTime(float seconds) {
    if (!txt_waitTime) return;
    // Fractions are cut off and negative times show 0: 3.9 gives 3, and -1.5 gives 0.
    txt_waitTime->SetText(std::to_string(std::max(0, static_cast<int>(seconds))));
}

void UI_Level::Roll_Update(float fill) {
    img_roll->SetFillAmount(fill);
}

void UI_Level::JumpQuick_BtnNoActive() {
    if (const Ref<Button> button = obj_btnJumpQuick->GetComponent<Button>()) button->SetInteractable(false);
    obj_jumpQuickNo->SetActive(true);
}

void UI_Level::SetFill(Object& parent, std::string_view child, float fill) {
    // Clamped so that a ratio outside 0 to 1, such as 1.2, still gives a valid fill.
    parent.Get<Image>(child).SetFillAmount(Clamp01(fill));
}

void UI_Level::LoadIcon(const std::string& address, Ref<Image> image, bool showOnLoad) {
    Data_Address::CreateSprite(address, {this, [image, showOnLoad](std::string, std::shared_ptr<Sprite> sprite) {
                                             // By the time the sprite arrives the image may be
                                             // gone, and a failed load brings no sprite; in both
                                             // cases the image is left as it was.
                                             if (!sprite || !image) return;
                                             image->SetSprite(std::move(sprite));
                                             if (showOnLoad) image->Owner().SetActive(true);
                                         }});
}

// Out-of-range indexes fall to the nearest end of the table: -1 reads the first colour. The
// reference points into the HUD's own table, so it must not outlive the HUD.
const std::string& UI_Level::HexColor(int colour) const {
    return hex_numColor[Clamp(colour, 0, static_cast<int>(hex_numColor.size()) - 1)];
}

Color UI_Level::NumColorOf(int colour) const {
    return color_numColor[Clamp(colour, 0, static_cast<int>(color_numColor.size()) - 1)];
}
