// The tables' JSON members, which are the records' field names in order.

#include "Data/Tables/CharRecords.h"
#include "Data/Tables/ItemRecords.h"
#include "Data/Tables/LevelRecords.h"
#include "Engine/Core/Schema.h"

namespace TAVO_Data {

// Each Field call ties a JSON key to a member, whose declared type decides what the key holds. The
// key is a separate string: renaming the C++ member leaves the data format as it was, while
// changing the string calls for the same change in the tables. This small record is nested
// wherever another one refers to a text, as in an item's or a task's name.
void LangUseInfo::Describe(Schema<LangUseInfo>& s) {
    s.Field("group", &LangUseInfo::group);
    s.Field("lang", &LangUseInfo::lang);
}

// The header is a member named "item" in weapons, bullets, bombs, armour and blood, not a base
// class, so its keys lie one level down in their JSON.
void ItemInfo::Describe(Schema<ItemInfo>& s) {
    s.Field("id", &ItemInfo::id);
    s.Field("type", &ItemInfo::type);
    s.Field("name", &ItemInfo::name);
    s.Field("scene", &ItemInfo::scene);
    s.Field("modelSize", &ItemInfo::modelSize);
    s.Field("icon", &ItemInfo::icon);
}

void WeaponInfo::Describe(Schema<WeaponInfo>& s) {
    s.Field("item", &WeaponInfo::item);
    // This is the WeaponType; the ItemType is the "type" inside "item". The two keys don't clash
    // because they belong to different objects.
    s.Field("type", &WeaponInfo::type);
    s.Field("model", &WeaponInfo::model);
    s.Field("weight", &WeaponInfo::weight);
    s.Field("fireType", &WeaponInfo::fireType);
    s.Field("fireAngle", &WeaponInfo::fireAngle);
    // A Vector2, so the table gives a pair here and not a single number.
    s.Field("damage", &WeaponInfo::damage);
    s.Field("range", &WeaponInfo::range);
    s.Field("fireFan", &WeaponInfo::fireFan);
    s.Field("fireDelay", &WeaponInfo::fireDelay);
    s.Field("fireCont", &WeaponInfo::fireCont);
    s.Field("fireShake", &WeaponInfo::fireShake);
    s.Field("bulletMax", &WeaponInfo::bulletMax);
    s.Field("bulletLoadDelay", &WeaponInfo::bulletLoadDelay);
    s.Field("efxFire", &WeaponInfo::efxFire);
    s.Field("audioFire", &WeaponInfo::audioFire);
    s.Field("star", &WeaponInfo::star);
}

void BulletInfo::Describe(Schema<BulletInfo>& s) {
    s.Field("item", &BulletInfo::item);
    // Holds a WeaponType, not a weapon's id, so a bullet is matched to a kind of weapon and not to
    // one model.
    s.Field("weapon", &BulletInfo::weapon);
    s.Field("efxFly", &BulletInfo::efxFly);
    // The spelling "Destory" is part of the data format, here and in the bombs; correcting it in
    // the code alone would no longer match the tables' key.
    s.Field("efxDestory", &BulletInfo::efxDestory);
    s.Field("audioDestory", &BulletInfo::audioDestory);
    s.Field("flySpeed", &BulletInfo::flySpeed);
    s.Field("isExp", &BulletInfo::isExp);
    s.Field("expRange", &BulletInfo::expRange);
    s.Field("expDamage", &BulletInfo::expDamage);
    s.Field("handMax", &BulletInfo::handMax);
}

void BombInfo::Describe(Schema<BombInfo>& s) {
    s.Field("item", &BombInfo::item);
    s.Field("model", &BombInfo::model);
    s.Field("weight", &BombInfo::weight);
    s.Field("fireDelay", &BombInfo::fireDelay);
    s.Field("flyDis", &BombInfo::flyDis);
    s.Field("flyTime", &BombInfo::flyTime);
    // The table gives the full radius. BlastReach derives the shorter reach from it, so 10 here
    // reaches 7, and the scale is a constant in the code, not a key.
    s.Field("bombRadius", &BombInfo::bombRadius);
    s.Field("bombDamage", &BombInfo::bombDamage);
    s.Field("efxFly", &BombInfo::efxFly);
    s.Field("efxDestory", &BombInfo::efxDestory);
    s.Field("audioDestory", &BombInfo::audioDestory);
    s.Field("handMax", &BombInfo::handMax);
}

// Has no type of its own: what tells this record's kind is the header in "item".
void ArmorInfo::Describe(Schema<ArmorInfo>& s) {
    s.Field("item", &ArmorInfo::item);
    s.Field("weight", &ArmorInfo::weight);
    s.Field("amount", &ArmorInfo::amount);
}

void BloodInfo::Describe(Schema<BloodInfo>& s) {
    s.Field("item", &BloodInfo::item);
    s.Field("weight", &BloodInfo::weight);
    s.Field("hp", &BloodInfo::hp);
}

// These keys begin with a capital, unlike those of the other item records. The members are 16-bit,
// so an id or a count above 32767 does not fit.
void SceneItemOne::Describe(Schema<SceneItemOne>& s) {
    s.Field("ItemID", &SceneItemOne::ItemID);
    s.Field("ItemNum", &SceneItemOne::ItemNum);
    // Negative means no extra item, so 0 is not a way to leave it out.
    s.Field("ChildID", &SceneItemOne::ChildID);
    s.Field("ChildCount", &SceneItemOne::ChildCount);
}

// The items and the places are two separate lists; nothing here ties an entry of one to the same
// index of the other.
void SceneItemInfo::Describe(Schema<SceneItemInfo>& s) {
    s.Field("type", &SceneItemInfo::type);
    s.Field("item", &SceneItemInfo::item);
    s.Field("pos", &SceneItemInfo::pos);
}

// One level's strength. FamilySkill::OfCharacter passes both numbers on, and arg0 becomes the HP
// that skill 9 gives a second.
void HomePowerInfo::Describe(Schema<HomePowerInfo>& s) {
    s.Field("power", &HomePowerInfo::power);
    s.Field("arg0", &HomePowerInfo::arg0);
}

void CharHomeInfo::Describe(Schema<CharHomeInfo>& s) {
    // Doubles as the skill id that FamilySkill::Of switches on: 0 to 9 select a modifier, and any
    // other id leaves all of them neutral.
    s.Field("id", &CharHomeInfo::id);
    s.Field("open", &CharHomeInfo::open);
    s.Field("star", &CharHomeInfo::star);
    s.Field("child", &CharHomeInfo::child);
    s.Field("name", &CharHomeInfo::name);
    s.Field("powerLang", &CharHomeInfo::powerLang);
    s.Field("icon", &CharHomeInfo::icon);
    // The order is the level order, since PowerAt uses the level as the index: the first entry is
    // level 0, and levels past the end use the last one.
    s.Field("power", &CharHomeInfo::power);
}

void CharGetInfo::Describe(Schema<CharGetInfo>& s) {
    s.Field("type", &CharGetInfo::type);
    s.Field("info", &CharGetInfo::info);
}

void CharInfo::Describe(Schema<CharInfo>& s) {
    s.Field("id", &CharInfo::id);
    // Refers to a family by its id, which FamilySkill::OfCharacter looks up with GetCharHomeById.
    s.Field("homeId", &CharInfo::homeId);
    s.Field("star", &CharInfo::star);
    s.Field("model", &CharInfo::model);
    s.Field("modelSize", &CharInfo::modelSize);
    s.Field("icon", &CharInfo::icon);
    s.Field("show", &CharInfo::show);
    s.Field("race", &CharInfo::race);
    s.Field("sex", &CharInfo::sex);
    s.Field("get", &CharInfo::get);
}

void BossDropInfo::Describe(Schema<BossDropInfo>& s) {
    s.Field("id", &BossDropInfo::id);
    s.Field("num", &BossDropInfo::num);
    s.Field("getNum", &BossDropInfo::getNum);
    s.Field("getProb", &BossDropInfo::getProb);
}

// Has no family key: FamilySkill::OfCharacter gives ids from 1000 up a neutral skill without
// reading a table.
void BossInfo::Describe(Schema<BossInfo>& s) {
    s.Field("id", &BossInfo::id);
    s.Field("name", &BossInfo::name);
    s.Field("model", &BossInfo::model);
    s.Field("modelSize", &BossInfo::modelSize);
    s.Field("icon", &BossInfo::icon);
    s.Field("damage", &BossInfo::damage);
    s.Field("hpMax", &BossInfo::hpMax);
    s.Field("moveMode", &BossInfo::moveMode);
    s.Field("moveSpeed", &BossInfo::moveSpeed);
    s.Field("attackMode", &BossInfo::attackMode);
    s.Field("isBoss", &BossInfo::isBoss);
    s.Field("weapon", &BossInfo::weapon);
    s.Field("dropNum", &BossInfo::dropNum);
    s.Field("drop", &BossInfo::drop);
}

void SceneBossInfo::Describe(Schema<SceneBossInfo>& s) {
    s.Field("pos", &SceneBossInfo::pos);
    s.Field("radius", &SceneBossInfo::radius);
    s.Field("num", &SceneBossInfo::num);
    s.Field("boss", &SceneBossInfo::boss);
}

void TaskTypeInfo::Describe(Schema<TaskTypeInfo>& s) {
    s.Field("type", &TaskTypeInfo::type);
    s.Field("max", &TaskTypeInfo::max);
    s.Field("arg0", &TaskTypeInfo::arg0);
}

void TaskRewardInfo::Describe(Schema<TaskRewardInfo>& s) {
    s.Field("type", &TaskRewardInfo::type);
    s.Field("info", &TaskRewardInfo::info);
}

void TaskInfo::Describe(Schema<TaskInfo>& s) {
    s.Field("id", &TaskInfo::id);
    s.Field("name", &TaskInfo::name);
    // A reference to a text, unlike the "info" of a reward, which is a number.
    s.Field("info", &TaskInfo::info);
    // An object and not a bare enum value, so the kind of task is found at type.type, beside its
    // max and arg0.
    s.Field("type", &TaskInfo::type);
    s.Field("reward", &TaskInfo::reward);
}

void LifeBuyInfo::Describe(Schema<LifeBuyInfo>& s) {
    s.Field("id", &LifeBuyInfo::id);
    s.Field("price", &LifeBuyInfo::price);
    // Reuses the scene item record, so the capitalised keys such as "ItemID" apply inside an offer
    // too.
    s.Field("item", &LifeBuyInfo::item);
}

void LevelRankRewardInfo::Describe(Schema<LevelRankRewardInfo>& s) {
    s.Field("min", &LevelRankRewardInfo::min);
    s.Field("max", &LevelRankRewardInfo::max);
    s.Field("coin", &LevelRankRewardInfo::coin);
}

void LevelKillRewardInfo::Describe(Schema<LevelKillRewardInfo>& s) {
    // Both bounds are pairs of kills and coins, while the rank reward above has plain numbers and
    // a separate "coin".
    s.Field("min", &LevelKillRewardInfo::min);
    s.Field("max", &LevelKillRewardInfo::max);
}

}  // namespace TAVO_Data
