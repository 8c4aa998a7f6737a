#pragma once

// The battle scene's one registry of map knowledge: its buildings and map areas (buildings assigned to areas,
// neighbouring areas linked), its forest zones, the fighters and bot brains of the battle, and the items lying in
// each area. It answers the position queries of bots, fighters and areas: which area holds a point, whether a point
// lies in a forest, which neighbouring area inside the safe circle a bot should walk to, how many creatures are near.
//
// Costs: the queries walk their list once (areas, forests, creatures: tens of entries). Filing an item is one
// navigation sample and one walk over the areas. Nothing runs per frame.
//
// Where it bites: `Instance` creates a registry in the open scene when it has none, so asking for it in a scene
// without areas is harmless. The areas and buildings are gathered by the first of the registry's creation and its
// first filing, since the level manager lays the battle's items down before the later scene objects are created.
// Neighbours are linked at the first frame. In a scene without fog no area counts as lying in it. The registry
// itself never removes anything; the bots' perception refresh trims the two fighter lists.
//
// Main thread only.

#include "Engine/Core/Component.h"

#include <vector>

class B_Item;
class G_AI_CharacterCtrl;
class G_CharacterState;
class G_Forest;
class G_LevelMgr;
class G_PathArea;
class G_PoisonFogCtrl;
class G_buildingCtrl;
template <class T>
class Schema;

class G_AI_MapDataMgr : public Component {
public:
    /// `MapRadius`.
    static void Describe(Schema<G_AI_MapDataMgr>& schema);

    G_AI_MapDataMgr();
    ~G_AI_MapDataMgr() override;

    /// The open scene's registry: the stored one while it lives, else one found in the scene, else a new object with
    /// one.
    static Ref<G_AI_MapDataMgr> Instance();

    /// The first area, in scene order, whose centre is strictly nearer than its radius; none outside every area.
    Ref<G_PathArea> CheckArea(Vector3 posIn) const;
    /// Whether some forest's centre is strictly nearer than its radius.
    bool CheckInForest(Vector3 posIn) const;
    /// A random neighbouring area (centres strictly nearer than the two radii) that lies wholly inside the fog's
    /// current circle, or `AreaIn` when there is none.
    Ref<G_PathArea> GetNearArea(Ref<G_PathArea> AreaIn);
    /// Files an item just laid on the ground into the lists of the area around it; an item off the navigation mesh
    /// or beyond every area's radius + 10 is known to no area.
    void SetItem2Map(Ref<B_Item> ItemIn);
    /// Shows or hides the listed items of every area that hides its contents (`AutoHide`); the others keep theirs
    /// shown.
    void SetAllAreaItemActive(bool bIn);
    /// Bosses and creatures strictly nearer than `CheckRadius` to `posIn`, dead ones included until removed.
    int GetWildLifeNesrby(Vector3 posIn, float CheckRadius) const;
    /// Sends the creatures near `posIn` that may be called to hunt `mTar`.
    void CallForMember_Wildlife(Vector3 posIn, float CheckRadius, Ref<G_CharacterState> mTar);

    /// Adds a fighter once: to `AllWildCharacterState` for a boss or creature, else to `AllPlayerState`.
    void AddPlayerState(Ref<G_CharacterState> state, bool wild);

    std::vector<Ref<G_buildingCtrl>> AllBuildings;
    std::vector<Ref<G_PathArea>> AllAreas;
    std::vector<Ref<G_AI_CharacterCtrl>> AllAIPlayers;
    std::vector<Ref<G_AI_CharacterCtrl>> AllWildLifeCtrl;
    std::vector<Ref<G_CharacterState>> AllPlayerState;
    std::vector<Ref<G_CharacterState>> AllWildCharacterState;
    std::vector<Ref<G_Forest>> AllForestAreas;

    /// Extra reach of the map areas while the local player is in the plane or high in its descent.
    float InAirAreaCheckAdd = 0;
    /// Radius around the world origin within which whole-map roaming creatures pick points (scene data).
    float MapRadius = 0;

    /// The reach added while the local player is in the air.
    static constexpr float kInAirAreaCheckAdd = 50;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    /// Collects the buildings and areas and assigns the buildings, once.
    void Gather();
    void AssignBuildings();
    void LinkAreas();
    Ref<G_LevelMgr> LevelMgr();
    /// None in a scene without fog.
    Ref<G_PoisonFogCtrl> Fog();

    Ref<G_LevelMgr> pLvMgr;
    bool gathered = false;
};
