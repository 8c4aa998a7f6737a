/*
 * Writes pushed values into the weapon, throwable, ammunition, armour and healing widgets. A reset
 * call makes a slot visible or loads its icon, and the update calls then change just text, colour
 * or fill. Weapon slots go through WeaponSlot, which turns a bad index into an empty reference
 * that the callers skip. Ammunition entries are created on demand and kept by bullet id in
 * tf_dicBullet, which Dead_Clear empties.
 */
#include "UI/Hud/UI_Level.h"
#include "Data/Settings/Data_UI.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_Button.h"
#include "UI/Framework/UI_Scaler.h"

#include <cmath>
#include <cstdio>

using namespace TAVO_Data;

namespace {

constexpr float kStarMax = 3;
constexpr int kBombSlot = 3;

/// A stock is whole in practice; anything else keeps one decimal.
std::string NumberText(float value) {
    // 75 becomes "75" and 12.5 stays "12.5"; without this branch whole numbers would read "75.0".
    if (std::floor(value) == value) return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

Ref<Object> UI_Level::WeaponSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(tf_listWeapon.size())) return {};
    return tf_listWeapon[index];
}

void UI_Level::Weapon_Reset(int index, const WeaponInfo& weapon) {
    const Ref<Object> slot = WeaponSlot(index);
    if (!slot) return;
    slot->SetActive(true);
    LoadIcon(weapon.item.icon, &slot->Get<Image>("Image"), false);
    // The star picture is filled in proportion: 2 stars of 3 give a fill of about 0.67.
    SetFill(*slot, "Star", static_cast<float>(weapon.star) / kStarMax);
    slot->Get<Image>().color = Data_UI::Instance().GetUIWeaponBackColor(weapon.type);
}

void UI_Level::Weapon_Update(int index, const std::string& now, const std::string& have, int colour) {
    const Ref<Object> slot = WeaponSlot(index);
    if (!slot) return;
    // The colour tag closes before the slash, so the first count takes the colour and the second
    // keeps the label's own.
    slot->Get<Label>("Text").SetText("<color=" + HexColor(colour) + ">" + now + "</color>/" + have);
}

void UI_Level::Weapon_ShowDelay(int index, bool show) {
    if (const Ref<Object> slot = WeaponSlot(index)) slot->At("Delay").SetActive(show);
}

void UI_Level::Weapon_UpdateDelay(int index, float fill) {
    if (const Ref<Object> slot = WeaponSlot(index)) SetFill(*slot, "Delay", fill);
}

void UI_Level::Weapon_ShowCanChance(bool show, const WeaponInfo& weapon) {
    if (show != weapon_showCanChance) {
        for (const Ref<Object>& marker : weapon_canChanceObj) {
            // Entry 0 is left empty by Weapon_Init, since slot 0 has no swap marker, hence the
            // check.
            if (marker) marker->SetActive(show);
        }
        weapon_showCanChance = show;
    }
    // The icon, stars and back colour are rebuilt only for a different weapon id. Hiding the
    // markers does not clear the remembered id, so offering the same weapon again just shows the
    // markers with the content they already have.
    if (!show || weapon.item.id <= 0 || weapon.item.id == weapon_lastCanChance) return;
    weapon_lastCanChance = weapon.item.id;
    const Color back = Data_UI::Instance().GetUIWeaponBackColor(weapon.type);
    for (const Ref<Object>& marker : weapon_canChanceObj) {
        if (!marker) continue;
        Object& backing = marker->At("Back");
        LoadIcon(weapon.item.icon, &backing.Get<Image>("Image"), false);
        SetFill(backing, "Star", static_cast<float>(weapon.star) / kStarMax);
        backing.Get<Image>().color = back;
    }
}

// The index selects one highlight across both kinds of slot: 1 lights the second weapon and turns
// the others and the throwable off, 3 matches no weapon and lights the throwable, and -1 turns all
// of them off.
void UI_Level::Weapon_ActiveChance(int index) {
    for (int slot = 0; slot < static_cast<int>(tf_listWeapon.size()); ++slot) {
        tf_listWeapon[slot]->At("Side").SetActive(slot == index);
    }
    tf_bomb->At("Side").SetActive(index == kBombSlot);
}

void UI_Level::WReload_Show(bool show) {
    obj_btnWReload->SetActive(show);
}

void UI_Level::WReload_Update(float fill) {
    SetFill(*obj_btnWReload, "Delay", fill);
}

void UI_Level::Bomb_Reset(const BombInfo& bomb) {
    tf_bomb->SetActive(true);
    LoadIcon(bomb.item.icon, &tf_bomb->Get<Image>("Image"), false);
}

void UI_Level::Bomb_Update(int count, int colour) {
    tf_bomb->Get<Label>("Text").SetText("<color=" + HexColor(colour) + ">" + std::to_string(count) + "</color>");
}

void UI_Level::Bomb_UpdateDelay(float fill) {
    SetFill(*tf_bomb, "Delay", fill);
}

void UI_Level::Bullet_Add(const BulletInfo& bullet, int count, int colour) {
    if (!tf_dicBullet.contains(bullet.item.id)) {
        const Ref<Object> entry = &UI_Scaler::CreateToChildZero(obj_bullet)->Owner();
        LoadIcon(bullet.item.icon, &entry->Get<Image>("Image"), false);
        // The entry is made from obj_bullet, which Item_Init has hidden, so it is activated
        // explicitly.
        entry->SetActive(true);
        tf_dicBullet[bullet.item.id] = entry;
    }
    Bullet_Update(bullet.item.id, count, colour);
}

void UI_Level::Bullet_Update(int id, int count, int colour) {
    const auto found = tf_dicBullet.find(id);
    if (found == tf_dicBullet.end() || !found->second) return;
    Label& text = found->second->Get<Label>("Text");
    text.SetText(std::to_string(count));
    // The whole label is one count here, so its colour is set directly instead of through a tag.
    text.color = NumColorOf(colour);
}

void UI_Level::Armor_Reset(const ArmorInfo& armor) {
    LoadIcon(armor.item.icon, &tf_armor->Get<Image>("Image"), true);
}

void UI_Level::Armor_Num(int num) {
    tf_armor->Get<Label>("Text").SetText(std::to_string(num));
    // A later positive number does not bring the icon back; Armor_Reset is the call that loads it
    // with the show flag set.
    if (num <= 0) tf_armor->At("Image").SetActive(false);
}

void UI_Level::Blood_Num(float count, float max) {
    // The bar and label references are set in Item_Init, so values pushed before that are dropped.
    if (!bloodIsInit) return;
    // A maximum of 0 gives an empty bar instead of a division by zero. A count of 150 with a
    // maximum of 100 fills the bar to 1, while the text still says 150.
    img_blood->SetFillAmount(max > 0 ? Clamp01(count / max) : 0);
    txt_blood->SetText(NumberText(count));
}

void UI_Level::Blood_SetActive(bool active) {
    btn_blood->SetActive(active);
}
