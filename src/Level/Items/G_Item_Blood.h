#pragma once

#include "Data/Tables/ItemRecords.h"
#include "Level/Items/B_Item.h"

/// A healing item: `hp` points go into the picker's healing stock.
class G_Item_Blood : public B_Item {
public:
    static void Describe(Schema<G_Item_Blood>& schema);

    void InitType(int itemId) override;

    TAVO_Data::BloodInfo blood;
    int hp = 10;
};
