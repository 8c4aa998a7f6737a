/*
 * Moves items from the ground into the inventory, at once or, in a network battle, when the
 * server's event arrives. Pick_Check and Pick_CheakByAI both lead to Pick_Item, which either
 * applies the pick or sends a request and files the item in dic_itemWaitPick. Net_PickSceneItem
 * ends in the same apply methods as a local pick. For bullets, armour and healing these take the
 * item's amount as the new total, so callers set it first. The swap methods work on item_canPick,
 * which Pick_Check must have set.
 */
#include "Fighters/Companions/G_CharacterPack.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Physics/Physics.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/UI_Level.h"

#include <algorithm>

using TAVO_Data::ItemType;
using TAVO_Data::WeaponType;

namespace {

constexpr int kTrayLayer = 14;
constexpr float kPickRadius = 2.5f;
constexpr float kFarAway = 999999;

// False for an empty reference too, so callers can pass the result of a cast without a test of
// their own.
bool IsLying(const Ref<B_Item>& item) {
    return item && item->state == B_Item::State::active;
}

}  // namespace

// The pick check

void G_CharacterPack::Pick_Check() {
    if (!mState->IsOwnerUI() || !InBattle()) return;
    const Vector3 position = Owner().Position();
    Ref<B_Item> nearest;
    float best = kFarAway;
    for (const PhysicsHit& hit : Physics::OverlapSphere(position, kPickRadius, LayerBit(kTrayLayer))) {
        // The collider that was hit may belong to a child of the tray, hence the search through
        // the parents.
        const Ref<G_Item_Tray> tray = hit.object ? hit.object->GetComponentInParents<G_Item_Tray>() : nullptr;
        if (!tray || !IsLying(tray->item)) continue;
        const float distance = Distance(position, tray->Owner().Position());
        if (distance < best) {
            best = distance;
            nearest = tray->item;
        }
    }
    // Stored even when nothing is near: an empty candidate ends the HUD's offer, and passing it on
    // makes Pick_Item forget the last one.
    item_canPick = nearest;
    Pick_Item(false, item_canPick);
}

void G_CharacterPack::Pick_CheakByAI(Ref<B_Item> item) {
    if (!IsInit || !InBattle() || mState->Identity != NetIdentity::ai || !IsLying(item)) return;
    Pick_Item(true, item);
}

void G_CharacterPack::Pick_Item(bool byAI, Ref<B_Item> item) {
    // One request per approach: a candidate that waits for the server is not asked for again.
    if (item_lastCanPick != item) {
        // Moving away ends the wait, so coming back asks the server again. If the answer to the
        // first request still arrives, Net_PickSceneItem finds the item through the registry.
        if (item_lastCanPick) dic_itemWaitPick.erase(item_lastCanPick->levelId);
        item_lastCanPick = item;
    }
    if (!item || dic_itemWaitPick.contains(item->levelId)) return;
    if (!IsNet()) {
        Pick_ByKind(byAI, item);
        return;
    }
    // In a network battle the server decides a pick; its event applies it.
    const int slot = Pick_NetSlot(byAI, item);
    if (slot >= 0) Pick_Request(item, slot);
}

// Gives the slot to send, 0 for kinds without slots, or -1 for no request. The conditions match
// those in Pick_ByKind, so a network battle asks only for what a local one would take; change both
// together.
int G_CharacterPack::Pick_NetSlot(bool byAI, const Ref<B_Item>& item) const {
    switch (item->type) {
        case ItemType::weapon:
            return item.As<G_Item_Weapon>() ? Pick_WeaponSlot(byAI) : -1;
        case ItemType::bomb: {
            const Ref<G_Item_Bomb> throwable = item.As<G_Item_Bomb>();
            return throwable && Bomb_CheakCanPick(*throwable) ? 0 : -1;
        }
        case ItemType::bullet: {
            const Ref<G_Item_Bullet> bullets = item.As<G_Item_Bullet>();
            return bullets && bullets->num > 0 && Bullet_CheakCanPick(bullets).x > 0 ? 0 : -1;
        }
        case ItemType::armor:
            return item.As<G_Item_Armor>() && (!armor || armor->amount <= 0) ? 0 : -1;
        case ItemType::blood:
            return item.As<G_Item_Blood>() && blood < bloodMax ? 0 : -1;
        default:
            return -1;
    }
}

