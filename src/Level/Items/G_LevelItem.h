#pragma once

// The registry and factory of every item of a level: lying, carried and gone. One lives on the scene object
// "LevelItem", made by G_LevelMgr::Item, and dies with the scene. It gives lying items their level ids, seeds a local
// battle from the tables' scatter, replaces the lying items with the server's list, puts down drops and updates the
// carried items once a frame: a lying item costs nothing per frame.
//
// Items are never taken off the list, so lookups by level id walk every item ever made in the scene. Nothing is
// created, seeded or updated before the tables are loaded; seeding and the server's list wait in routines.

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Component.h"
#include "Level/Items/NetSceneItem.h"

#include <memory>
#include <vector>

class B_Item;
class G_LevelMgr;
class Template;
template <class T>
class Schema;

class G_LevelItem : public Component {
public:
    static void Describe(Schema<G_LevelItem>& schema);

    // Making and putting down

    /// A new item of the kind, bound to its table row and registered, in state wait. None, and nothing registered,
    /// for a kind other than weapon, bullet, bomb, armor or blood. `num` is the rounds of bullets, the points of
    /// armour and healing; weapons and throwables ignore it.
    Ref<B_Item> CreateLevelItem(TAVO_Data::ItemType type, int levelId, int itemId, int num);
    /// A local drop with the next level id, put down at (x, 0, z) of `position`.
    Ref<B_Item> DropSceneItem(TAVO_Data::ItemType type, int itemId, Vector3 position, int num);
    /// An item with a level id given by the server (or by GetLevelIdNow), its kind from the id, put down at
    /// `position`. An id that makes no item is skipped.
    void Net_DropSceneItem(int levelId, int itemId, int num, Vector3 position);
    /// Each entry within 2.5 of `position`, on the navigation mesh where it has a point near. In a network battle the
    /// scatter follows from each entry's level id, the same on every client.
    void Net_DropSceneItems(const std::vector<NetSceneItem>& items, Vector3 position);
    /// The server's list of lying items (their types are worked out from the ids); replaces every lying item, once
    /// the tables are loaded. Carried items stay.
    void Net_InitSceneItem(const std::vector<TAVO_Data::Data_Asset::SceneItemOut>& items);
    /// Called once by the level manager in the battle scene: a local match seeds itself, a network match waits for
    /// the server's list.
    void Init();
    /// Seeds a local battle from the scatter of a random seed.
    void InitBySeed();

    // Lookups

    /// The next local level id; counts on.
    int GetLevelIdNow();
    /// The first item in creation order with that level id; none when no item carries it.
    Ref<B_Item> GetLevelItemById(int levelId) const;
    /// Another fighter took the item: it is gone. Ids below 0 are ignored.
    void Net_OtherPickSceneItem(int levelId);
    /// The lying items.
    std::vector<Ref<B_Item>> GetLevelItemLandAll() const;
    std::vector<Ref<B_Item>> GetLevelItemLandByType(TAVO_Data::ItemType type) const;

    // Helpers

    /// Shows or hides a lying item's tray; other items are left alone.
    void SetItemShow(Ref<B_Item> item, bool show);
    /// Makes `child` a child of `parent` at its origin, unrotated, at unit scale.
    static void ChildToZero(Ref<Object> parent, Ref<Object> child);
    /// The tray template "Item/item_tray", loaded on first use.
    const std::shared_ptr<Template>& Tray();
    /// Updates `item` once a frame from now on, and once more after it has left the hand; B_Item::ToHand calls it.
    void ItemToHand(Ref<B_Item> item);

    // Fields others read

    /// Every item ever made in the scene, in creation order.
    std::vector<Ref<B_Item>> list_levelItem;
    Ref<G_LevelMgr> level;
    bool assetIsInit = false;
    /// The next level id that a local lying item takes.
    int levelIdNow = 0;

private:
    void OnCreate() override;
    void OnFrame() override;
    Ref<B_Item> AddItemOfKind(Object& object, TAVO_Data::ItemType type, int num);
    void ReplaceLyingItems(std::vector<TAVO_Data::Data_Asset::SceneItemOut> items);
    Routine WaitForTables();
    Routine InitBySeedDealy(int seed);
    Routine CreateLevelItemAllDelay(std::vector<TAVO_Data::Data_Asset::SceneItemOut> items);

    std::shared_ptr<Template> obj_tray;
    /// The items in a hand, and those that left one since the last frame, in the order they were taken.
    std::vector<Ref<B_Item>> list_handItem;
};
