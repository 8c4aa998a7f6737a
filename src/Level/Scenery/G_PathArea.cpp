/*
 * Switches an area's scenery and item models by the local player's distance, and answers the bots'
 * searches for the nearest item. The first frame collects the tagged objects in its circle and
 * hides everything if AutoHide is set; after that OnFrame picks one of three cases: far, seen from
 * the air, or near on the ground. InActive remembers whether the area is on, so that the scenery
 * is switched as a whole only on a change. The searches use the same item lists as the showing
 * code and remove entries from them as they go.
 */
#include "Level/Scenery/G_PathArea.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Scenery/G_buildingCtrl.h"
#include "Level/Scenery/ScenerySupport.h"

namespace {

constexpr const char* kAlphaTag = "AlphaObjs";
constexpr const char* kDetailTag = "DetailObjs";
/// How far beyond its radius an area counts the local player as near.
constexpr float kNearMargin = 15;
/// The reach of the culling around a local player on the ground.
constexpr float kCullDistance = 40;
/// Items this far out towards the fog's edge are given up: a bot would walk into the fog for them.
constexpr float kFogRatio = 0.85f;
constexpr float kNoneNearer = 99999.9f;

void ShowItems(const std::vector<Ref<B_Item>>& items, bool show) {
    for (const Ref<B_Item>& item : items) {
        if (item) item->SetModelShow(show);
    }
}

void CullItems(const std::vector<Ref<B_Item>>& items, Vector3 posIn, float CheckDis) {
    for (const Ref<B_Item>& item : items) {
        // Items are hidden by their model rather than by switching the object off; the searches
        // below go by state and fog, not by this.
        if (item) item->SetModelShow(Distance(item->Owner().Position(), posIn) <= CheckDis);
    }
}

}  // namespace

void G_PathArea::Describe(Schema<G_PathArea>& schema) {
    schema.Field("CheckRadius", &G_PathArea::CheckRadius);
    schema.Field("AutoHide", &G_PathArea::AutoHide);
}

G_PathArea::G_PathArea() = default;
G_PathArea::~G_PathArea() = default;

// Set-up

void G_PathArea::OnFirstFrame() {
    // True means that the area is switched on. False agrees with the hiding below, so the first
    // near frame switches the area on.
    InActive = false;
    pLvMgr = ScenerySupport::FindLevelMgr();
    const Vector3 centre = Owner().Position();
    for (const Ref<Object>& object : Scene::FindAllWithTag(kAlphaTag)) {
        if (FlatDistance(object->Position(), centre) <= CheckRadius) RelateAlphaObjs.push_back(object);
    }
    for (const Ref<Object>& object : Scene::FindAllWithTag(kDetailTag)) {
        if (FlatDistance(object->Position(), centre) <= CheckRadius) RelateDetailObjs.push_back(object);
    }
    if (AutoHide) EnableAllRelateObjs(false);
    pAIMapDate = G_AI_MapDataMgr::Instance();
}

// Showing and hiding

void G_PathArea::OnFrame() {
    if (!AutoHide || !pLvMgr || !pLvMgr->MainPlayer) return;
    const Vector3 player = pLvMgr->MainPlayer->Position();
    const float inAir = pAIMapDate ? pAIMapDate->InAirAreaCheckAdd : 0;
    // With a radius of 30 the area counts as far beyond 45, or beyond 65 while InAirAreaCheckAdd
    // is 20. The hiding runs once on the way out, and later far frames just return.
    if (FlatDistance(player, Owner().Position()) > CheckRadius + kNearMargin + inAir) {
        if (InActive) {
            InActive = false;
            EnableAllRelateObjs(false);
        }
        return;
    }
    const Ref<G_CameraRenderCtrl> render = pLvMgr->CamRenderCtrl();
    if (render && render->RenderPlayerOnMapView) {
        // Seen from the air, the whole area is on. Items seeded (and hidden) after the area came near are shown
        // too: a tray whose shown state doesn't change costs one comparison.
        if (!InActive) {
            InActive = true;
            EnableAllRelateObjs(true);
        } else {
            SetAllItemActive(true);
        }
        return;
    }
    // On the ground this runs every frame, because the player moves among the objects; the details
    // are not culled one by one and go on together when the area comes near. After the view from
    // the air, with InActive already true, this call also hides what lies out of reach.
    CheckAllRelateObjs(player, kCullDistance);
    if (!InActive) {
        InActive = true;
        EnableAllDetailObjs(true);
    }
}

