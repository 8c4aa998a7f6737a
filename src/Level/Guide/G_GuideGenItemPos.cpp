/*
 * Keeps one item lying at the spawner's position by polling the state of the last one laid out.
 * The first frame with a level manager and loaded tables lays out at once; after that, GenCT runs
 * down only while that item counts as taken, and LayOut refills it. Setting bLock ends the cycle
 * for good.
 */
#include "Level/Guide/G_GuideGenItemPos.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_LevelItem.h"

namespace {

/// Seconds from a pick-up to the next item.
constexpr float kRespawnSeconds = 2;

}  // namespace

void G_GuideGenItemPos::Describe(Schema<G_GuideGenItemPos>& schema) {
    schema.Field("Type", &G_GuideGenItemPos::Type);
    schema.Field("ItemID", &G_GuideGenItemPos::ItemID);
    schema.Field("num", &G_GuideGenItemPos::num);
    schema.Field("bOnce", &G_GuideGenItemPos::bOnce);
}

G_GuideGenItemPos::G_GuideGenItemPos() = default;
G_GuideGenItemPos::~G_GuideGenItemPos() = default;

void G_GuideGenItemPos::OnFirstFrame() {
    if (const Ref<Object> tagged = Scene::FindWithTag("LevelMgr")) pLvMgr = tagged->GetComponent<G_LevelMgr>();
}

void G_GuideGenItemPos::OnFrame() {
    if (bLock || !pLvMgr || !TAVO_Data::Data_Asset::Instance().isInit) return;
    if (!laidOut_) {
        LayOut();
        return;
    }
    if (!Taken()) return;
    // An item still lying there leaves GenCT at its full 2 s. Once it is taken, frames of 0.5 s
    // would bring the next item on the fourth.
    GenCT -= Time::Delta();
    if (GenCT <= 0) LayOut();
}

// An empty reference counts as taken, and this test must come first because the others read
// through it.
bool G_GuideGenItemPos::Taken() const {
    return !RelateItem || RelateItem->state == B_Item::State::hand || RelateItem->state == B_Item::State::destory;
}

void G_GuideGenItemPos::LayOut() {
    laidOut_ = true;
    RelateItem = pLvMgr->Item()->DropSceneItem(Type, ItemID, Owner().Position(), num);
    GenCT = kRespawnSeconds;
    if (bOnce) bLock = true;
    // This has to precede SetModelShow, which needs an item to call.
    if (!RelateItem || RelateItem->state == B_Item::State::destory) {
        Log::Error("The item spawner {} makes no item of id {}", Owner().Path(), ItemID);
        bLock = true;
        return;
    }
    RelateItem->SetModelShow(true);
}
