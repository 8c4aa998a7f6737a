/*
 * Writes the inventory's state to the HUD without changing the inventory. The delay updates turn
 * running timers into fill shares and need a fighter that passes IsOwnerUI; the reset methods
 * rewrite counts and colours and are called after a change. Without a HUD each of them returns
 * early.
 */
#include "Fighters/Companions/G_CharacterPack.h"

#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "UI/Hud/UI_Level.h"

#include <string>

using TAVO_Data::WeaponType;

namespace {

constexpr const char* kEndless = "∞";

// A part of 0.3 in a whole of 1.2 gives 0.25. A whole of zero gives 0 instead of a division by
// zero, so an item without a delay shows no fill.
float Share(float part, float whole) {
    return whole > 0 ? part / whole : 0;
}

}  // namespace

// With a full count of 30, 0 is zero, 1 to 29 normal and 30 or more max. Zero is tested first, so
// 0 of 0 isn't shown as full.
int G_CharacterPack::CountColor(int count, int full) {
    if (count <= 0) return static_cast<int>(UI_Level::NumColor::zero);
    return static_cast<int>(count < full ? UI_Level::NumColor::normal : UI_Level::NumColor::max);
}

void G_CharacterPack::UI_UpdateWeaponDelay() {
    if (!mState->IsOwnerUI()) return;
    const Ref<UI_Level> hud = Hud();
    if (!hud) return;
    for (int i = 0; i < static_cast<int>(list_weapon.size()); ++i) {
        const Ref<G_Item_Weapon>& weapon = list_weapon[static_cast<size_t>(i)];
        if (!weapon) continue;
        // A slot shows one timer at a time: while a reload runs, it takes the place of the fire
        // delay.
        const float fill = weapon->isBulletUpload ? Share(weapon->bulletUploadDelay, weapon->bulletUploadMax)
                                                  : Share(weapon->fireDelay, weapon->weapon.fireDelay);
        hud->Weapon_ShowDelay(i, fill > 0);
        hud->Weapon_UpdateDelay(i, fill);
        if (i != weaponActive) continue;
        if (weapon->isBulletUpload) hud->WReload_Update(fill);
        mState->HUD_SetWeaponCD(fill);
    }
    const Ref<G_Item_Weapon> offered = item_canPick.As<G_Item_Weapon>();
    // The swap is offered only while no slot is free; with a free one the pick check takes the
    // weapon without asking.
    if (offered && offered->state == B_Item::State::active && Weapon_CheakNull() < 0) {
        hud->Weapon_ShowCanChance(true, offered->weapon);
    } else {
        hud->Weapon_ShowCanChance(false, TAVO_Data::WeaponInfo{});
    }
}

void G_CharacterPack::UI_UpdateBombDelay() {
    if (!bomb || !mState->IsOwnerUI()) return;
    const Ref<UI_Level> hud = Hud();
    if (!hud) return;
    const float fill = Share(bomb->fireDelay, bomb->bomb.fireDelay);
    hud->Bomb_UpdateDelay(fill);
    if (weaponActive == bombIndex) mState->HUD_SetWeaponCD(fill);
}

void G_CharacterPack::UI_ResetWeaponBulletNum() {
    const Ref<UI_Level> hud = Hud();
    if (!hud) return;
    for (int i = 0; i < static_cast<int>(list_weapon.size()); ++i) {
        const Ref<G_Item_Weapon>& weapon = list_weapon[static_cast<size_t>(i)];
        if (!weapon) continue;
        if (weapon->weapon.type == WeaponType::knife) {
            // A knife has no magazine or reserve to count, so both texts are endless, in the
            // colour of a full one.
            hud->Weapon_Update(i, kEndless, kEndless, static_cast<int>(UI_Level::NumColor::max));
            continue;
        }
        // The colour follows the magazine alone: 12 loaded of 30 is normal, however large the
        // reserve.
        const int loaded = weapon->bulletNumNow;
        const int reserve = Bullet_GetCanUploadNum(weapon->bullet);
        hud->Weapon_Update(i, std::to_string(loaded), std::to_string(reserve),
                           CountColor(loaded, weapon->weapon.bulletMax));
    }
    for (const auto& [id, stack] : list_bullet) {
        if (stack) hud->Bullet_Update(id, stack->num, CountColor(stack->num, stack->bullet.handMax));
    }
}

void G_CharacterPack::UI_ResetBombNum() {
    const Ref<UI_Level> hud = Hud();
    if (!hud) return;
    const int count = GetBombNum();
    // Without a throwable there is no handMax to compare with, so the colour is set directly.
    hud->Bomb_Update(count, bomb ? CountColor(count, bomb->bomb.handMax) : static_cast<int>(UI_Level::NumColor::zero));
}

void G_CharacterPack::UI_ResetArmorNum() {
    if (const Ref<UI_Level> hud = Hud()) hud->Armor_Num(armor ? armor->amount : 0);
}

void G_CharacterPack::UI_ResetBloodNum() {
    const Ref<UI_Level> hud = Hud();
    if (!hud) return;
    hud->Blood_Num(static_cast<float>(blood), static_cast<float>(bloodMax));
    // The same two conditions that Blood_Use tests before a start. They depend on hit points too,
    // so a change of those also calls for this refresh.
    hud->Blood_SetActive(mState->HP < mState->HPMax && blood > 0);
}
