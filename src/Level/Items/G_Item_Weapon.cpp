/*
 * Carries a weapon through its item states, from the table row that gives its numbers and model to
 * its release. In the hand, ItemUpdate counts down the cool-down and the reload and moves the
 * weapon to the holder's mount. A shot runs from Fire through UseRound, and emptying the weapon
 * starts a reload that a later ItemUpdate finishes in CompleteReload. Loaded rounds count both in
 * `bulletNumNow` and in the linked stack's `num`, so the two must fall together. Fire does not
 * test whether a shot is allowed; CheakCanFire answers that.
 */
#include "Level/Items/G_Item_Weapon.h"

#include "Data/Address/Data_Address.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Animation/Animation.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/ParticleSystem.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/ItemModel.h"

#include <algorithm>

using namespace TAVO_Data;

namespace {

/// Where a muzzle effect sits when the weapon has no "Fire" child.
constexpr Vector3 kMuzzleFallback{0, 0, 1};

}  // namespace

void G_Item_Weapon::Describe(Schema<G_Item_Weapon>& schema) {
    schema.Include<B_Item>();
    schema.Field("bulletNumNow", &G_Item_Weapon::bulletNumNow);
}

// Life cycle

void G_Item_Weapon::InitType(int itemId) {
    // The row is read first, because the reload time, the tray's back and the model's address all
    // come from it.
    weapon = Data_Asset::Instance().GetWeaponById(itemId);
    bulletUploadMax = weapon.bulletLoadDelay;
    if (tray) tray->SetWeaponBack(weapon.type);
    ItemModel::Create(*this, weapon.model);
}

void G_Item_Weapon::ToActive(Vector3 position) {
    if (state == State::destory) return;
    B_Item::ToActive(position);
    // Laying a weapon down unloads it without losing rounds: loading 12 from a stack of 40 left
    // the stack at 40, and only shots lower it.
    Weapon_Reset();
    SetModelShow1(false);
}

void G_Item_Weapon::ToHand(Ref<G_CharacterState> holder) {
    if (state == State::destory) return;
    B_Item::ToHand(holder);
    const bool quickHands = weapon.type == WeaponType::pistol || weapon.type == WeaponType::subgun;
    // Starts from the table value again, so an earlier holder's factor does not pile up. A delay
    // of 2 seconds and a factor of 0.8 give 1.6.
    bulletUploadMax = weapon.bulletLoadDelay;
    if (quickHands && holder && holder->mHomeSkill) bulletUploadMax *= holder->mHomeSkill->home8_reload;
    SetModelShow1(false);
}

void G_Item_Weapon::ToDestory() {
    if (state == State::destory) return;
    B_Item::ToDestory();
    Weapon_Reset();
    ItemModel::Destroy(*this);
}

// `bulletUploadDelay` may keep an old value: it counts only during a reload, and BulletUpload sets
// it afresh.
void G_Item_Weapon::Weapon_Reset() {
    isBulletUpload = false;
    fireDelay = 0;
    bulletNumNow = 0;
    bullet = nullptr;
}

void G_Item_Weapon::ItemUpdate(float deltaTime) {
    if (state != State::hand) {
        // G_LevelItem updates an item once more after it has left the hand; that call breaks off
        // the reload here, with no rounds loaded.
        isBulletUpload = false;
        return;
    }
    if (fireDelay > 0) fireDelay = std::max(0.0f, fireDelay - deltaTime);
    if (!IsKnife() && isBulletUpload) UpdateReload(deltaTime);
    FollowMount();
}

// Firing

bool G_Item_Weapon::CheakCanFire() const {
    return (IsKnife() || bulletNumNow > 0 || HolderIsBoss()) && fireDelay <= 0 && !isBulletUpload;
}

void G_Item_Weapon::Fire(bool bulletDown) {
    fireDelay = weapon.fireDelay;
    if (!IsKnife() && !HolderIsBoss()) {
        bool consume = bulletDown;
        // In a local battle an rpg shot may cost nothing: with `home2_rgb` at 0.25, a draw of 0.2
        // keeps the round and 0.3 spends it. The draw comes last in the test, so other shots take
        // no random number here.
        if (consume && weapon.type == WeaponType::rpg && !Data_Game::Instance().IsNet && charState &&
            charState->mHomeSkill && Random::Value() <= charState->mHomeSkill->home2_rgb) {
            consume = false;
        }
        if (consume) UseRound();
        if (HolderIsOwner()) RefreshHudCounts();
    }
    PlayMuzzleEffect();
}

