/*
 * Builds and serves the map knowledge that bots and creatures share: areas, their buildings,
 * neighbours and items, and the lists of fighters. The tagged scene objects are collected once and
 * each building is filed under an area; links between areas follow on the first frame. Items and
 * fighters are then registered through calls from outside, and the queries are plain walks over
 * the same lists. Fog limits the choice of a next area when the level has it.
 */
#include "Fighters/Bots/G_AI_MapDataMgr.h"

#include "Data/Tables/DataEnums.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Navigation/NavMesh.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Scenery/G_Forest.h"
#include "Level/Scenery/G_PathArea.h"
#include "Level/Scenery/G_buildingCtrl.h"

#include <algorithm>

namespace {

constexpr const char* kObjectName = "AI_MapDataMgr";
/// An item farther than this from the navigation mesh can't be walked to: no area knows it.
constexpr float kItemNavReach = 2.5f;
/// Items a little outside an area still belong to it.
constexpr float kItemAreaMargin = 10;

Vector3 CentreOf(const G_PathArea& area) {
    return area.Owner().Position();
}

template <class T>
void AddOnce(std::vector<Ref<T>>& list, Ref<T> entry) {
    // Null and already listed entries are dropped, so registering the same object again changes
    // nothing.
    if (entry && std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
}

}  // namespace

void G_AI_MapDataMgr::Describe(Schema<G_AI_MapDataMgr>& schema) {
    schema.Field("MapRadius", &G_AI_MapDataMgr::MapRadius);
}

G_AI_MapDataMgr::G_AI_MapDataMgr() = default;
G_AI_MapDataMgr::~G_AI_MapDataMgr() = default;

Ref<G_AI_MapDataMgr> G_AI_MapDataMgr::Instance() {
    return Scene::Singleton<G_AI_MapDataMgr>(kObjectName);
}

// Set-up

void G_AI_MapDataMgr::OnCreate() {
    Gather();
}

void G_AI_MapDataMgr::Gather() {
    // Items may be laid down by the level manager's creation, before the registry's own: the first one gathers.
    if (gathered) return;
    gathered = true;
    for (const Ref<Object>& tagged : Scene::FindAllWithTag("Building")) {
        if (const Ref<G_buildingCtrl> building = tagged->GetComponent<G_buildingCtrl>())
            AllBuildings.push_back(building);
    }
    for (const Ref<Object>& tagged : Scene::FindAllWithTag("Area")) {
        if (const Ref<G_PathArea> area = tagged->GetComponent<G_PathArea>()) AllAreas.push_back(area);
    }
    // Runs after both scans because it looks buildings up in AllAreas. A building outside every
    // area stays in AllBuildings alone.
    AssignBuildings();
}

void G_AI_MapDataMgr::AssignBuildings() {
    for (const Ref<G_buildingCtrl>& building : AllBuildings) {
        if (const Ref<G_PathArea> area = CheckArea(building->Owner().Position()))
            area->RelateBuildings.push_back(building);
    }
}

void G_AI_MapDataMgr::OnFirstFrame() {
    Gather();
    // Linking appends without looking for existing entries, so it belongs here, where it runs
    // once, and not in Gather's callers.
    LinkAreas();
    // Called for its side effect: it stores the level manager before the first query needs it.
    LevelMgr();
}

void G_AI_MapDataMgr::LinkAreas() {
    for (size_t i = 0; i < AllAreas.size(); ++i) {
        G_PathArea* a = AllAreas[i].Get();
        if (!a) continue;
        // Starting after i visits each pair once and never pairs an area with itself; both sides
        // get the link, so the relation is symmetric.
        for (size_t j = i + 1; j < AllAreas.size(); ++j) {
            G_PathArea* b = AllAreas[j].Get();
            // Circles that just touch are linked: radii 30 and 20 link at a centre distance of 50,
            // but not at 51.
            if (!b || Distance(CentreOf(*a), CentreOf(*b)) > a->CheckRadius + b->CheckRadius) continue;
            a->RelateArea.push_back(AllAreas[j]);
            b->RelateArea.push_back(AllAreas[i]);
        }
    }
}

Ref<G_LevelMgr> G_AI_MapDataMgr::LevelMgr() {
    // A failed lookup isn't remembered, so the next call searches again until the manager exists.
    if (!pLvMgr) {
        if (const Ref<Object> tagged = Scene::FindWithTag("LevelMgr")) pLvMgr = tagged->GetComponent<G_LevelMgr>();
    }
    return pLvMgr;
}

Ref<G_PoisonFogCtrl> G_AI_MapDataMgr::Fog() {
    const Ref<G_LevelMgr> level = LevelMgr();
    return level ? level->RelatePoisionFogCtrl : nullptr;
}

// Position queries

Ref<G_PathArea> G_AI_MapDataMgr::CheckArea(Vector3 posIn) const {
    for (const Ref<G_PathArea>& area : AllAreas) {
        // Where areas overlap, the first in list order wins, not the nearest.
        if (area && Distance(CentreOf(*area), posIn) < area->CheckRadius) return area;
    }
    return {};
}

bool G_AI_MapDataMgr::CheckInForest(Vector3 posIn) const {
    return std::any_of(AllForestAreas.begin(), AllForestAreas.end(), [&](const Ref<G_Forest>& forest) {
        return forest && Distance(forest->Owner().Position(), posIn) < forest->CheckRadius;
    });
}

// Picks a random overlapping area that the fog circle wholly contains. With no candidate the
// caller gets its own area back, so a result equal to the input means there is nowhere to go.
Ref<G_PathArea> G_AI_MapDataMgr::GetNearArea(Ref<G_PathArea> AreaIn) {
    if (!AreaIn) return AreaIn;
    const Vector3 from = CentreOf(*AreaIn);
    // Without fog every area counts as inside the circle.
    const Ref<G_PoisonFogCtrl> fog = Fog();
    std::vector<Ref<G_PathArea>> candidates;
    for (const Ref<G_PathArea>& area : AllAreas) {
        if (!area || area == AreaIn) continue;
        const Vector3 centre = CentreOf(*area);
        if (Distance(from, centre) >= AreaIn->CheckRadius + area->CheckRadius) continue;
        // The area's far edge must lie inside the circle. With a circle of 100 and an area of
        // radius 30, a centre 69 out passes (99) and one 70 out is dropped (100).
        if (fog && Distance(fog->FogCenter, centre) + area->CheckRadius >= fog->CurrentRadius) continue;
        candidates.push_back(area);
    }
    if (candidates.empty()) return AreaIn;
    // Range leaves out its upper bound, so the index stays valid; the empty list has already
    // returned above.
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

// Items

void G_AI_MapDataMgr::SetItem2Map(Ref<B_Item> ItemIn) {
    if (!ItemIn) return;
    Gather();
    const Vector3 pos = ItemIn->Owner().Position();
    if (!NavMesh::Sample(pos, kItemNavReach)) return;
    const auto home = std::find_if(AllAreas.begin(), AllAreas.end(), [&](const Ref<G_PathArea>& area) {
        // With the margin, an area of radius 40 takes an item 49 away but not one 50 away. The
        // first match keeps the item, so it sits in one area's lists only.
        return area && Distance(CentreOf(*area), pos) < area->CheckRadius + kItemAreaMargin;
    });
    if (home == AllAreas.end()) return;
    G_PathArea& area = **home;
    switch (ItemIn->type) {
        case TAVO_Data::ItemType::bullet:
            area.BullteItems.push_back(ItemIn);
            break;
        case TAVO_Data::ItemType::bomb:
            area.BombItems.push_back(ItemIn);
            break;
        case TAVO_Data::ItemType::armor:
            area.ArmorItems.push_back(ItemIn);
            break;
        case TAVO_Data::ItemType::blood:
            area.CureItems.push_back(ItemIn);
            break;
        // Every type not named above is filed as a weapon, including any added to the enum later.
        default:
            area.WeaponItems.push_back(ItemIn);
            break;
    }
}

void G_AI_MapDataMgr::SetAllAreaItemActive(bool bIn) {
    // Without this, a call that comes before creation would find no areas and change nothing.
    Gather();
    for (const Ref<G_PathArea>& area : AllAreas) {
        // An area that doesn't hide its contents never shows them again: hiding its items would lose them.
        if (area && area->AutoHide) area->SetAllItemActive(bIn);
    }
}

// Creatures and fighters

int G_AI_MapDataMgr::GetWildLifeNesrby(Vector3 posIn, float CheckRadius) const {
    return static_cast<int>(std::count_if(
        AllWildCharacterState.begin(), AllWildCharacterState.end(),
        [&](const Ref<G_CharacterState>& s) { return s && Distance(s->Owner().Position(), posIn) < CheckRadius; }));
}

// Hands the target straight to the creatures' brains, which act on it in their own next step.
void G_AI_MapDataMgr::CallForMember_Wildlife(Vector3 posIn, float CheckRadius, Ref<G_CharacterState> mTar) {
    using Brain = G_AI_CharacterCtrl;
    for (const Ref<Brain>& brain : AllWildLifeCtrl) {
        if (!brain || Distance(brain->Owner().Position(), posIn) >= CheckRadius) continue;
        if (brain->W_AttBehave == Brain::WildLifeAttBehave::OnlyRunawayInArea || !brain->CallMember) continue;
        // A creature already hunting keeps its present target; this also leaves a caller that is
        // itself hunting untouched.
        if (brain->ActionCode == Brain::ActionState::HuntTarPlayer) continue;
        brain->TargetPlayer = mTar;
        brain->ActionCode = Brain::ActionState::HuntTarPlayer;
    }
}

void G_AI_MapDataMgr::AddPlayerState(Ref<G_CharacterState> state, bool wild) {
    AddOnce(wild ? AllWildCharacterState : AllPlayerState, state);
}
