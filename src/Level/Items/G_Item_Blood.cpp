/*
 * Copies a healing item's table row and colours its tray; `hp` is not taken from the row here.
 */
#include "Level/Items/G_Item_Blood.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"
#include "Level/Items/G_Item_Tray.h"

void G_Item_Blood::Describe(Schema<G_Item_Blood>& schema) {
    schema.Include<B_Item>();
    schema.Field("hp", &G_Item_Blood::hp);
}

void G_Item_Blood::InitType(int itemId) {
    blood = TAVO_Data::Data_Asset::Instance().GetBloodById(itemId);
    if (tray) tray->SetBloodBack();
}
