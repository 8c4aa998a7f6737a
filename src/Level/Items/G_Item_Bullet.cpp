#include "Level/Items/G_Item_Bullet.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"
#include "Level/Items/G_Item_Tray.h"

void G_Item_Bullet::Describe(Schema<G_Item_Bullet>& schema) {
    schema.Include<B_Item>();
    schema.Field("num", &G_Item_Bullet::num);
}

void G_Item_Bullet::InitType(int itemId) {
    bullet = TAVO_Data::Data_Asset::Instance().GetBulletById(itemId);
    // Rounds lie on the colour of the weapon that takes them.
    if (tray) tray->SetWeaponBack(bullet.weapon);
}