void G_Item_Weapon::UseRound() {
    bulletNumNow = Clamp(bulletNumNow - 1, 0, weapon.bulletMax);
    // The stack falls before BulletUpload asks for the reserve. With 1 loaded and 31 in the stack,
    // the shot leaves 0 and 30.
    if (bullet) bullet->num = Clamp(bullet->num - 1, 0, bullet->bullet.handMax);
    if (bulletNumNow <= 0) BulletUpload();
}

int G_Item_Weapon::Reserve() const {
    if (!bullet || !charState || !charState->mPack) return 0;
    return charState->mPack->Bullet_GetCanUploadNum(bullet);
}

void G_Item_Weapon::BulletUpload() {
    // A reload already running is left alone, so repeated calls cannot push its end back.
    if (state != State::hand || !charState || IsKnife() || HolderIsBoss() || isBulletUpload) return;
    if (bulletNumNow >= weapon.bulletMax || !bullet || Reserve() <= 0) return;
    isBulletUpload = true;
    bulletUploadDelay = bulletUploadMax;
}

void G_Item_Weapon::UpdateReload(float deltaTime) {
    if (!bullet || bullet->num <= 0) {
        isBulletUpload = false;
        return;
    }
    if (bulletUploadDelay > 0) bulletUploadDelay -= deltaTime;
    // Tested after the countdown and not as its alternative, so a reload ends in the frame its
    // time runs out.
    if (bulletUploadDelay <= 0) CompleteReload();
}

void G_Item_Weapon::CompleteReload() {
    // Takes the smaller of free space and reserve, asked again now as it may have changed. With 10
    // of 30 loaded, a reserve of 12 gives 22 and one of 50 gives 30.
    bulletNumNow += std::max(0, std::min(weapon.bulletMax - bulletNumNow, Reserve()));
    isBulletUpload = false;
    if (HolderIsOwner()) RefreshHudCounts();
}

void G_Item_Weapon::RefreshHudCounts() const {
    if (charState && charState->mPack) charState->mPack->UI_ResetWeaponBulletNum();
}

void G_Item_Weapon::PlayMuzzleEffect() {
    if (efx_fire) {
        ReplayTree(efx_fire->Owner());
        return;
    }
    if (efxFireIsCreate || weapon.efxFire.empty()) return;
    // Set before the request, so shots fired while the effect loads do not ask for it again; its
    // arrival plays one flash for them.
    efxFireIsCreate = true;
    Data_Address::CreateObjToChild(weapon.efxFire, Owner(), {this, [this](Ref<Object> made) {
                                                                 if (!made) return;
                                                                 made->SetLocalPosition(MuzzlePoint());
                                                                 efx_fire = made->GetComponent<ParticleSystem>();
                                                                 ReplayTree(*made);
                                                             }});
}

// A flash is made of several parts (a core, sparks, smoke, a swung arc), and every one starts again with the shot.
void G_Item_Weapon::ReplayTree(const Object& effect) {
    for (const Ref<ParticleSystem>& part : effect.GetComponentsInTree<ParticleSystem>()) {
        part->Stop();
        part->Play();
    }
    for (const Ref<Animation>& part : effect.GetComponentsInTree<Animation>()) part->Play();
}

Vector3 G_Item_Weapon::MuzzlePoint() const {
    if (Ref<Object> mark = Owner().Find("Fire")) return mark->LocalPosition();
    if (model) {
        // Adding the two local positions is enough because ItemModel leaves the model unrotated
        // and at unit scale under the weapon.
        if (Ref<Object> mark = model->Find("Fire")) return model->LocalPosition() + mark->LocalPosition();
    }
    return kMuzzleFallback;
}

Vector3 G_Item_Weapon::Weapon_firePos() const {
    return efx_fire ? efx_fire->Owner().Position() : Owner().Position();
}

void G_Item_Weapon::SetModelShow1(bool show) {
    ItemModel::Show(*this, show);
}

// Holder

bool G_Item_Weapon::IsKnife() const {
    return weapon.type == WeaponType::knife;
}

bool G_Item_Weapon::HolderIsBoss() const {
    return charState && charState->Identity == NetIdentity::boss;
}

bool G_Item_Weapon::HolderIsOwner() const {
    return charState && charState->Identity == NetIdentity::owner;
}

// Copies the mount's world pose and leaves the weapon under its own parent. Without a mount the
// last pose stays.
void G_Item_Weapon::FollowMount() {
    if (!charState || !charState->mModel) return;
    Ref<Object> mount = charState->mModel->GetWeaponParent();
    if (!mount) return;
    Owner().SetPosition(mount->Position());
    Owner().SetRotation(mount->Rotation());
}
