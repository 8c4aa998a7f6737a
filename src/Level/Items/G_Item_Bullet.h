#pragma once

#include "Data/Tables/ItemRecords.h"
#include "Level/Items/B_Item.h"

/// Ammunition. While carried it is the holder's stack of one kind: `num` counts every round of that kind, those
/// loaded in weapons included.
class G_Item_Bullet : public B_Item {
public:
    static void Describe(Schema<G_Item_Bullet>& schema);

    void InitType(int itemId) override;

    TAVO_Data::BulletInfo bullet;
    int num = 0;
};
