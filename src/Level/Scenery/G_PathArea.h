#pragma once

// A circular map area (on each object tagged "Area"). For the screen, an area with `AutoHide` keeps its buildings,
// see-through objects, detail objects and lying items off while the local player is far away, switches them all on
// while the player flies over it, and culls them by distance while the player walks inside it. For the bots, an area
// is the unit of map knowledge: it keeps the items lying in it by kind and answers which usable item of a kind lies
// nearest to a point.
//
// Costs: one flat distance a frame for an area with `AutoHide` that is far from the local player; a near area on the
// ground touches every listed building, see-through object and item each frame, allocating nothing; one under the
// flying player touches every listed item. A nearest-item query walks its list once and drops the entries that are
// no longer lying or lie in the fog.
//
// Where it bites: the item lists keep items after they were picked up and may hold an item twice (laid down again);
// only the queries clean them. Lying throwables are never shown or hidden by an area.
//
// Main thread only.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

#include <vector>

class B_Item;
class G_AI_MapDataMgr;
class G_LevelMgr;
class G_buildingCtrl;
template <class T>
class Schema;

class G_PathArea : public Component, public FixedSceneCircle {
public:
    /// `CheckRadius` and `AutoHide`.
    static void Describe(Schema<G_PathArea>& schema);

    G_PathArea();
    ~G_PathArea() override;

    /// Buildings and see-through objects on or off, then the detail objects and the items (not the throwables).
    void EnableAllRelateObjs(bool bIn);
    void EnableAllDetailObjs(bool bIn);
    /// Shows or hides the trays of every listed weapon, healing item, armour and bullet, whatever its state.
    void SetAllItemActive(bool bIn);
    /// Distance culling around `posIn`: buildings within their radius + `CheckDis`, see-through objects and items
    /// within `CheckDis` are on, the others off.
    void CheckAllRelateObjs(Vector3 posIn, float CheckDis);

    /// The nearest item of one kind that still lies on the ground outside 0.85 of the fog's radius; none when there is
    /// none. Entries that fail the test are dropped from the list for good.
    Ref<B_Item> GetWeaponNearby(Vector3 PosIn);
    Ref<B_Item> GetCureNearby(Vector3 PosIn);
    Ref<B_Item> GetBulletNearby(Vector3 PosIn);
    Ref<B_Item> GetArmorNearby(Vector3 PosIn);
    Ref<B_Item> GetBombNearby(Vector3 PosIn);

    // Scene data
    float CheckRadius = 0;
    bool AutoHide = false;

    // Filled by the map registry (buildings, neighbours) and by items laid down, possibly before this area's own
    // creation, which therefore clears none of them. The see-through and detail objects are gathered at the first
    // frame.
    std::vector<Ref<G_buildingCtrl>> RelateBuildings;
    std::vector<Ref<Object>> RelateAlphaObjs;
    std::vector<Ref<Object>> RelateDetailObjs;
    std::vector<Ref<B_Item>> WeaponItems;  // weapons, and any kind not listed below
    std::vector<Ref<B_Item>> CureItems;
    std::vector<Ref<B_Item>> ArmorItems;
    std::vector<Ref<B_Item>> BullteItems;
    std::vector<Ref<B_Item>> BombItems;
    std::vector<Ref<G_PathArea>> RelateArea;

    /// Whether the area counts the local player as near.
    bool InActive = false;

private:
    float CircleRadius() const override;
    Vector3 CircleCentre() const override;
    void OnFirstFrame() override;
    void OnFrame() override;
    Ref<B_Item> NearestUsable(std::vector<Ref<B_Item>>& items, Vector3 PosIn);

    Ref<G_LevelMgr> pLvMgr;
    Ref<G_AI_MapDataMgr> pAIMapDate;
    int LoopIdx = 0;
};
