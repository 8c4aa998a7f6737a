#pragma once

#include "Data/Tables/DataEnums.h"
#include "Data/Tables/LangUseInfo.h"
#include "Engine/Core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

template <class T>
class Schema;

namespace TAVO_Data {

/// The header of every item record. The id's range gives the item's kind.
struct ItemInfo {
    int id = -1;
    ItemType type = ItemType::coin;
    LangUseInfo name;
    std::string scene;  // the picture on the item's tray while it lies in the scene
    float modelSize = 0;
    std::string icon;
    static void Describe(Schema<ItemInfo>& schema);
};

struct WeaponInfo {
    ItemInfo item;
    WeaponType type = WeaponType::pistol;
    std::string model;
    float weight = 0;
    FireType fireType = FireType::line;
    float fireAngle = 0;
    Vector2 damage;
    float range = 0;
    float fireFan = 0;
    float fireDelay = 0;
    bool fireCont = false;
    float fireShake = 0;
    int bulletMax = 0;
    float bulletLoadDelay = 0;
    std::string efxFire;
    std::string audioFire;
    int star = 0;
    static void Describe(Schema<WeaponInfo>& schema);
};

struct BulletInfo {
    ItemInfo item;
    WeaponType weapon = WeaponType::pistol;  // the kind of weapon that fires it
    std::string efxFly;
    std::string efxDestory;
    std::string audioDestory;
    float flySpeed = 0;
    bool isExp = false;
    float expRange = 0;
    Vector2 expDamage;
    int handMax = 0;
    static void Describe(Schema<BulletInfo>& schema);
};

struct BombInfo {
    ItemInfo item;
    std::string model;
    float weight = 0;
    float fireDelay = 0;
    float flyDis = 0;
    float flyTime = 0;
    float bombRadius = 0;
    Vector2 bombDamage;
    std::string efxFly;
    std::string efxDestory;
    std::string audioDestory;
    int handMax = 0;
    /// How far the blast reaches: less than the radius, which sizes its effect.
    float BlastReach() const { return bombRadius * kBlastReachScale; }
    static constexpr float kBlastReachScale = 0.7f;
    static void Describe(Schema<BombInfo>& schema);
};

struct ArmorInfo {
    ItemInfo item;
    float weight = 0;
    float amount = 0;
    static void Describe(Schema<ArmorInfo>& schema);
};

struct BloodInfo {
    ItemInfo item;
    float weight = 0;
    float hp = 0;
    static void Describe(Schema<BloodInfo>& schema);
};

/// A candidate item of a scene item group, or what a life offer gives.
struct SceneItemOne {
    int16_t ItemID = 0;
    int16_t ItemNum = 0;
    int16_t ChildID = -1;  // an extra item placed with it; negative for none
    int16_t ChildCount = 0;
    static void Describe(Schema<SceneItemOne>& schema);
};

/// One group of scene items: candidate items and candidate places on the ground (x, z).
struct SceneItemInfo {
    ItemType type = ItemType::coin;
    std::vector<SceneItemOne> item;
    std::vector<Vector2> pos;
    static void Describe(Schema<SceneItemInfo>& schema);
};

}  // namespace TAVO_Data
