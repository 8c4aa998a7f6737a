#pragma once

// The game's fixed data, loaded once a run from the tables' JSON texts (see Data_Load). Lookups never throw: a miss
// gives a fallback record and logs the table's error line, so callers test the returned id. Main thread only.

#include "Data/Tables/CharRecords.h"
#include "Data/Tables/ItemRecords.h"
#include "Data/Tables/LevelRecords.h"

#include <string>
#include <string_view>
#include <vector>

namespace TAVO_Data {

class Data_Asset {
public:
    /// One item placed on the map by the scatter.
    struct SceneItemOut {
        int id = 0;
        ItemType type = ItemType::coin;
        int itemId = 0;
        int itemNum = 0;
        Vector3 pos;
        /// "ID:0 ItemType:weapon ItemID:1001 ItemNum:1 Pos:(1.0, 0.0, 2.0)"
        std::string ToString() const;
        bool operator==(const SceneItemOut&) const = default;
    };

    static Data_Asset& Instance();

    /// Parses one table and replaces its list; the kill rewards take its first record. Throws a ContentError for a
    /// text that doesn't read; lang and Count change nothing here.
    void Init(JsonType type, std::string_view text);

    WeaponInfo GetWeaponById(int weaponId) const;
    BulletInfo GetBulletById(int bulletId) const;
    BombInfo GetBombById(int itemId) const;
    ArmorInfo GetArmorById(int itemId) const;
    BloodInfo GetBloodById(int itemId) const;
    CharHomeInfo GetCharHomeById(int id) const;
    CharInfo GetCharById(int id) const;
    BossInfo GetBossById(int id) const;
    TaskInfo GetTaskById(int id) const;
    LifeBuyInfo LifeBuy_GetById(int id) const;
    WeaponInfo GetWeaponByIndex(int index) const;
    BulletInfo GetBulletByIndex(int index) const;
    CharInfo GetCharByIndex(int index) const;

    static ItemType GetItemTypeByID(int itemId);
    /// The header of the item's record; id -1 for a kind without a table.
    ItemInfo GetItemByTypeAndId(ItemType type, int itemId) const;
    /// The ammunition of a weapon: for a knife the first bullet row, else the first row for its kind.
    BulletInfo GetWeaponCanUseBullet(int weaponId) const;

    int GetWeaponNum() const { return static_cast<int>(list_weapon.size()); }
    int GetBulletNum() const { return static_cast<int>(list_bullet.size()); }
    int GetCharNum() const { return static_cast<int>(list_char.size()); }
    const std::vector<CharHomeInfo>& GetCharHomeAll() const { return list_charHome; }
    const std::vector<CharInfo>& GetCharAll() const { return list_char; }
    const std::vector<BossInfo>& GetBossAll() const { return list_boss; }
    const std::vector<SceneBossInfo>& GetSceneBossData() const { return list_sceneBoss; }
    const std::vector<TaskInfo>& GetTaskAll() const { return list_task; }

    // Draws and rewards

    /// The scene items of a local battle; the same seed and tables give the same layout. A seed of -1 takes a random
    /// one.
    std::vector<SceneItemOut> GetSceneItemResult(int seed) const;
    /// The drops of a killed boss, as (item id, count).
    std::vector<Vector2Int> GetBossDropById(int id) const;
    /// Three offer ids: two different ones below 100, then one of 100 or more.
    std::vector<int> LifeBuy_Result() const;
    std::vector<LifeBuyInfo> LifeBuy_ResultInfo() const;
    int LevelReward_Rank(int level) const;
    int LevelReward_Kill(int num) const;

    /// False until the whole batch has been dispatched.
    bool isInit = false;
    /// A table was missing or could not be read: the game plays on with its lookups' fallbacks.
    bool isIncomplete = false;
    std::vector<WeaponInfo> list_weapon;
    std::vector<BulletInfo> list_bullet;
    std::vector<BombInfo> list_bomb;
    std::vector<ArmorInfo> list_armor;
    std::vector<BloodInfo> list_blood;
    std::vector<SceneItemInfo> list_sceneItem;
    std::vector<CharHomeInfo> list_charHome;
    std::vector<CharInfo> list_char;
    std::vector<BossInfo> list_boss;
    std::vector<SceneBossInfo> list_sceneBoss;
    std::vector<TaskInfo> list_task;
    std::vector<LifeBuyInfo> list_lifeBuy;
    std::vector<LevelRankRewardInfo> list_levelRank;
    LevelKillRewardInfo levelKill;
};

}  // namespace TAVO_Data
