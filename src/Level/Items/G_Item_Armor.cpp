/*
 * Copies an armour's table row and gives its tray the back colour of its level.
 */
#include "Level/Items/G_Item_Armor.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"
#include "Level/Items/G_Item_Tray.h"

namespace {

/// Armour ids count up from the lightest.
constexpr int kLightestArmorId = 4000;

}  // namespace

void G_Item_Armor::Describe(Schema<G_Item_Armor>& schema) {
    schema.Include<B_Item>();
    schema.Field("amount", &G_Item_Armor::amount);
}

void G_Item_Armor::InitType(int itemId) {
    armor = TAVO_Data::Data_Asset::Instance().GetArmorById(itemId);
    // The id's distance from the lightest is the level: 4002 gives 2. SetArmorBack clamps what
    // falls outside its list.
    if (tray) tray->SetArmorBack(itemId - kLightestArmorId);
}
