/*
 * Runs a stack of throwables from table row to throw. InitType requests the model; while the item
 * is carried, ItemUpdate runs down the cool-down and keeps it on the holder's weapon mount. Fire
 * checks nothing itself, so CheakCanFire has to be asked first. SetModelShow acts on the tray,
 * SetModelShow1 on the model.
 */
#include "Level/Items/G_Item_Bomb.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/ItemModel.h"

#include <algorithm>

using namespace TAVO_Data;

void G_Item_Bomb::Describe(Schema<G_Item_Bomb>& schema) {
    schema.Include<B_Item>();
    schema.Field("num", &G_Item_Bomb::num);
}

void G_Item_Bomb::InitType(int itemId) {
    bomb = Data_Asset::Instance().GetBombById(itemId);
    if (tray) tray->SetBombBack();
    ItemModel::Create(*this, bomb.model);
}

void G_Item_Bomb::ToActive(Vector3 position) {
    if (state == State::destory) return;
    B_Item::ToActive(position);
    fireDelay = 0;
    SetModelShow(true);
    // On the ground the tray's picture stands for the item, so the model stays hidden.
    SetModelShow1(false);
}

void G_Item_Bomb::ToHand(Ref<G_CharacterState> holder) {
    if (state == State::destory) return;
    B_Item::ToHand(holder);
    SetModelShow1(false);
}

void G_Item_Bomb::ToDestory() {
    // Tested before the base call, which itself sets this state.
    if (state == State::destory) return;
    B_Item::ToDestory();
    fireDelay = 0;
    ItemModel::Destroy(*this);
}

void G_Item_Bomb::ItemUpdate(float deltaTime) {
    if (state != State::hand) return;
    if (fireDelay > 0) fireDelay = std::max(0.0f, fireDelay - deltaTime);
    FollowMount();
}

bool G_Item_Bomb::CheakCanFire() const {
    // A boss can throw with `num` at 0, but still waits out the cool-down.
    return (num > 0 || HolderIsBoss()) && fireDelay <= 0;
}

void G_Item_Bomb::Fire() {
    fireDelay = bomb.fireDelay;
    // The lower bound keeps a boss's empty stack at 0 instead of -1.
    num = Clamp(num - 1, 0, bomb.handMax);
    if (charState && charState->Identity == NetIdentity::owner && charState->mPack) {
        charState->mPack->UI_ResetBombNum();
    }
}

void G_Item_Bomb::SetModelShow1(bool show) {
    ItemModel::Show(*this, show);
}

bool G_Item_Bomb::HolderIsBoss() const {
    return charState && charState->Identity == NetIdentity::boss;
}

void G_Item_Bomb::FollowMount() {
    if (!charState || !charState->mModel) return;
    Ref<Object> mount = charState->mModel->GetWeaponParent();
    if (!mount) return;
    // The item is a child of the holder, not of the mount, so it has to copy the mount's pose each
    // update.
    Owner().SetPosition(mount->Position());
    Owner().SetRotation(mount->Rotation());
}