// Without a net view nothing is marked as waiting, so the next check tries again. The swaps come
// here directly and skip the waiting test in Pick_Item.
void G_CharacterPack::Pick_Request(const Ref<B_Item>& item, int slot) {
    const Ref<N_PlayerCtrl> view = NetView();
    if (!view) return;
    view->SendPickItemData(item->levelId, slot);
    // Keeps the last candidate in step when a swap sends the request. Pick_Item erases only the
    // last candidate's entry, so another item's entry would stay and block later requests for it.
    item_lastCanPick = item;
    dic_itemWaitPick[item->levelId] = item;
}

void G_CharacterPack::Pick_ByKind(bool byAI, Ref<B_Item> item) {
    switch (item->type) {
        case ItemType::weapon:
            if (const Ref<G_Item_Weapon> weapon = item.As<G_Item_Weapon>()) {
                const int slot = Pick_WeaponSlot(byAI);
                if (slot >= 0) Pick_Weapon(weapon, slot);
            }
            break;
        case ItemType::bomb:
            if (const Ref<G_Item_Bomb> throwable = item.As<G_Item_Bomb>()) {
                if (Bomb_CheakCanPick(*throwable)) Pick_Bomb(throwable);
            }
            break;
        case ItemType::bullet:
            if (const Ref<G_Item_Bullet> bullets = item.As<G_Item_Bullet>()) {
                if (bullets->num > 0 && Bullet_CheakCanPick(bullets).x > 0) Pick_BulletLocal(bullets);
            }
            break;
        case ItemType::armor:
            if (const Ref<G_Item_Armor> worn = item.As<G_Item_Armor>()) {
                if (!armor || armor->amount <= 0) Pick_Armor(worn);
            }
            break;
        case ItemType::blood:
            if (const Ref<G_Item_Blood> healing = item.As<G_Item_Blood>()) {
                if (blood < bloodMax) {
                    // The item is made to carry the new total, which Pick_Blood assigns. With 30
                    // held, 50 in the item and a maximum of 60, hp becomes 60.
                    healing->hp = Clamp(blood + healing->hp, 0, bloodMax);
                    Pick_Blood(healing);
                }
            }
            break;
        default:
            break;
    }
}

int G_CharacterPack::Pick_WeaponSlot(bool byAI) const {
    // A full local player gets no automatic pick: the HUD offers the swap. A bot takes the weapon into its active
    // slot, whatever is in it. Slot 0 keeps the starting weapon.
    const int slot = byAI ? weaponActive : Weapon_CheakNull();
    if (!byAI && slot < 0) return -1;
    // The clamp keeps the result off slot 0 and inside the weapon slots: with a weaponMax of 3, a
    // bot's active index of -1 or 0 gives 1, and 5 gives 2.
    return Clamp(slot, 1, weaponMax - 1);
}

void G_CharacterPack::Pick_BulletLocal(Ref<G_Item_Bullet> item) {
    // x is the number taken from the ground, y the total the stack will then hold. For an item of
    // 50 and an x of 20, a new item of 30 is dropped.
    const Vector2Int take = Bullet_CheakCanPick(item);
    // What the stack can't hold stays on the ground as a new item.
    if (item->num - take.x > 0) DropOne(item->ItemId(), item->num - take.x, Owner().Position());
    // Overwritten only after the drop, which needs the original count.
    item->num = take.y;
    Pick_Bullet(item);
}

