#include "Level/Items/G_Item_Bullet.h"

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Schema.h"

void G_Item_Bullet::Describe(Schema<G_Item_Bullet>& schema) {
    schema.Include<B_Item>();
    schema.Field("num", &G_Item_Bullet::num);
}

void G_Item_Bullet::InitType(int itemId) {
    bullet = TAVO_Data::Data_Asset::Instance().GetBulletById(itemId);
}
