#pragma once

// A weapon, lying or carried. A carried weapon counts down its cool-down and its reload every frame and follows the
// holder's weapon mount; its model and muzzle effect load by address, so either may arrive frames after it was asked
// for, or never.

#include "Data/Tables/ItemRecords.h"
#include "Level/Items/B_Item.h"

class G_Item_Bullet;
class ParticleSystem;

class G_Item_Weapon : public B_Item {
public:
    static void Describe(Schema<G_Item_Weapon>& schema);

    void InitType(int itemId) override;
    void ToActive(Vector3 position) override;
    void ToHand(Ref<G_CharacterState> holder) override;
    void ToDestory() override;
    void ItemUpdate(float deltaTime) override;

    // Firing

    /// (A knife, or rounds loaded, or a boss holds it) and the cool-down is over and no reload runs.
    bool CheakCanFire() const;
    /// One shot: the cool-down starts and, with `bulletDown`, one loaded and one carried round are used (a knife and
    /// a boss's weapon use none). Emptying the weapon starts a reload.
    void Fire(bool bulletDown);
    /// Starts a reload when the weapon is carried, not a knife, not a boss's, not full, and the linked stack has
    /// rounds in reserve.
    void BulletUpload();
    /// Not reloading, no cool-down, nothing loaded, no linked stack.
    void Weapon_Reset();

    /// Shows or hides the model, also one that is still loading.
    void SetModelShow1(bool show);
    /// The muzzle effect's position once it exists, else the weapon's own.
    Vector3 Weapon_firePos() const;

    // Fields others read

    TAVO_Data::WeaponInfo weapon;
    bool modelIsCreate = false;
    Ref<Object> model;
    bool efxFireIsCreate = false;
    Ref<ParticleSystem> efx_fire;
    /// Rounds loaded.
    int bulletNumNow = 0;
    /// The holder's stack of this weapon's ammunition, linked by the inventory.
    Ref<G_Item_Bullet> bullet;
    bool isBulletUpload = false;
    /// Reload seconds.
    float bulletUploadMax = 1;
    /// Reload seconds left.
    float bulletUploadDelay = 0;
    /// Cool-down seconds left.
    float fireDelay = 0;

private:
    int TrayStar() const override { return weapon.star; }
    bool IsKnife() const;
    bool HolderIsBoss() const;
    bool HolderIsOwner() const;
    void UseRound();
    /// The rounds of the linked stack that a reload may take.
    int Reserve() const;
    Vector3 MuzzlePoint() const;
    void UpdateReload(float deltaTime);
    void CompleteReload();
    void PlayMuzzleEffect();
    static void ReplayTree(const Object& effect);
    void FollowMount();
    void RefreshHudCounts() const;
};