void G_CharacterPack::Net_PickSceneItem(int levelId, int itemId, int itemNum, int wIndex) {
    if (!IsInit) return;
    Ref<B_Item> item;
    // An item this fighter asked for is in the waiting map, and taking it out ends the wait. A
    // pick it never asked for, or stopped waiting for, is looked up by its level id.
    if (const auto waiting = dic_itemWaitPick.find(levelId); waiting != dic_itemWaitPick.end()) {
        item = waiting->second;
        dic_itemWaitPick.erase(waiting);
    } else if (const Ref<G_LevelItem> registry = Registry()) {
        item = registry->GetLevelItemById(levelId);
    }
    if (!item) return;
    // The kind comes from the event's item id and the cast tests the object found; if the two
    // disagree, nothing is applied.
    switch (TAVO_Data::Data_Asset::GetItemTypeByID(itemId)) {
        case ItemType::weapon:
            if (const Ref<G_Item_Weapon> weapon = item.As<G_Item_Weapon>()) Pick_Weapon(weapon, wIndex);
            break;
        case ItemType::bullet:
            if (const Ref<G_Item_Bullet> bullets = item.As<G_Item_Bullet>()) {
                // The server's number is the stack's total after the pick, not the gain, because
                // Pick_Bullet assigns it.
                bullets->num = itemNum;
                Pick_Bullet(bullets);
            }
            break;
        case ItemType::bomb:
            if (const Ref<G_Item_Bomb> throwable = item.As<G_Item_Bomb>()) Pick_Bomb(throwable);
            break;
        case ItemType::armor:
            if (const Ref<G_Item_Armor> worn = item.As<G_Item_Armor>()) {
                worn->amount = itemNum;
                Pick_Armor(worn);
            }
            break;
        case ItemType::blood:
            if (const Ref<G_Item_Blood> healing = item.As<G_Item_Blood>()) {
                healing->hp = itemNum;
                Pick_Blood(healing);
            }
            break;
        default:
            break;
    }
}

// Applies

void G_CharacterPack::Pick_Weapon(Ref<G_Item_Weapon> w, int index) {
    if (!IsInit || !w || !IsWeaponSlot(index)) return;
    w->ToHand(mState);
    Ref<G_Item_Weapon>& slot = list_weapon[static_cast<size_t>(index)];
    // The comparison keeps a weapon that is applied twice to its slot from being destroyed.
    if (slot && slot != w) slot->ToDestory();
    slot = w;
    // Weapons share the stack of their type. If there is none yet, Pick_Bullet links it when the
    // first bullets arrive.
    w->bullet = StackFor(w->weapon.type);
    // Only the weapon in the active slot is shown and sets the run; an empty one starts its reload
    // at once if it has a stack.
    if (index == weaponActive) {
        w->SetModelShow1(true);
        mState->SetRunByWeapon(w->weapon.type);
        if (w->weapon.type != WeaponType::knife && w->bullet && w->bulletNumNow <= 0) w->BulletUpload();
    }
    if (const Ref<UI_Level> hud = Hud()) hud->Weapon_Reset(index, w->weapon);
    UI_ResetWeaponBulletNum();
}

void G_CharacterPack::Pick_Bullet(Ref<G_Item_Bullet> b) {
    if (!IsInit || !b) return;
    if (b->num <= 0) {
        b->ToDestory();
        return;
    }
    const int id = b->ItemId();
    Ref<G_Item_Bullet>* stack = list_bullet.Find(id);
    if (stack && *stack) {
        (*stack)->num = b->num;
        // The old stack object stays because the weapons point at it; the picked item only brought
        // the number and is destroyed.
        b->ToHand(mState);
        b->ToDestory();
    } else {
        b->ToHand(mState);
        list_bullet[id] = b;
        // Weapons of this type that were picked before their bullets have no stack yet, so they
        // are linked here.
        for (const Ref<G_Item_Weapon>& weapon : list_weapon) {
            if (weapon && weapon->weapon.type == b->bullet.weapon) weapon->bullet = b;
        }
        if (const Ref<UI_Level> hud = Hud()) hud->Bullet_Add(b->bullet, b->num, CountColor(b->num, b->bullet.handMax));
    }
    // Runs after the linking above, so a weapon in hand that was empty for want of bullets can
    // reload from the new stack.
    ReloadActiveIfEmpty(b->bullet.weapon);
    UI_ResetWeaponBulletNum();
}

void G_CharacterPack::ReloadActiveIfEmpty(WeaponType type) {
    const Ref<G_Item_Weapon> active = GetWeaponActive();
    if (active && active->weapon.type == type && type != WeaponType::knife && active->bulletNumNow <= 0) {
        active->BulletUpload();
    }
}

