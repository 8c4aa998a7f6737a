/*
 * Names the component types of items, hit tests and projectiles to the registry, grouped by one
 * call each, and keeps no state of its own.
 */
#include "Level/Items/ItemComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Tray.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Level/Projectiles/G_Bomb_Fly.h"
#include "Level/Projectiles/G_Bullet_Fly.h"
#include "Level/Projectiles/G_Bullet_FlyCheck.h"
#include "Level/Projectiles/G_Bullet_FlyMulti.h"
#include "Level/Projectiles/G_EffectDestory.h"

void AddItemComponents(ComponentRegistry& registry) {
    // A new kind of item needs an entry here and a case in G_LevelItem::AddItemOfKind, which adds
    // the component.
    registry.Add<G_LevelItem, G_Item_Weapon, G_Item_Bullet, G_Item_Bomb, G_Item_Armor, G_Item_Blood, G_Item_Tray>();
    registry.Add<G_LevelCheak>();
    registry.Add<G_Bomb_Fly, G_Bullet_FlyCheck, G_Bullet_Fly, G_Bullet_FlyMulti, G_EffectDestory>();
}
