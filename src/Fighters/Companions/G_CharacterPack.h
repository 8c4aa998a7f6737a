#pragma once

// The inventory of every fighter: three weapon slots, one kind of throwable, a stack per kind of bullets, one worn
// armour and a healing stock. Each change is a request, which decides, and an apply, which a local battle calls at
// once. The local player's pick check costs one sphere overlap a frame against the item trays (layer 14); the HUD
// refresh runs every frame for the local player only. Requests and applies do nothing until IsInit, which waits for
// the tables and the fighter's model. Main thread only.

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/OrderedMap.h"
#include "Level/Items/NetSceneItem.h"

#include <map>
#include <vector>

class B_Item;
class G_CharacterState;
class G_Item_Armor;
class G_Item_Blood;
class G_Item_Bomb;
class G_Item_Bullet;
class G_Item_Weapon;
class G_LevelItem;
class N_PlayerCtrl;
class UI_Level;

/// What a fighter holds of one kind of ammunition; both 0 when nothing matches.
struct PackBulletInfo {
    int max = 0;
    int num = 0;
};

class G_CharacterPack : public Component {
public:
    static constexpr int kWeaponSlots = 3;
    static constexpr int kBloodMax = 500;
    static constexpr int kBloodNumBySecond = 100;
    /// The starting weapon of every team character, in slot 0.
    static constexpr int kStartWeaponId = 1999;

    G_CharacterPack();
    ~G_CharacterPack() override;

    // Set-up

    /// Once per fighter, when it first enters plane, jump or wait (the hub calls it); later calls do nothing.
    void Init();

    // Requests: they check, then apply locally

    /// Keys 1-3, the HUD's slots, bots. The throwable slot is `bombIndex`; selecting it again swaps to a throwable in
    /// reach.
    void SetWeaponActive(int index);
    /// The HUD's swap button of a slot: takes the weapon in reach in place of the slot's, which is dropped.
    void Weapon_PickChance(int index);
    void Weapon_CheakAndPick(int index);
    /// Takes the throwable in reach, dropping those held of another kind.
    void Bomb_CheakAndPick();
    /// Key E and the HUD's armour button: takes the armour in reach, dropping the worn one.
    void Armor_CheakAndPick();
    /// Key R and the HUD's healing button: start on press, stop on release.
    void Blood_Use(bool use);
    /// A bot that reached an item.
    void Pick_CheakByAI(Ref<B_Item> item);

    // Applies: run locally or on the server's event, with no further checks than stated

    void Net_SetWeaponActive(int index);
    /// A server-confirmed pick. `itemNum` is the new total of a stack, the armour's amount or the healing stock.
    void Net_PickSceneItem(int levelId, int itemId, int itemNum, int wIndex);
    /// A weapon in slot `index` (the one there is destroyed); ignored for an index outside the weapon slots.
    void Pick_Weapon(Ref<G_Item_Weapon> w, int index);
    /// `b.num` is the stack's new total.
    void Pick_Bullet(Ref<G_Item_Bullet> b);
    /// Counts as one throwable whatever its `num`.
    void Pick_Bomb(Ref<G_Item_Bomb> t);
    void Pick_Armor(Ref<G_Item_Armor> a);
    /// `h.hp` is the new stock.
    void Pick_Blood(Ref<G_Item_Blood> h);
    /// `sTime` is the level clock in milliseconds when the healing began; a late start catches up.
    void Net_BloodUse(bool use, double sTime);
    void Net_SetBloodNum(int bNum);
    /// The server's drop list for the coming death, and where it falls.
    void Net_SetDeadDropSceneItems(const std::vector<NetSceneItem>& items, Vector3 pos);
    /// The fighter entering state dead: what it leaves behind is dropped.
    void SetDeadClear();

    // Queries

    /// Null when the active slot is not a weapon slot (also for the throwable slot) or is empty.
    Ref<G_Item_Weapon> GetWeaponActive() const;
    /// Bomb when the throwable slot is active, else weapon; also stored in `weaponActiveType`.
    TAVO_Data::ItemType GetWeaponActiveType();
    /// The occupied weapon slots, by slot.
    std::map<int, Ref<G_Item_Weapon>> GetWeaponAll() const;
    Ref<G_Item_Bomb> GetBomb() const { return bomb; }
    int GetBombIndex() const { return bombIndex; }
    /// 0 without a throwable.
    int GetBombNum() const;
    int MaxCure() const { return bloodMax; }
    /// The first empty weapon slot, -1 when none.
    int Weapon_CheakNull() const;
    /// The stack's bullets that no held weapon of its kind has loaded; at least 0.
    int Bullet_GetCanUploadNum(Ref<G_Item_Bullet> stack) const;
    /// (taken, new stack total) if the bullet item were picked; (0, 0) with a full stack.
    Vector2Int Bullet_CheakCanPick(Ref<G_Item_Bullet> item) const;
    /// Whether the throwable would be picked up by itself: none held (an emptied one counts as none), or more of the
    /// kind held below its limit.
    bool Bomb_CheakCanPick(const G_Item_Bomb& item) const;
    /// The first stack that feeds the weapon's kind.
    PackBulletInfo AI_GetBulletInfoByWeapon(Ref<G_Item_Weapon> weapon) const;
    /// For a bullet item: its kind's limit and the count held of it; both 0 for any other item.
    PackBulletInfo AI_CheakBulletInfo(Ref<B_Item> item) const;

