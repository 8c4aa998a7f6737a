/*
 * Switches the active slot of a fighter's pack. A request checks slot and battle state, then
 * either applies the switch directly or, in a network battle, sends the index through the
 * fighter's network view. The apply repeats its own checks, records the slot, shows the matching
 * model and then refreshes the active type and the HUD.
 */
#include "Fighters/Companions/G_CharacterPack.h"

#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/UI_Level.h"

using TAVO_Data::WeaponType;

void G_CharacterPack::SetWeaponActive(int index) {
    if (index < 0 || !IsInit || !InBattle()) return;
    // An index in range is not enough: an empty slot is refused, as is the throwable slot with
    // nothing in it.
    const bool weaponSlot = IsWeaponSlot(index) && list_weapon[static_cast<size_t>(index)];
    const bool bombSlot = index == bombIndex && bomb;
    if (!weaponSlot && !bombSlot) return;
    if (index == weaponActive) {
        // The throwable slot again: swap to the throwable in reach.
        if (bombSlot) Bomb_CheakAndPick();
        return;
    }
    if (!IsNet()) {
        Net_SetWeaponActive(index);
        return;
    }
    // In a network battle the server's event applies the switch.
    if (const Ref<N_PlayerCtrl> view = NetView()) view->SendWeaponActiveIndex(index);
}

void G_CharacterPack::Net_SetWeaponActive(int index) {
    // Choosing the slot already active ends here, so models and HUD are not refreshed again.
    if (index < 0 || !IsInit || !mState || mState->State == CharState::over || index == weaponActive) return;
    if (index == bombIndex) {
        if (!bomb) return;
        ActivateBombSlot(index);
    } else {
        if (!IsWeaponSlot(index) || !list_weapon[static_cast<size_t>(index)]) return;
        ActivateWeaponSlot(index);
    }
    // Called for its side effect: it stores weaponActiveType from the weaponActive just set, so it
    // must follow the switch.
    GetWeaponActiveType();
    if (const Ref<UI_Level> hud = Hud()) {
        // The reload display is off for slot 0 and the throwable slot.
        hud->WReload_Show(index != bombIndex && index != 0);
        hud->Weapon_ActiveChance(index);
    }
}

void G_CharacterPack::ActivateBombSlot(int index) {
    weaponActive = index;
    bomb->SetModelShow1(true);
    Bomb_CheakAndPick();
    mState->runType = G_CharacterState::RunByWeapon::small;
    // No slot has index -1, so every held weapon is hidden while the throwable is out.
    ShowWeaponModels(-1);
}

void G_CharacterPack::ActivateWeaponSlot(int index) {
    weaponActive = index;
    const Ref<G_Item_Weapon> weapon = list_weapon[static_cast<size_t>(index)];
    ShowWeaponModels(index);
    mState->SetRunByWeapon(weapon->weapon.type);
    // A reload starts only when it is needed and possible.
    if (weapon->weapon.type != WeaponType::knife) weapon->BulletUpload();
    if (bomb) bomb->SetModelShow1(false);
}

void G_CharacterPack::ShowWeaponModels(int shownSlot) {
    for (int i = 0; i < static_cast<int>(list_weapon.size()); ++i) {
        if (const Ref<G_Item_Weapon>& weapon = list_weapon[static_cast<size_t>(i)])
            weapon->SetModelShow1(i == shownSlot);
    }
}