void G_PathArea::EnableAllRelateObjs(bool bIn) {
    for (const Ref<G_buildingCtrl>& building : RelateBuildings) {
        if (building) building->Owner().SetActive(bIn);
    }
    for (const Ref<Object>& object : RelateAlphaObjs) {
        if (object) object->SetActive(bIn);
    }
    EnableAllDetailObjs(bIn);
    SetAllItemActive(bIn);
}

void G_PathArea::EnableAllDetailObjs(bool bIn) {
    for (const Ref<Object>& object : RelateDetailObjs) {
        if (object) object->SetActive(bIn);
    }
}

void G_PathArea::SetAllItemActive(bool bIn) {
    ShowItems(WeaponItems, bIn);
    ShowItems(CureItems, bIn);
    ShowItems(ArmorItems, bIn);
    ShowItems(BullteItems, bIn);
}

void G_PathArea::CheckAllRelateObjs(Vector3 posIn, float CheckDis) {
    for (const Ref<G_buildingCtrl>& building : RelateBuildings) {
        if (!building) continue;
        Object& object = building->Owner();
        // A building with ChackRadius 12 stays on up to 12 + 40 = 52 from its position, so a large
        // one doesn't vanish while its edge is still near.
        object.SetActive(Distance(object.Position(), posIn) <= building->ChackRadius + CheckDis);
    }
    for (const Ref<Object>& object : RelateAlphaObjs) {
        if (object) object->SetActive(Distance(object->Position(), posIn) <= CheckDis);
    }
    CullItems(WeaponItems, posIn, CheckDis);
    CullItems(CureItems, posIn, CheckDis);
    CullItems(ArmorItems, posIn, CheckDis);
    CullItems(BullteItems, posIn, CheckDis);
}

// The bots' queries

Ref<B_Item> G_PathArea::GetWeaponNearby(Vector3 PosIn) {
    return NearestUsable(WeaponItems, PosIn);
}
Ref<B_Item> G_PathArea::GetCureNearby(Vector3 PosIn) {
    return NearestUsable(CureItems, PosIn);
}
Ref<B_Item> G_PathArea::GetBulletNearby(Vector3 PosIn) {
    return NearestUsable(BullteItems, PosIn);
}
Ref<B_Item> G_PathArea::GetArmorNearby(Vector3 PosIn) {
    return NearestUsable(ArmorItems, PosIn);
}
Ref<B_Item> G_PathArea::GetBombNearby(Vector3 PosIn) {
    return NearestUsable(BombItems, PosIn);
}

// Walks the list once and prunes it on the way: an item that is gone, not active or too far out
// towards the fog is erased from the area's own list, so later searches don't meet it. Returns
// null when nothing usable is left; of two items equally far the earlier one wins.
Ref<B_Item> G_PathArea::NearestUsable(std::vector<Ref<B_Item>>& items, Vector3 PosIn) {
    // Covers a search made before the first frame has looked up the level manager.
    if (!pLvMgr) pLvMgr = ScenerySupport::FindLevelMgr();
    // A scene without fog has nothing lying in it.
    const Ref<G_PoisonFogCtrl> fog = pLvMgr ? pLvMgr->RelatePoisionFogCtrl : nullptr;
    float best = kNoneNearer;
    Ref<B_Item> result;
    for (LoopIdx = 0; LoopIdx < static_cast<int>(items.size());) {
        const Ref<B_Item>& item = items[LoopIdx];
        const bool usable = item && item->state == B_Item::State::active &&
                            !(fog && fog->CheckInFog(item->Owner().Position(), kFogRatio));
        if (!usable) {
            // The index stays, since the next item has moved into this place.
            items.erase(items.begin() + LoopIdx);
            continue;
        }
        const float distance = Distance(item->Owner().Position(), PosIn);
        if (distance < best) {
            best = distance;
            result = item;
        }
        ++LoopIdx;
    }
    return result;
}

// The scene handle

float G_PathArea::CircleRadius() const {
    // The bare radius, without the margin and the air addition that OnFrame uses for showing.
    return CheckRadius;
}

Vector3 G_PathArea::CircleCentre() const {
    return Owner().Position();
}
