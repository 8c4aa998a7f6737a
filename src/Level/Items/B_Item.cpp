#include "Level/Items/B_Item.h"

#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Template.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_LevelItem.h"

#include <string>

using namespace TAVO_Data;

namespace {

/// Lying items float a little above the ground, where their trays are.
constexpr float kLyingHeight = 0.5f;

}  // namespace

void B_Item::Describe(Schema<B_Item>& schema) {
    schema.Field("state", &B_Item::state);
    schema.Field("levelId", &B_Item::levelId);
}

void B_Item::Init(Ref<G_LevelItem> registry, int newLevelId, ItemType newType, int itemId) {
    levelId = newLevelId;
    itemId_ = itemId;
    levelItem = registry;
    const ItemInfo info = Data_Asset::Instance().GetItemByTypeAndId(newType, itemId);
    if (info.id != itemId) {
        ToDestory();
        return;
    }
    type = newType;
    MakeTray(info.modelSize);
    LoadTrayIcon(info.scene);
    InitType(itemId);
}

Ref<Object> B_Item::RegistryObject() const {
    return levelItem ? Ref<Object>(levelItem->Owner()) : Ref<Object>();
}

void B_Item::MakeTray(float modelSize) {
    if (!levelItem) return;
    const std::shared_ptr<Template>& made = levelItem->Tray();
    if (!made) return;
    Ref<Object> object = made->Instantiate(RegistryObject());
    object->SetName("item_tray(" + std::to_string(levelId) + ")");
    tray = object->GetComponent<G_Item_Tray>();
    if (!tray) {
        object->Destroy();
        return;
    }
    tray->item = this;
    object->SetActive(false);
    tray->Init(modelSize);
}

void B_Item::LoadTrayIcon(const std::string& address) {
    Data_Address::CreateTex(address, {this, [this](std::shared_ptr<Texture> texture) {
                                          if (texture && tray) tray->SetIcon(std::move(texture), TrayStar());
                                      }});
}

void B_Item::ToActive(Vector3 position) {
    if (state == State::destory) return;
    state = State::active;
    Owner().SetParent(RegistryObject());
    Owner().SetPosition(position + Vector3(0, kLyingHeight, 0));
    if (tray) {
        tray->Owner().SetActive(true);
        tray->ToActive(position);
    }
    // Shown at once; a map area that hides its contents takes it over from its next culling pass.
    SetModelShow(true);
    // Filed into the map area around it, where the bots look for items.
    G_AI_MapDataMgr::Instance()->SetItem2Map(this);
    charState = nullptr;
}

void B_Item::ToHand(Ref<G_CharacterState> holder) {
    if (state == State::destory) return;
    // Only a tray that lay on the ground plays its pick-up; one that never lay would play it at the registry's origin.
    const bool wasLying = state == State::active;
    state = State::hand;
    if (tray) tray->ToHand(wasLying);
    charState = holder;
    if (holder) {
        G_LevelItem::ChildToZero(holder->Owner(), Owner());
        // A carried item is drawn as a part of its holder, so it hides with the holder where the player can't see.
        // Parts with a layer of their own, such as a muzzle flash, keep it; a model that arrives later takes the
        // item's layer then.
        TakeLayer(Owner(), Owner().Layer(), holder->Owner().Layer());
    }
    if (levelItem) levelItem->ItemToHand(this);
}

void B_Item::TakeLayer(Object& object, int from, int to) {
    if (object.Layer() == from) object.SetLayer(to);
    for (const auto& child : object.Children()) TakeLayer(*child, from, to);
}

void B_Item::ToDestory() {
    if (state == State::destory) return;
    TrayDestory();
    levelId = -1;
    state = State::destory;
    charState = nullptr;
    Owner().SetParent(RegistryObject());
    Owner().SetActive(false);
}

void B_Item::ItemUpdate(float) {}

void B_Item::TrayDestory() {
    if (tray) tray->ToHand(false);
    tray = nullptr;
}

void B_Item::SetModelShow(bool show) {
    if (tray) tray->SetModeShow(show, false);
}
