/*
 * Sets up a fighter's inventory, steps it each frame and answers questions about its contents.
 * Init prepares the HUD and the healing effect, then starts a routine that waits for tables and
 * model, sets IsInit and hands out the first weapons. From then on the frame step looks for items,
 * advances healing and refreshes the HUD. The small helpers hide missing state, level or HUD
 * behind empty results, which callers test before use.
 */
#include "Fighters/Companions/G_CharacterPack.h"

#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Time.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/UI_Level.h"

using TAVO_Data::Data_Asset;
using TAVO_Data::ItemType;

namespace {

constexpr const char* kBloodEffect = "efx_blood";

}  // namespace

G_CharacterPack::G_CharacterPack() = default;
G_CharacterPack::~G_CharacterPack() = default;

void G_CharacterPack::OnCreate() {
    mState = GetComponent<G_CharacterState>();
    list_weapon.assign(static_cast<size_t>(weaponMax), nullptr);
    // The throwable slot is the index just past the weapon slots: with three of them, 0 to 2 are
    // weapons and 3 is the throwable.
    bombIndex = weaponMax;
}

// Set-up

void G_CharacterPack::Init() {
    // The flag is set at once, before the asynchronous parts finish, so a second call cannot start
    // them again.
    if (getInit) return;
    getInit = true;
    if (const Ref<UI_Level> hud = Hud()) {
        // All weapon slots of the HUD start hidden.
        for (const Ref<Object>& slot : hud->tf_listWeapon) {
            if (slot) slot->SetActive(false);
        }
    }
    bloodIsUse = false;
    blood = 0;
    UI_ResetArmorNum();
    // The effect is handed over through a callback, which reads bloodIsUse on arrival instead of
    // assuming false, so its visibility matches the healing state at that moment. ps_bloodBool
    // turns true only once ps_blood is set.
    TAVO_Data::Data_Address::CreateObjToChild(kBloodEffect, Owner(), {this, [this](Ref<Object> effect) {
                                                                          if (!effect) return;
                                                                          ps_blood = effect;
                                                                          effect->SetActive(bloodIsUse);
                                                                          ps_bloodBool = true;
                                                                      }});
    UI_ResetBloodNum();
    RestartRoutine("DataDelay", DataDelay());
}

Routine G_CharacterPack::DataDelay() {
    co_await Until([this] { return Data_Asset::Instance().isInit && ModelIsInit(); });
    // Must precede GiveStartWeapons: Net_SetWeaponActive returns without effect while IsInit is
    // false.
    IsInit = true;
    GiveStartWeapons();
}

bool G_CharacterPack::ModelIsInit() const {
    return mState && mState->mModel && mState->mModel->modelIsInit;
}

void G_CharacterPack::GiveStartWeapons() {
    if (mState->CharId < G_CharacterState::kBossCharId) {
        // The weapon goes in before slot 0 is activated, because activating an empty slot is
        // refused.
        Pick_Weapon(MakeHeldWeapon(kStartWeaponId), 0);
        Net_SetWeaponActive(0);
        return;
    }
    // A boss takes its table's weapons in order; the bot brain chooses one.
    const std::vector<int> weapons = Data_Asset::Instance().GetBossById(mState->CharId).weapon;
    // For a boss weaponMax becomes the table's count, while bombIndex and the size of list_weapon
    // stay as OnCreate set them. Two weapons fill slots 0 and 1, and IsWeaponSlot then rejects 2.
    weaponMax = static_cast<int>(weapons.size());
    const int count = std::min(weaponMax, static_cast<int>(list_weapon.size()));
    for (int i = 0; i < count; ++i) Pick_Weapon(MakeHeldWeapon(weapons[static_cast<size_t>(i)]), i);
}

// Creates a weapon item through the level's registry, ready to be put in a slot. The result is
// null without a registry or when the created item is not a weapon.
Ref<G_Item_Weapon> G_CharacterPack::MakeHeldWeapon(int itemId) {
    const Ref<G_LevelItem> registry = Registry();
    if (!registry) return nullptr;
    const Ref<G_Item_Weapon> weapon = registry->CreateLevelItem(ItemType::weapon, -1, itemId, 1).As<G_Item_Weapon>();
    if (!weapon) return nullptr;
    weapon->ToActive(Owner().Position());
    // It goes straight into the hand: no tray shows at the fighter's feet.
    weapon->TrayDestory();
    return weapon;
}

// Every frame

void G_CharacterPack::OnFrame() {
    if (!IsInit) return;
    Pick_Check();
    Blood_Step(Time::Delta());
    UI_UpdateWeaponDelay();
    UI_UpdateBombDelay();
}

// Helpers

Ref<N_PlayerCtrl> G_CharacterPack::NetView() const {
    // IsNet is true only with a state present, so mState can be used after it without another
    // check.
    if (!IsNet() || !mState->Net_CanSendData()) return {};
    return mState->netPlayer;
}

bool G_CharacterPack::IsNet() const {
    return mState && mState->mLvMgr && mState->mLvMgr->IsNet();
}

bool G_CharacterPack::InBattle() const {
    return mState && mState->State == CharState::battle;
}