void G_CharacterPack::Pick_Bomb(Ref<G_Item_Bomb> t) {
    if (!IsInit || !t) return;
    // One item on the ground counts as one throwable, whatever number it carried.
    t->num = 1;
    if (bomb && bomb->ItemId() != t->ItemId()) {
        // Those held of another kind were dropped as items of their own, or the server took them, or none were left.
        bomb->ToDestory();
        bomb = nullptr;
    }
    if (!bomb) {
        t->ToHand(mState);
        bomb = t;
        if (weaponActive == bombIndex) bomb->SetModelShow1(true);
        if (const Ref<UI_Level> hud = Hud()) hud->Bomb_Reset(t->bomb);
    } else {
        // At handMax the count stays the same, and the picked item is destroyed all the same.
        if (bomb->num < bomb->bomb.handMax) bomb->num += 1;
        t->ToDestory();
    }
    UI_ResetBombNum();
}

void G_CharacterPack::Pick_Armor(Ref<G_Item_Armor> a) {
    if (!IsInit || !a) return;
    if (armor && armor != a) armor->ToDestory();
    a->ToHand(mState);
    armor = a;
    if (const Ref<UI_Level> hud = Hud()) hud->Armor_Reset(a->armor);
    UI_ResetArmorNum();
    // Shown before SetArmor, while the fighter still has the old value: going from 20 to 50 shows
    // 30.
    mState->HUD_HPChance(a->amount - mState->Armor, false, true);
    mState->SetArmor(a->amount);
}

void G_CharacterPack::Pick_Blood(Ref<G_Item_Blood> h) {
    if (!IsInit || !h) return;
    if (h->hp <= 0) {
        h->ToDestory();
        return;
    }
    // What the stock can't hold is lost.
    blood = Clamp(h->hp, 0, bloodMax);
    h->ToHand(mState);
    h->ToDestory();
    UI_ResetBloodNum();
}

// Swaps, with the item in reach

void G_CharacterPack::Weapon_PickChance(int index) {
    Weapon_CheakAndPick(index);
}

void G_CharacterPack::Weapon_CheakAndPick(int index) {
    // Slot 0 is refused because it keeps the starting weapon. The test below also refuses an empty
    // slot, which the automatic pick fills without a swap.
    if (!IsInit || !InBattle() || index < 1 || !IsWeaponSlot(index)) return;
    const Ref<G_Item_Weapon> held = list_weapon[static_cast<size_t>(index)];
    const Ref<G_Item_Weapon> candidate = item_canPick.As<G_Item_Weapon>();
    if (!held || !IsLying(candidate)) return;
    if (IsNet()) return Pick_Request(candidate, index);
    // The held weapon goes to the ground as a new item of the same id; Pick_Weapon then destroys
    // the old object, so its id is read first.
    DropOne(held->ItemId(), 1, Owner().Position());
    Pick_Weapon(candidate, index);
}

void G_CharacterPack::Bomb_CheakAndPick() {
    const Ref<G_Item_Bomb> candidate = item_canPick.As<G_Item_Bomb>();
    if (!IsInit || !IsLying(candidate)) return;
    if (IsNet()) return Pick_Request(candidate, 0);
    // Throwables of the same kind add up through the automatic pick, so there is nothing to swap.
    if (!bomb || bomb->ItemId() == candidate->ItemId()) return;
    const Ref<G_LevelItem> registry = Registry();
    if (!registry) return;
    std::vector<NetSceneItem> drops;
    drops.reserve(static_cast<size_t>(std::max(bomb->num, 0)));
    // Each one held becomes an item of its own with its own level id: 3 held give 3 items of 1,
    // which fits Pick_Bomb counting an item as one.
    for (int i = 0; i < bomb->num; ++i) drops.push_back({registry->GetLevelIdNow(), bomb->ItemId(), 1});
    registry->Net_DropSceneItems(drops, Owner().Position());
    Pick_Bomb(candidate);
}

void G_CharacterPack::Armor_CheakAndPick() {
    const Ref<G_Item_Armor> candidate = item_canPick.As<G_Item_Armor>();
    if (!IsInit || !InBattle() || !IsLying(candidate)) return;
    if (IsNet()) return Pick_Request(candidate, 0);
    // Unlike the automatic pick, a swap also replaces armour that still has points, and those go
    // to the ground with it. Armour at zero leaves no item. This must come before Pick_Armor,
    // which destroys the old piece.
    if (armor && armor->amount > 0) DropOne(armor->ItemId(), armor->amount, Owner().Position());
    Pick_Armor(candidate);
}
