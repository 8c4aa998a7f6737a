/*
 * Makes items, keeps them in one list and steps those in a hand. CreateLevelItem builds an object,
 * adds the component for the kind, binds it and registers it; its callers here then put it down
 * with ToActive. Whole sets, seeded or sent by the server, wait for `assetIsInit` and then go
 * through ReplaceLyingItems. Carried items enter a second list through ItemToHand, and OnFrame
 * updates them and drops those that have left the hand.
 */
#include "Level/Items/G_LevelItem.h"

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/RandomSource.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMesh.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"

#include <algorithm>
#include <string>

using namespace TAVO_Data;

namespace {

constexpr std::string_view kTrayAddress = "Item/item_tray";
constexpr int kSeedCount = 100;
/// Drops scatter over a square of this half side around their point.
constexpr float kDropScatter = 2.5f;
/// How far a scattered drop looks for the navigation mesh.
constexpr float kDropNavRadius = 2;

// Joins kind, item id and level id, as in "weapon_1001(7)" for a kind named weapon.
std::string ItemObjectName(ItemType type, int itemId, int levelId) {
    return std::string(EnumName(type)) + "_" + std::to_string(itemId) + "(" + std::to_string(levelId) + ")";
}

}  // namespace

void G_LevelItem::Describe(Schema<G_LevelItem>& schema) {
    schema.Field("levelIdNow", &G_LevelItem::levelIdNow);
}

void G_LevelItem::OnCreate() {
    level = Scene::FindComponent<G_LevelMgr>();
    // With the tables already loaded the flag is set at once; otherwise the seeding routines and
    // OnFrame hold back until WaitForTables sets it.
    if (Data_Asset::Instance().isInit) {
        assetIsInit = true;
    } else {
        StartRoutine(WaitForTables());
    }
}

Routine G_LevelItem::WaitForTables() {
    co_await Until([] { return Data_Asset::Instance().isInit; });
    assetIsInit = true;
}

const std::shared_ptr<Template>& G_LevelItem::Tray() {
    // Only a template that arrived is kept, so a load that gave nothing is tried again at the next
    // call. The returned reference is to this component's own member.
    if (!obj_tray) obj_tray = Assets::LoadNow<Template>(kTrayAddress);
    return obj_tray;
}

// Making and putting down

Ref<B_Item> G_LevelItem::CreateLevelItem(ItemType type, int levelId, int itemId, int num) {
    Ref<Object> object = Object::Create(ItemObjectName(type, itemId, levelId), Owner());
    Ref<B_Item> item = AddItemOfKind(*object, type, num);
    // A component needs an object to sit on, so an unsupported kind shows only now, and the empty
    // object is removed before anything is registered.
    if (!item) {
        object->Destroy();
        return {};
    }
    item->Init(this, levelId, type, itemId);
    list_levelItem.push_back(item);
    return item;
}

// The count goes onto the component here, before CreateLevelItem calls Init, so it is in place
// while the item is being bound.
Ref<B_Item> G_LevelItem::AddItemOfKind(Object& object, ItemType type, int num) {
    switch (type) {
        case ItemType::weapon:
            return object.AddComponent<G_Item_Weapon>();
        case ItemType::bullet: {
            Ref<G_Item_Bullet> bullet = object.AddComponent<G_Item_Bullet>();
            bullet->num = num;
            return bullet;
        }
        case ItemType::bomb:
            return object.AddComponent<G_Item_Bomb>();
        case ItemType::armor: {
            Ref<G_Item_Armor> armor = object.AddComponent<G_Item_Armor>();
            armor->amount = num;
            return armor;
        }
        case ItemType::blood: {
            Ref<G_Item_Blood> blood = object.AddComponent<G_Item_Blood>();
            blood->hp = num;
            return blood;
        }
        default:
            return {};
    }
}

Ref<B_Item> G_LevelItem::DropSceneItem(ItemType type, int itemId, Vector3 position, int num) {
    // The level id is drawn before the kind is known to work, so a failed drop still uses one up
    // and leaves a gap in the numbering.
    Ref<B_Item> item = CreateLevelItem(type, GetLevelIdNow(), itemId, num);
    if (item) item->ToActive(Flat(position));
    return item;
}

void G_LevelItem::Net_DropSceneItem(int levelId, int itemId, int num, Vector3 position) {
    Ref<B_Item> item = CreateLevelItem(Data_Asset::GetItemTypeByID(itemId), levelId, itemId, num);
    // The height is kept, unlike in DropSceneItem, since a scattered point may have taken its
    // height from the navigation mesh.
    if (item) item->ToActive(position);
}

void G_LevelItem::Net_DropSceneItems(const std::vector<NetSceneItem>& items, Vector3 position) {
    const bool shared = Data_Game::Instance().IsNet;
    for (const NetSceneItem& entry : items) {
        // In a network battle every client scatters a drop by its own level id, so that all players see it where
        // the others see it; a local battle draws from the battle's random source.
        RandomSource byId(static_cast<uint64_t>(static_cast<uint32_t>(entry.levelId)));
        const auto draw = [&] {
            return shared ? byId.Range(-kDropScatter, kDropScatter) : Random::Range(-kDropScatter, kDropScatter);
        };
        // Two statements fix the order of the draws. As arguments of one constructor call their
        // order would be up to the compiler, and clients could swap x and z.
        const float dx = draw();
        const float dz = draw();
        Vector3 point = position + Vector3(dx, 0, dz);
        // With no mesh within the radius the scattered point stands as it is, at the drop's own
        // height.
        if (const auto hit = NavMesh::Sample(point, kDropNavRadius)) point = hit->position;
        Net_DropSceneItem(entry.levelId, entry.itemId, entry.num, point);
    }
}

