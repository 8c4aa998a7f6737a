#pragma once

// A throwable, lying or carried. One item stands for the whole stack that a fighter holds: `num` counts it.

#include "Data/Tables/ItemRecords.h"
#include "Level/Items/B_Item.h"

class G_Item_Bomb : public B_Item {
public:
    static void Describe(Schema<G_Item_Bomb>& schema);

    void InitType(int itemId) override;
    void ToActive(Vector3 position) override;
    void ToHand(Ref<G_CharacterState> holder) override;
    void ToDestory() override;
    void ItemUpdate(float deltaTime) override;

    /// (`num` > 0, or a boss holds it) and the cool-down is over.
    bool CheakCanFire() const;
    /// One throw: the cool-down starts and `num` falls by one, never below 0.
    void Fire();
    /// Shows or hides the model, also one that is still loading.
    void SetModelShow1(bool show);

    TAVO_Data::BombInfo bomb;
    /// Throwables in this stack; set by the inventory.
    int num = 0;
    float fireDelay = 0;
    bool modelIsCreate = false;
    Ref<Object> model;

private:
    bool HolderIsBoss() const;
    void FollowMount();
};