bool G_CharacterPack::IsWeaponSlot(int index) const {
    // Both limits count: weaponMax may be below the list's size for a boss, and the list's size
    // guards the element access.
    return index >= 0 && index < weaponMax && index < static_cast<int>(list_weapon.size());
}

Ref<G_LevelItem> G_CharacterPack::Registry() const {
    return mState && mState->mLvMgr ? mState->mLvMgr->Item() : nullptr;
}

Ref<UI_Level> G_CharacterPack::Hud() const {
    // Fighters that are not the local player get null, which is how the HUD code in this class
    // skips them.
    if (!mState || mState->Identity != NetIdentity::owner || !mState->mLvMgr) return nullptr;
    return mState->mLvMgr->UILevel();
}

void G_CharacterPack::DropOne(int itemId, int num, Vector3 pos) {
    if (const Ref<G_LevelItem> registry = Registry()) {
        // The drop is registered under the level id current at the time of the call.
        registry->Net_DropSceneItem(registry->GetLevelIdNow(), itemId, num, pos);
    }
}

// Queries

Ref<G_Item_Weapon> G_CharacterPack::GetWeaponActive() const {
    return IsWeaponSlot(weaponActive) ? list_weapon[static_cast<size_t>(weaponActive)] : nullptr;
}

ItemType G_CharacterPack::GetWeaponActiveType() {
    // With no slot active, weaponActive is -1 and the answer is weapon.
    weaponActiveType = weaponActive == bombIndex ? ItemType::bomb : ItemType::weapon;
    return weaponActiveType;
}

std::map<int, Ref<G_Item_Weapon>> G_CharacterPack::GetWeaponAll() const {
    std::map<int, Ref<G_Item_Weapon>> all;
    for (int i = 0; i < static_cast<int>(list_weapon.size()); ++i) {
        if (list_weapon[static_cast<size_t>(i)]) all[i] = list_weapon[static_cast<size_t>(i)];
    }
    return all;
}

int G_CharacterPack::GetBombNum() const {
    return bomb ? bomb->num : 0;
}

int G_CharacterPack::Weapon_CheakNull() const {
    // The search ends at the first index that IsWeaponSlot rejects, so a boss with two weapons
    // never gets slot 2 reported as free.
    for (int i = 0; IsWeaponSlot(i); ++i) {
        if (!list_weapon[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

Ref<G_Item_Bullet> G_CharacterPack::StackFor(TAVO_Data::WeaponType type) const {
    // The last such stack when several feed one kind.
    Ref<G_Item_Bullet> found;
    for (const auto& [id, stack] : list_bullet) {
        // There is no early exit, so a later match replaces an earlier one;
        // AI_GetBulletInfoByWeapon instead stops at the first.
        if (stack && stack->bullet.weapon == type) found = stack;
    }
    return found;
}

int G_CharacterPack::Bullet_GetCanUploadNum(Ref<G_Item_Bullet> stack) const {
    if (!stack) return 0;
    int reserve = stack->num;
    for (const Ref<G_Item_Weapon>& weapon : list_weapon) {
        // A stack's count includes loaded bullets, so these are taken off. With 90 in the stack
        // and two weapons of its kind loaded with 30 and 20, 40 remain to load.
        if (weapon && weapon->weapon.type == stack->bullet.weapon) reserve -= weapon->bulletNumNow;
    }
    return std::max(0, reserve);
}

Vector2Int G_CharacterPack::Bullet_CheakCanPick(Ref<G_Item_Bullet> item) const {
    if (!item) return {0, 0};
    const int handMax = item->bullet.handMax;
    const Ref<G_Item_Bullet>* stack = list_bullet.Find(item->ItemId());
    if (stack && *stack) {
        const int held = (*stack)->num;
        if (held >= handMax) return {0, 0};
        // The room left limits the pick: with a limit of 120, 100 held and 50 lying there, 20 are
        // taken and the result is (20, 120).
        const int taken = std::min(item->num, handMax - held);
        return {taken, taken + held};
    }
    // Without a stack the limit alone applies: 150 lying there against a limit of 120 gives (120,
    // 120).
    const int taken = std::min(item->num, handMax);
    return {taken, taken};
}

bool G_CharacterPack::Bomb_CheakCanPick(const G_Item_Bomb& item) const {
    if (!bomb || bomb->num <= 0) return true;
    // Another kind is refused here while at least one throwable is held, as is the same kind at
    // its limit.
    return bomb->ItemId() == item.ItemId() && bomb->num < bomb->bomb.handMax;
}

PackBulletInfo G_CharacterPack::AI_GetBulletInfoByWeapon(Ref<G_Item_Weapon> weapon) const {
    if (!weapon) return {};
    for (const auto& [id, stack] : list_bullet) {
        if (stack && stack->bullet.weapon == weapon->weapon.type) return {stack->bullet.handMax, stack->num};
    }
    return {};
}

PackBulletInfo G_CharacterPack::AI_CheakBulletInfo(Ref<B_Item> item) const {
    const Ref<G_Item_Bullet> bullet = item.As<G_Item_Bullet>();
    if (!bullet) return {};
    const Ref<G_Item_Bullet>* stack = list_bullet.Find(bullet->ItemId());
    // The limit is read from the item itself, so it is known even when no such bullets are held.
    return {bullet->bullet.handMax, stack && *stack ? (*stack)->num : 0};
}