void G_LevelItem::Net_InitSceneItem(const std::vector<Data_Asset::SceneItemOut>& items) {
    // An empty list does not clear the level: the lying items stay, and a list still waiting for
    // the tables keeps waiting.
    if (items.empty()) return;
    std::vector<Data_Asset::SceneItemOut> typed = items;
    for (Data_Asset::SceneItemOut& entry : typed) entry.type = Data_Asset::GetItemTypeByID(entry.itemId);
    // Only the latest list counts: one that is still waiting for the tables is dropped.
    RestartRoutine("CreateLevelItemAllDelay", CreateLevelItemAllDelay(std::move(typed)));
}

void G_LevelItem::Init() {
    if (!Data_Game::Instance().IsNet) InitBySeed();
}

void G_LevelItem::InitBySeed() {
    // Drawn before the wait, so the time the tables take does not move this draw within the random
    // sequence.
    const int seed = Random::Range(0, kSeedCount);
    RestartRoutine("InitBySeedDealy", InitBySeedDealy(seed));
}

Routine G_LevelItem::InitBySeedDealy(int seed) {
    if (!assetIsInit) co_await Until([this] { return assetIsInit; });
    ReplaceLyingItems(Data_Asset::Instance().GetSceneItemResult(seed));
}

// The list is taken by value because the routine can outlast its caller: the coroutine keeps its
// own copy while it waits.
Routine G_LevelItem::CreateLevelItemAllDelay(std::vector<Data_Asset::SceneItemOut> items) {
    if (!assetIsInit) co_await Until([this] { return assetIsInit; });
    ReplaceLyingItems(std::move(items));
}

void G_LevelItem::ReplaceLyingItems(std::vector<Data_Asset::SceneItemOut> items) {
    for (const Ref<B_Item>& item : list_levelItem) {
        // Replaced items change state but stay in the list, so the loop can walk it without
        // entries moving.
        if (item && item->state != B_Item::State::hand) item->ToDestory();
    }
    for (const Data_Asset::SceneItemOut& entry : items) {
        Ref<B_Item> item = CreateLevelItem(entry.type, entry.id, entry.itemId, entry.itemNum);
        if (item) item->ToActive(entry.pos);
    }
    // Local ids go on after a list numbered from 0: 40 entries take 0 to 39 and the next drop gets
    // 40. Entries that made no item count too.
    levelIdNow = static_cast<int>(items.size());
    // Hidden until the map areas' culling shows them.
    G_AI_MapDataMgr::Instance()->SetAllAreaItemActive(false);
}

// Lookups

int G_LevelItem::GetLevelIdNow() {
    return levelIdNow++;
}

Ref<B_Item> G_LevelItem::GetLevelItemById(int levelId) const {
    for (const Ref<B_Item>& item : list_levelItem) {
        if (item && item->levelId == levelId) return item;
    }
    return {};
}

void G_LevelItem::Net_OtherPickSceneItem(int levelId) {
    // -1 names no lying item: it would take an item out of a fighter's hands.
    if (levelId < 0) return;
    if (Ref<B_Item> item = GetLevelItemById(levelId)) item->ToDestory();
}

// Gives a separate list, so a caller may pick up or drop items while walking it. Waiting, carried
// and destroyed items are left out.
std::vector<Ref<B_Item>> G_LevelItem::GetLevelItemLandAll() const {
    std::vector<Ref<B_Item>> lying;
    for (const Ref<B_Item>& item : list_levelItem) {
        if (item && item->state == B_Item::State::active) lying.push_back(item);
    }
    return lying;
}

std::vector<Ref<B_Item>> G_LevelItem::GetLevelItemLandByType(ItemType type) const {
    std::vector<Ref<B_Item>> lying;
    for (const Ref<B_Item>& item : list_levelItem) {
        if (item && item->state == B_Item::State::active && item->type == type) lying.push_back(item);
    }
    return lying;
}

// Helpers

void G_LevelItem::SetItemShow(Ref<B_Item> item, bool show) {
    if (item && item->state == B_Item::State::active) item->SetModelShow(show);
}

void G_LevelItem::ChildToZero(Ref<Object> parent, Ref<Object> child) {
    if (!child) return;
    child->SetParent(parent);
    // Comes after SetParent, because a local pose is measured from the parent.
    child->ResetLocalPose();
}

void G_LevelItem::ItemToHand(Ref<B_Item> item) {
    // An item dropped and taken again within a frame is still listed. A second entry would update
    // it twice a frame and run its cool-down at double speed.
    if (item && std::find(list_handItem.begin(), list_handItem.end(), item) == list_handItem.end()) {
        list_handItem.push_back(item);
    }
}

void G_LevelItem::OnFrame() {
    if (!assetIsInit || list_handItem.empty()) return;
    const float deltaTime = Time::Delta();
    // Those taken during the updates join in the next frame. One that was no longer held has had its last update.
    const size_t count = list_handItem.size();
    std::vector<bool> done(count);
    for (size_t i = 0; i < count; ++i) {
        // A copy and not a reference: an update that takes another item grows the list and may
        // move its storage.
        const Ref<B_Item> item = list_handItem[i];
        // Noted before the update, so an item that leaves the hand during its own update still
        // gets one more in the next frame.
        done[i] = !item || item->state != B_Item::State::hand;
        if (item) item->ItemUpdate(deltaTime);
    }
    size_t kept = 0;
    for (size_t i = 0; i < list_handItem.size(); ++i) {
        // Closes the gaps in place and keeps the order. If B of A, B, C is done and D joined
        // during the updates, A, C, D remain. `done` covers only the first `count` entries, so the
        // index is tested first.
        if (i >= count || !done[i]) list_handItem[kept++] = list_handItem[i];
    }
    list_handItem.resize(kept);
}
