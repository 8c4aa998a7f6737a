#pragma once

// The base of every item of a level, lying on the map or carried. An item owns its scene object and its tray (the
// disc that marks it on the ground); it is made and updated by the level's registry, G_LevelItem, and never reused:
// a carried item that is dropped becomes a new item with a new level id. Operations on a gone item do nothing.
//
// Costs one virtual call a frame (ItemUpdate), which only carried weapons and throwables fill.

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Component.h"

class G_CharacterState;
class G_Item_Tray;
class G_LevelItem;
template <class T>
class Schema;

class B_Item : public Component {
public:
    enum class State { wait = 0, active = 1, hand = 2, destory = 3 };

    /// The fields that are shown to content and tests: state and levelId.
    static void Describe(Schema<B_Item>& schema);

    // Life cycle

    /// Binds the item to its table row and makes its tray. An item id that the kind's table lacks leaves the item
    /// gone at once: no tray, no model. Called once, by G_LevelItem::CreateLevelItem.
    void Init(Ref<G_LevelItem> registry, int levelId, TAVO_Data::ItemType type, int itemId);
    /// Copies the kind's table row.
    virtual void InitType(int itemId) = 0;
    /// Puts the item down at `position` (on the ground), its tray shown.
    virtual void ToActive(Vector3 position);
    /// The item is picked up by `holder` and becomes a child of it.
    virtual void ToHand(Ref<G_CharacterState> holder);
    /// The item is gone for good: level id -1, tray removed.
    virtual void ToDestory();
    /// Per-frame step, called by the registry once the tables are loaded.
    virtual void ItemUpdate(float deltaTime);

    /// Removes the tray at once, for items that go straight into a hand.
    void TrayDestory();
    /// Shows or hides the tray, if it has one.
    void SetModelShow(bool show);

    /// The item id it was bound to; -1 before Init.
    int ItemId() const { return itemId_; }
    /// Moves `object` and everything under it that is on layer `from` to layer `to`; what has a layer of its own
    /// keeps it.
    static void TakeLayer(Object& object, int from, int to);

    // Fields others read

    State state = State::wait;
    Ref<G_LevelItem> levelItem;
    /// Unique within a battle while >= 0; -1 for items made straight into a hand and for items that are gone.
    int levelId = -1;
    TAVO_Data::ItemType type = TAVO_Data::ItemType::Count;
    /// None once it is removed.
    Ref<G_Item_Tray> tray;
    /// The holder while carried.
    Ref<G_CharacterState> charState;

protected:
    B_Item() = default;

    /// The registry's object, under which lying and gone items are kept.
    Ref<Object> RegistryObject() const;

private:
    void MakeTray(float modelSize);
    void LoadTrayIcon(const std::string& address);
    /// The star marks that a lying item's tray shows; 0 for all but weapons.
    virtual int TrayStar() const { return 0; }

    int itemId_ = -1;
};