    // HUD (local player only; the others do nothing)

    void UI_ResetWeaponBulletNum();
    void UI_ResetBombNum();
    void UI_ResetArmorNum();
    void UI_ResetBloodNum();

    // Read by the fighter, the HUD, items and bots

    bool IsInit = false;
    /// The nearest lying item in the local player's reach this frame, or none.
    Ref<B_Item> item_canPick;
    /// Slot 0 holds the starting weapon; for a boss, the number of its weapons.
    int weaponMax = kWeaponSlots;
    /// -1 none; `bombIndex` selects the throwable.
    int weaponActive = -1;
    std::vector<Ref<G_Item_Weapon>> list_weapon;
    TAVO_Data::ItemType weaponActiveType = TAVO_Data::ItemType::weapon;
    /// Its `num` is the count held.
    Ref<G_Item_Bomb> bomb;
    int bombIndex = kWeaponSlots;
    /// One stack per bullet id, in the order taken; a stack counts the loaded bullets too.
    OrderedMap<int, Ref<G_Item_Bullet>> list_bullet;
    /// Its `amount` mirrors the fighter's Armor.
    Ref<G_Item_Armor> armor;
    /// Healing stock in hit points.
    int blood = 0;
    int bloodMax = kBloodMax;
    bool bloodIsUse = false;
    int bloodNumBySecond = kBloodNumBySecond;

private:
    void OnCreate() override;
    void OnFrame() override;

    // Set-up
    Routine DataDelay();
    bool ModelIsInit() const;
    void GiveStartWeapons();
    Ref<G_Item_Weapon> MakeHeldWeapon(int itemId);

    // Helpers
    bool IsNet() const;
    bool InBattle() const;
    bool IsWeaponSlot(int index) const;
    Ref<G_LevelItem> Registry() const;
    /// The HUD, for the local player only.
    Ref<UI_Level> Hud() const;
    void DropOne(int itemId, int num, Vector3 pos);
    /// The fighter's network view when this client speaks for the fighter in a network battle; none otherwise.
    Ref<N_PlayerCtrl> NetView() const;

    // Picking up
    void Pick_Check();
    void Pick_Item(bool byAI, Ref<B_Item> item);
    void Pick_ByKind(bool byAI, Ref<B_Item> item);
    int Pick_WeaponSlot(bool byAI) const;
    /// The slot to ask the server for, by the same rules as a local pick; -1 when the item may not be picked.
    int Pick_NetSlot(bool byAI, const Ref<B_Item>& item) const;
    /// Asks the server once for this item; the request waits for its answer until the candidate changes.
    void Pick_Request(const Ref<B_Item>& item, int slot);
    void Pick_BulletLocal(Ref<G_Item_Bullet> item);
    Ref<G_Item_Bullet> StackFor(TAVO_Data::WeaponType type) const;
    void ReloadActiveIfEmpty(TAVO_Data::WeaponType type);

    // Slots
    void ActivateBombSlot(int index);
    void ActivateWeaponSlot(int index);
    /// -1 hides them all.
    void ShowWeaponModels(int shownSlot);

    // Healing
    void Blood_Step(float dt);
    void SetBloodEffect(bool show);

    // Death
    void DeadClear_Carried(bool local);
    void DeadClear_Boss();

    // HUD
    /// A UI_Level::NumColor for a count of `full`.
    static int CountColor(int count, int full);
    void UI_UpdateWeaponDelay();
    void UI_UpdateBombDelay();

    bool getInit = false;
    Ref<G_CharacterState> mState;
    Ref<B_Item> item_lastCanPick;
    std::map<int, Ref<B_Item>> dic_itemWaitPick;
    float bloodUseNow = 0;
    Ref<Object> ps_blood;
    bool ps_bloodBool = false;
    bool blood_waitNet = false;
    int HUD_hpSet = 0;
    std::vector<NetSceneItem> list_deadDropItem;
    Vector3 deadDropV3;
};
