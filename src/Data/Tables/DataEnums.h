/*
 * Defines the enumerations that the table records and lookups share, some closed by a Count value
 * that serves as a bound or as the answer for no kind.
 */
#pragma once

// The enumerations of the data tables. The tables store the integers; content and logs use the value names.

namespace TAVO_Data {

enum class JsonType {
    lang,
    weapon,
    bullet,
    bomb,
    armor,
    blood,
    scene_item,
    charHome,
    chart,
    boss,
    scene_boss,
    task,
    level_lifeBuy,
    level_rankReward,
    level_killReward,
    Count
};

enum class ItemType { coin = 0, weapon = 1, bullet = 2, bomb = 3, armor = 4, blood = 5, item = 10, Count = 11 };
// The values jump from 4 to 10, so a loop from 0 to Count would meet numbers that name no kind.
enum class WeaponType { pistol = 0, rifle = 1, subgun = 2, shotgun = 3, rpg = 4, knife = 10, Count = 11 };
enum class FireType { line = 0, pan = 1, square = 2 };
enum class HomeStar { N = 0, R = 1, SR = 2, SSR = 3 };
enum class CharGetType { box = 0, task = 1, coin = 10 };
enum class CharRace { person = 0, beast = 1, god = 2, monster = 3, unknow = 4 };
enum class CharSex { boy = 0, girl = 1, unknow = 2 };
enum class TaskType { games = 0, killOneGame = 1, kills = 2, rank = 3, openBox = 4, killBoss = 5, Count = 6 };
enum class TaskRewardType { charT = 0, skin = 1, coin = 10 };
// Data_Lang::Init walks the values from 0 to Count - 1, so they must stay without gaps.
enum class LangGroup { name = 0, ui = 1, task = 2, skill = 3, Count = 4 };
enum class LangType { cn = 0, en = 1 };
enum class DataLoadState { ok = 0, error = 1, isReady = 2 };

}  // namespace TAVO_Data
