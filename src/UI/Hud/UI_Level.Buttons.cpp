/*
 * Turns HUD presses into calls on the local fighter or its pack. Each handler fetches the fighter
 * anew and does nothing when there is none. Handlers shared by several controls find out which one
 * was pressed through the event system's selected control.
 */
#include "UI/Hud/UI_Level.h"
#include "Engine/Widgets/EventSystem.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Weapon.h"
#include "UI/Framework/UI_Button.h"
#include "UI/Map/Panel_Map.h"

namespace {

/// Slot 0 holds the starting weapon, which never reloads by hand; picked weapons go into 1 and 2.
bool IsPickedSlot(int slot) {
    return slot == 1 || slot == 2;
}

// Folds a missing fighter and a missing pack into one null, so callers need a single test.
Ref<G_CharacterPack> PackOf(const Ref<G_CharacterState>& fighter) {
    return fighter ? fighter->mPack : Ref<G_CharacterPack>();
}

}  // namespace

void UI_Level::Btn_Jump() {
    if (const Ref<G_CharacterState> fighter = LocalFighter()) fighter->State_ToJump();
}

void UI_Level::Btn_JumpQuick() {
    if (const Ref<G_CharacterState> fighter = LocalFighter()) fighter->State_ToJumpQuick();
}

void UI_Level::Btn_Roll() {
    if (const Ref<G_CharacterState> fighter = LocalFighter()) fighter->Roll_Start();
}

void UI_Level::Tg_WeaponActiveChance() {
    const Ref<Object> pressed = EventSystem::Current().SelectedControl();
    const Ref<G_CharacterPack> pack = PackOf(LocalFighter());
    if (!pressed || !pack) return;
    // The bomb has its own control, and its slot number comes from the pack instead of the weapon
    // list.
    if (pressed == tf_bomb) return pack->SetWeaponActive(pack->GetBombIndex());
    for (int slot = 0; slot < static_cast<int>(tf_listWeapon.size()); ++slot) {
        if (pressed == tf_listWeapon[slot]) return pack->SetWeaponActive(slot);
    }
}

void UI_Level::Btn_WeaponChance() {
    const Ref<Object> pressed = EventSystem::Current().SelectedControl();
    const Ref<G_CharacterPack> pack = PackOf(LocalFighter());
    if (!pressed || !pack) return;
    // Starts at 1 because slot 0, the starting weapon, is not exchanged here.
    for (int slot = 1; slot < static_cast<int>(weapon_canChanceObj.size()); ++slot) {
        if (pressed == weapon_canChanceObj[slot]) return pack->Weapon_PickChance(slot);
    }
}

void UI_Level::Btn_WReload() {
    const Ref<G_CharacterPack> pack = PackOf(LocalFighter());
    if (!pack || !IsPickedSlot(pack->weaponActive)) return;
    const Ref<G_Item_Weapon> weapon = pack->GetWeaponActive();
    // A reload already under way is not started again.
    if (weapon && !weapon->isBulletUpload) weapon->BulletUpload();
}

void UI_Level::Btn_PickArmor() {
    if (const Ref<G_CharacterPack> pack = PackOf(LocalFighter())) pack->Armor_CheakAndPick();
}

// With `byUI` false the pack is not touched here: the call only puts the on-screen button down,
// and Blood_UseEnd lifts it in the same way. With true, the pack begins the use.
void UI_Level::Blood_UseStart(bool byUI) {
    if (!byUI) return btn_blood->SetDown();
    if (const Ref<G_CharacterPack> pack = PackOf(LocalFighter())) pack->Blood_Use(true);
}

void UI_Level::Blood_UseEnd(bool byUI) {
    if (!byUI) return btn_blood->SetUp();
    if (const Ref<G_CharacterPack> pack = PackOf(LocalFighter())) pack->Blood_Use(false);
}

void UI_Level::Btn_MapToBig() {
    // The map panel is not touched until its setup has been flagged.
    if (mapIsInit) panelMap->ShowMode(Panel_Map::Mode::big);
}

void UI_Level::Btn_ToLife() {
    // Also called by the respawn countdown when it runs out, so the battle may have ended by then.
    if (!InBattle()) return;
    if (const Ref<G_CharacterState> fighter = LocalFighter()) fighter->SetToLifeAgain();
}
