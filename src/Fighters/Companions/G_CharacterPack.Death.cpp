/*
 * Empties the inventory when its fighter dies and puts the drops on the ground. SetDeadClear
 * gathers them in list_deadDropItem, or finds there what Net_SetDeadDropSceneItems has stored,
 * then hands the list to the level's registry. In a network battle nothing is gathered here, so
 * the stored list has to be set before SetDeadClear runs.
 */
#include "Fighters/Companions/G_CharacterPack.h"

#include "Data/Tables/Data_Asset.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

void G_CharacterPack::Net_SetDeadDropSceneItems(const std::vector<NetSceneItem>& items, Vector3 pos) {
    list_deadDropItem = items;
    deadDropV3 = pos;
}

void G_CharacterPack::SetDeadClear() {
    const bool local = !IsNet();
    switch (mState->Identity) {
        case NetIdentity::owner:
        case NetIdentity::ai:
            DeadClear_Carried(local);
            break;
        case NetIdentity::boss:
            if (local) DeadClear_Boss();
            break;
        case NetIdentity::remote:
            break;
    }
    blood = 0;
    // A local death drops its items where the fighter stands; in a network battle the position
    // stored with the list is kept.
    if (local) deadDropV3 = Owner().Position();
    if (!list_deadDropItem.empty()) {
        if (const Ref<G_LevelItem> registry = Registry()) registry->Net_DropSceneItems(list_deadDropItem, deadDropV3);
        // Without this the next death would drop the same items again.
        list_deadDropItem.clear();
    }
    UI_ResetWeaponBulletNum();
    UI_ResetBombNum();
    UI_ResetArmorNum();
    UI_ResetBloodNum();
}

void G_CharacterPack::DeadClear_Carried(bool local) {
    const Ref<G_LevelItem> registry = Registry();
    // Gives each drop a level id of its own. In a network battle it adds nothing, while the items
    // below are still taken from the fighter.
    const auto drop = [&](int itemId, int num) {
        if (local && registry) list_deadDropItem.push_back({registry->GetLevelIdNow(), itemId, num});
    };
    // The starting weapon stays in slot 0 for the next character.
    if (!list_weapon.empty() && list_weapon[0]) list_weapon[0]->SetModelShow1(false);
    for (size_t i = 1; i < list_weapon.size(); ++i) {
        Ref<G_Item_Weapon>& weapon = list_weapon[i];
        if (!weapon) continue;
        drop(weapon->ItemId(), 1);
        weapon->ToDestory();
        weapon = nullptr;
    }
    weaponActive = -1;
    GetWeaponActiveType();
    // A throwable is never dropped.
    if (bomb) bomb->ToDestory();
    bomb = nullptr;
    for (auto& [id, stack] : list_bullet) {
        if (!stack) continue;
        if (stack->num > 0) drop(id, stack->num);
        stack->ToDestory();
    }
    list_bullet.clear();
    // The stacks are gone, so a weapon that remains, such as the one in slot 0, must not keep
    // pointing at one.
    for (const Ref<G_Item_Weapon>& weapon : list_weapon) {
        if (weapon) weapon->bullet = nullptr;
    }
    if (armor && armor->amount > 0) drop(armor->ItemId(), armor->amount);
    armor = nullptr;
    mState->SetArmor(0);
}

void G_CharacterPack::DeadClear_Boss() {
    const Ref<G_LevelItem> registry = Registry();
    if (!registry) return;
    for (const Vector2Int& entry : TAVO_Data::Data_Asset::Instance().GetBossDropById(mState->CharId)) {
        // An entry holds the item's id in x and its count in y.
        list_deadDropItem.push_back({registry->GetLevelIdNow(), entry.x, entry.y});
    }
}
