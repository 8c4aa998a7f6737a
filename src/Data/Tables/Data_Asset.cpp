/*
 * Fills the data lists from JSON texts, one table a call, and answers lookups by id, index and
 * item kind. The lookups return copies, so a caller can change its record without touching the
 * table. On an unknown id the item lookups return an empty record, while those for families,
 * characters and bosses return the table's first row. The id ranges tie an item id to its kind
 * without reading a table, and GetWeaponCanUseBullet joins weapons to bullets through the weapon
 * kind.
 */
#include "Data/Tables/Data_Asset.h"

#include "Data/Tables/Data_Ser.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Schema.h"

#include <fmt/format.h>

namespace TAVO_Data {
namespace {

// The first id of each kind's range; below 0 is no item.
constexpr int kFirstWeaponId = 1000;
// Each first id also ends the range before it: 1999 is still a weapon, 2000 a bullet.
constexpr int kFirstBulletId = 2000;
constexpr int kFirstBombId = 3000;
constexpr int kFirstArmorId = 4000;
constexpr int kFirstBloodId = 5000;
constexpr int kFirstOtherId = 6000;

/// The last row whose item id matches, as the item tables are read; else a row with id -1 and the error line.
/// `missing` is the error line's start, to which the id and "] 不存在" are added.
template <class T>
T LastItemWithId(const std::vector<T>& rows, int id, const char* missing) {
    // The scan goes on after a match, so of two rows with the same id the later one wins.
    const T* found = nullptr;
    for (const T& row : rows) {
        if (row.item.id == id) found = &row;
    }
    if (found) return *found;
    Log::Error("{}{}] 不存在", missing, id);
    return T{};
}

/// The first row whose id matches; else the table's first row, or a row with id -1 when the table is empty.
template <class T>
T FirstWithIdOrFirstRow(const std::vector<T>& rows, int id, const char* missing) {
    // A negative id skips the scan; otherwise -1 could match a row whose id was left at its
    // default.
    if (id >= 0) {
        for (const T& row : rows) {
            if (row.id == id) return row;
        }
    }
    Log::Error("{}{}] 不存在", missing, id);
    // The fallback carries its own id: asking for 99 in a table that starts with id 1 returns row
    // 1. Callers compare the ids to notice the miss.
    return rows.empty() ? T{} : rows.front();
}

}  // namespace

Data_Asset& Data_Asset::Instance() {
    return Runtime::Service<Data_Asset>();
}

std::string Data_Asset::SceneItemOut::ToString() const {
    return fmt::format("ID:{} ItemType:{} ItemID:{} ItemNum:{} Pos:({:.1f}, {:.1f}, {:.1f})", id, EnumName(type),
                       itemId, itemNum, pos.x, pos.y, pos.z);
}

// Each case assigns only after ReadTable has returned, so a text that throws leaves the earlier
// list in place. The value name from EnumName labels the table for ReadTable.
void Data_Asset::Init(JsonType type, std::string_view text) {
    const std::string name(EnumName(type));
    switch (type) {
        case JsonType::weapon:
            list_weapon = ReadTable<WeaponInfo>(text, name);
            break;
        case JsonType::bullet:
            list_bullet = ReadTable<BulletInfo>(text, name);
            break;
        case JsonType::bomb:
            list_bomb = ReadTable<BombInfo>(text, name);
            break;
        case JsonType::armor:
            list_armor = ReadTable<ArmorInfo>(text, name);
            break;
        case JsonType::blood:
            list_blood = ReadTable<BloodInfo>(text, name);
            break;
        case JsonType::scene_item:
            list_sceneItem = ReadTable<SceneItemInfo>(text, name);
            break;
        case JsonType::charHome:
            list_charHome = ReadTable<CharHomeInfo>(text, name);
            break;
        case JsonType::chart:
            list_char = ReadTable<CharInfo>(text, name);
            break;
        case JsonType::boss:
            list_boss = ReadTable<BossInfo>(text, name);
            break;
        case JsonType::scene_boss:
            list_sceneBoss = ReadTable<SceneBossInfo>(text, name);
            break;
        case JsonType::task:
            list_task = ReadTable<TaskInfo>(text, name);
            break;
        case JsonType::level_lifeBuy:
            list_lifeBuy = ReadTable<LifeBuyInfo>(text, name);
            break;
        case JsonType::level_rankReward:
            list_levelRank = ReadTable<LevelRankRewardInfo>(text, name);
            break;
        case JsonType::level_killReward: {
            const auto rows = ReadTable<LevelKillRewardInfo>(text, name);
            // Calling front on an empty vector is undefined, so an empty table must throw before
            // it. The earlier levelKill then stays.
            if (rows.empty()) throw ContentError(name + ": the kill rewards have no record");
            levelKill = rows.front();
            break;
        }
        // The language table is read by Data_Lang. As the switch has no default label, a compiler
        // can warn about a new JsonType without a case.
        case JsonType::lang:
        case JsonType::Count:
            break;
    }
}

// The label leaves its bracket open for the lookup to close: a miss on 1001 logs "枪械数据 [ID 1001]
// 不存在".
WeaponInfo Data_Asset::GetWeaponById(int weaponId) const {
    return LastItemWithId(list_weapon, weaponId, "枪械数据 [ID ");
}
BulletInfo Data_Asset::GetBulletById(int bulletId) const {
    return LastItemWithId(list_bullet, bulletId, "子弹数据 [");
}
BombInfo Data_Asset::GetBombById(int itemId) const {
    return LastItemWithId(list_bomb, itemId, "投掷物数据 [");
}
ArmorInfo Data_Asset::GetArmorById(int itemId) const {
    return LastItemWithId(list_armor, itemId, "护甲数据 [");
}
BloodInfo Data_Asset::GetBloodById(int itemId) const {
    return LastItemWithId(list_blood, itemId, "血瓶数据 [");
}

CharHomeInfo Data_Asset::GetCharHomeById(int id) const {
    return FirstWithIdOrFirstRow(list_charHome, id, "家族数据 [ID ");
}
CharInfo Data_Asset::GetCharById(int id) const {
    return FirstWithIdOrFirstRow(list_char, id, "角色数据 [ID ");
}
BossInfo Data_Asset::GetBossById(int id) const {
    return FirstWithIdOrFirstRow(list_boss, id, "BOSS数据 [ID ");
}

// The first matching row wins, and a miss returns a default record, not the table's first row as
// for characters. The log test reads the id of the result, which stays below 0 when no row was
// copied.
TaskInfo Data_Asset::GetTaskById(int id) const {
    TaskInfo task;
    for (const TaskInfo& row : list_task) {
        if (row.id == id) {
            task = row;
            break;
        }
    }
    if (task.id < 0) Log::Error("任务数据 [ID {}] 不存在", id);
    return task;
}

// A miss gives a default record and no log line.
LifeBuyInfo Data_Asset::LifeBuy_GetById(int id) const {
    for (const LifeBuyInfo& row : list_lifeBuy) {
        if (row.id == id) return row;
    }
    return {};
}

// The index is a position in the table's row order, from 0 to GetWeaponNum() - 1, and has nothing
// to do with the item id.
WeaponInfo Data_Asset::GetWeaponByIndex(int index) const {
    if (index >= 0 && index < GetWeaponNum()) return list_weapon[static_cast<size_t>(index)];
    Log::Error("枪械数据 [索引 {}] 不存在", index);
    return {};
}

BulletInfo Data_Asset::GetBulletByIndex(int index) const {
    if (index >= 0 && index < GetBulletNum()) return list_bullet[static_cast<size_t>(index)];
    Log::Error("子弹数据 [索引 {}] 不存在", index);
    return {};
}

// Past the end this falls back to the first row, where the weapon and bullet versions give an
// empty record: with 5 rows, index 7 gives row 0 and index -1 a default CharInfo.
CharInfo Data_Asset::GetCharByIndex(int index) const {
    if (index >= 0 && index < GetCharNum()) return list_char[static_cast<size_t>(index)];
    Log::Error("角色数据 [索引 {}] 不存在", index);
    // A negative index, like a miss in an empty table, finds no row to fall back on.
    return index < 0 || list_char.empty() ? CharInfo{} : list_char.front();
}

// The tests climb, so each needs only its upper bound and their order matters: 3500 fails the
// tests up to 3000, passes the one for 4000 and is a bomb. The id alone decides, whether or not a
// table has a row for it.
ItemType Data_Asset::GetItemTypeByID(int itemId) {
    if (itemId < 0) return ItemType::Count;
    if (itemId < kFirstWeaponId) return ItemType::coin;
    if (itemId < kFirstBulletId) return ItemType::weapon;
    if (itemId < kFirstBombId) return ItemType::bullet;
    if (itemId < kFirstArmorId) return ItemType::bomb;
    if (itemId < kFirstBloodId) return ItemType::armor;
    if (itemId < kFirstOtherId) return ItemType::blood;
    return ItemType::item;
}

// An id that its table lacks passes on the fallback's header, after the lookup has logged the
// miss. Coins, other items and Count give an empty header without a log line.
ItemInfo Data_Asset::GetItemByTypeAndId(ItemType type, int itemId) const {
    switch (type) {
        case ItemType::weapon:
            return GetWeaponById(itemId).item;
        case ItemType::bullet:
            return GetBulletById(itemId).item;
        case ItemType::bomb:
            return GetBombById(itemId).item;
        case ItemType::armor:
            return GetArmorById(itemId).item;
        case ItemType::blood:
            return GetBloodById(itemId).item;
        default:
            return {};
    }
}

// The link is the weapon's kind, not an id: the first bullet row made for that kind is taken, so
// the order of the bullet table decides between several.
BulletInfo Data_Asset::GetWeaponCanUseBullet(int weaponId) const {
    const WeaponInfo weapon = GetWeaponById(weaponId);
    const auto none = [weaponId] {
        Log::Error("枪械数据 [ID {}] 可使用的子弹 为空", weaponId);
        return BulletInfo{};
    };
    // An unknown weapon came back with id -1 and stops here, with two log lines, one from each
    // lookup. Going on would match bullets to the kind of an empty record.
    if (weapon.item.id < 1) return none();
    const BulletInfo* candidate = nullptr;
    if (weapon.type == WeaponType::knife) {
        if (!list_bullet.empty()) candidate = &list_bullet.front();
    } else {
        for (const BulletInfo& bullet : list_bullet) {
            if (bullet.weapon == weapon.type) {
                candidate = &bullet;
                break;
            }
        }
    }
    if (!candidate) return none();
    if (candidate->item.id <= 0) none();
    return *candidate;
}

}  // namespace TAVO_Data
