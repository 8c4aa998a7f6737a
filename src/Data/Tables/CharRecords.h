/*
 * Plain records for character families, characters, bosses and boss zones, each filled from table
 * rows through its Describe. They refer to characters and items by integer id, and Data_Asset
 * keeps the lists and resolves the ids.
 */
#pragma once

#include "Data/Tables/DataEnums.h"
#include "Data/Tables/LangUseInfo.h"
#include "Engine/Core/Math.h"

#include <string>
#include <vector>

template <class T>
class Schema;

namespace TAVO_Data {

/// One level of a family skill.
struct HomePowerInfo {
    float power = 0;
    float arg0 = 0;
    static void Describe(Schema<HomePowerInfo>& schema);
};

/// A family of characters.
struct CharHomeInfo {
    // Stays -1 in a record made without a row, which is how a lookup in an empty table shows its
    // miss.
    int id = -1;
    bool open = false;
    HomeStar star = HomeStar::N;
    std::vector<int> child;  // the family's character ids
    LangUseInfo name;
    LangUseInfo powerLang;
    std::string icon;
    std::vector<HomePowerInfo> power;
    static void Describe(Schema<CharHomeInfo>& schema);
};

struct CharGetInfo {
    CharGetType type = CharGetType::box;
    int info = 0;
    static void Describe(Schema<CharGetInfo>& schema);
};

struct CharInfo {
    int id = -1;
    int homeId = 0;
    int star = 0;
    std::string model;
    float modelSize = 0;
    std::string icon;
    std::string show;
    CharRace race = CharRace::person;
    CharSex sex = CharSex::boy;
    std::vector<CharGetInfo> get;
    static void Describe(Schema<CharInfo>& schema);
};

struct BossDropInfo {
    int id = 0;       // item id
    // For a weapon this counts its ammunition; the weapon itself drops once.
    int num = 0;      // count
    // The drop code counts this down in its own copy, and an entry that reaches 0 leaves the pool.
    int getNum = 0;   // stock
    // Relative to the entries still in the pool: weights 30 and 10 give 75 and 25 percent.
    int getProb = 0;  // weight
    static void Describe(Schema<BossDropInfo>& schema);
};

/// A boss or a wild creature.
struct BossInfo {
    int id = -1;
    LangUseInfo name;
    std::string model;
    float modelSize = 0;
    std::string icon;
    Vector2 damage;
    int hpMax = 0;
    int moveMode = 0;
    float moveSpeed = 0;
    int attackMode = 0;
    bool isBoss = false;
    std::vector<int> weapon;
    // The range for the number of draws, y excluded: (2, 4) gives 2 or 3.
    Vector2Int dropNum;
    std::vector<BossDropInfo> drop;
    static void Describe(Schema<BossInfo>& schema);
};

/// A zone in which bosses are placed.
struct SceneBossInfo {
    Vector3 pos;
    float radius = 0;
    Vector2Int num;
    std::vector<Vector2Int> boss;
    static void Describe(Schema<SceneBossInfo>& schema);
};

}  // namespace TAVO_Data
