#pragma once

#include "Data/Tables/ItemRecords.h"
#include "Level/Items/B_Item.h"

/// Armour. While worn, `amount` mirrors the wearer's armour points.
class G_Item_Armor : public B_Item {
public:
    static void Describe(Schema<G_Item_Armor>& schema);

    void InitType(int itemId) override;

    TAVO_Data::ArmorInfo armor;
    int amount = 100;
};
