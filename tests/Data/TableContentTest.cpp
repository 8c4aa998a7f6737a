// The game's own tables, loaded as the game loads them, walked for every id and text key that leads nowhere. The
// asset addresses (icons, models, effects, sounds) are checked by TableAssetsTest.

#include "Data/Player/Data_Box.h"
#include "Data/Settings/Data_Build.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Assets/Assets.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using namespace TAVO_Data;
using BoxEntry = Data_Box::Box_Ser::BoxCharInfo;

// Families and characters are numbered without gaps: 10 families of 5 make 50 characters, and
// family f owns f * 5 to f * 5 + 4, so family 4 has 20 to 24.
constexpr int kFamilies = 10;
constexpr int kFamilySize = 5;
constexpr int kCharacters = kFamilies * kFamilySize;
constexpr int kFamilyLevels = 5;
// Characters that need no way of being won and must not be in the box.
constexpr int kStarters[] = {0, 10, 20};
constexpr int kStartingKnife = 1999;
constexpr int kRocketLauncher = 1004;
constexpr int kRockets = 2004;
constexpr int kGunWithShells = 1003;
constexpr int kShells = 2003;
constexpr int kGrenade = 3000;
constexpr int kBandages = 5000;
constexpr int kBosses[] = {1001, 1002};
// Has to be in the boss table like the two above, but with isBoss false.
constexpr int kGuideCreature = 1003;
constexpr int kFirstBossId = 1000;
constexpr int kMoveModes = 3;
constexpr int kAttackModes = 5;
// Splits the life offers by id: below 100 counts as low, 100 and up as high.
constexpr int kFirstHighOffer = 100;
// Used twice: the scene needs at least this many guns, and the rank rewards must cover ranks 1 to
// 30.
constexpr int kPlayersInABattle = 30;
constexpr int kSeveralArmours = 3;
constexpr float kIslandHalfWidth = 280;
constexpr WeaponType kWeaponKinds[] = {WeaponType::pistol,  WeaponType::subgun, WeaponType::rifle,
                                       WeaponType::shotgun, WeaponType::rpg,    WeaponType::knife};

/// Everything that the game reads at start-up: the fifteen tables and the box table.
struct Tables {
    // Held by value, so a copy of the whole struct can be changed without touching the loaded
    // tables.
    Data_Asset data;
    Data_Lang lang;
    std::vector<BoxEntry> box;
};

bool IsStarter(int id) {
    return std::find(std::begin(kStarters), std::end(kStarters), id) != std::end(kStarters);
}

// The edge belongs to the island: 280 passes on either axis, 290 doesn't.
bool OnTheIsland(float x, float z) {
    return std::abs(x) <= kIslandHalfWidth && std::abs(z) <= kIslandHalfWidth;
}

template <class T>
bool HasItem(const std::vector<T>& rows, int id) {
    return std::any_of(rows.begin(), rows.end(), [id](const T& row) { return row.item.id == id; });
}

/// One walk over the tables; each reference that leads nowhere adds a line.
class Audit {
public:
    // Keeps references only, so the tables must outlive the audit.
    explicit Audit(const Tables& tables) : t_(tables), data_(tables.data) {}

    // The checks don't stop at the first finding, so one broken row may add several lines. The
    // list is moved out at the end, so each Audit is good for one run.
    std::vector<std::string> Run() {
        Texts();
        ItemTables();
        Weapons();
        Families();
        Characters();
        Box();
        Bosses();
        SceneItems();
        Tasks();
        LifeOffers();
        Rewards();
        return std::move(found_);
    }

private:
    template <class... Args>
    void Fail(fmt::format_string<Args...> format, Args&&... args) {
        // The format string is checked against the argument types when this is compiled, which is
        // why it is a fmt::format_string and not a plain string.
        found_.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    void Text(const LangUseInfo& use, const std::string& where) {
        // The group comes from table data and may hold a number outside the enumeration, so it is
        // checked before it is used for a lookup or turned into a name.
        const auto group = static_cast<int>(use.group);
        if (group < 0 || group >= static_cast<int>(LangGroup::Count)) {
            Fail("{}: text group {} doesn't exist", where, group);
            return;
        }
        // Each language is looked up on its own, so a key without any text gives two lines and one
        // that lacks English gives one.
        for (const LangType language : {LangType::cn, LangType::en}) {
            if (t_.lang.GetLangOneWithType(use, language).empty())
                Fail("{}: text {}|{} has no {} text", where, EnumName(use.group), use.lang, EnumName(language));
        }
    }

    // The id's range decides which table is searched, so a row that stands in another table isn't
    // found. An id outside the five ranges doesn't exist.
    bool ItemExists(int id) const {
        switch (Data_Asset::GetItemTypeByID(id)) {
            case ItemType::weapon:
                return HasItem(data_.list_weapon, id);
            case ItemType::bullet:
                return HasItem(data_.list_bullet, id);
            case ItemType::bomb:
                return HasItem(data_.list_bomb, id);
            case ItemType::armor:
                return HasItem(data_.list_armor, id);
            case ItemType::blood:
                return HasItem(data_.list_blood, id);
            default:
                return false;
        }
    }

    /// The ammunition that a weapon takes, or -1; without the lookup's error line for a weapon that isn't there.
    int AmmunitionOf(int weaponId) const {
        return HasItem(data_.list_weapon, weaponId) ? data_.GetWeaponCanUseBullet(weaponId).item.id : -1;
    }

    void Texts() {
        for (const auto& [group, entries] : t_.lang.dic_lang) {
            if (entries.empty()) Fail("texts: group {} is empty", EnumName(group));
            // A fresh set for each group: the same key may stand in two groups, but not twice in
            // one.
            std::set<std::string> keys;
            for (const LangInfo& entry : entries) {
                if (!keys.insert(entry.name).second) Fail("texts: {}|{} twice", EnumName(group), entry.name);
            }
        }
    }

    // Checks the id's range, the row's own type and the uniqueness of the id separately. An armour
    // renumbered to 3500 still has type armor and fails on the range alone. Uniqueness within one
    // table is enough, since each table has its own range.
    template <class T>
    void ItemTable(const std::vector<T>& rows, ItemType kind) {
        std::set<int> ids;
        for (const T& row : rows) {
            const ItemInfo& item = row.item;
            const std::string where = fmt::format("{} {}", EnumName(kind), item.id);
            if (Data_Asset::GetItemTypeByID(item.id) != kind)
                Fail("{}: id outside the {} range", where, EnumName(kind));
            if (item.type != kind) Fail("{}: type {} in the {} table", where, EnumName(item.type), EnumName(kind));
            if (!ids.insert(item.id).second) Fail("{}: id twice", where);
            Text(item.name, where);
        }
    }

    void ItemTables() {
        ItemTable(data_.list_weapon, ItemType::weapon);
        ItemTable(data_.list_bullet, ItemType::bullet);
        ItemTable(data_.list_bomb, ItemType::bomb);
        ItemTable(data_.list_armor, ItemType::armor);
        ItemTable(data_.list_blood, ItemType::blood);
        // These two ids are required by number, so a full table without them still fails.
        if (!HasItem(data_.list_bomb, kGrenade)) Fail("bomb {}: the throwable is missing", kGrenade);
        if (!HasItem(data_.list_blood, kBandages)) Fail("blood {}: the healing item is missing", kBandages);
        if (data_.list_armor.size() < kSeveralArmours) Fail("armor: only {} armours", data_.list_armor.size());
    }

    void Weapons() {
        // Gathers the star grades found for each kind of weapon. The loop after this one reads it,
        // so all weapons must have been walked first.
        std::map<WeaponType, std::set<int>> starsByKind;
        for (const WeaponInfo& weapon : data_.list_weapon) {
            const int id = weapon.item.id;
            // x is the lowest damage and y the highest. They may be equal: 20 to 20 passes, 30 to
            // 20 doesn't.
            if (weapon.damage.x <= 0 || weapon.damage.x > weapon.damage.y)
                Fail("weapon {}: damage range upside down", id);
            if (weapon.range <= 0 || weapon.fireDelay <= 0) Fail("weapon {}: no range or no fire delay", id);
            // Holds for knives too, which take the first ammunition row.
            if (AmmunitionOf(id) <= 0) Fail("weapon {}: no ammunition", id);
            starsByKind[weapon.type].insert(weapon.star);
        }
        for (const WeaponType kind : kWeaponKinds) {
            if (!starsByKind.count(kind)) Fail("weapon: no {}", EnumName(kind));
            // Knives and launchers may have a single star grade; each other kind needs two. For a
            // kind that isn't there, the subscript makes an empty set, so a missing gun kind gives
            // both lines.
            const bool gun = kind != WeaponType::knife && kind != WeaponType::rpg;
            if (gun && starsByKind[kind].size() < 2) Fail("weapon: every {} has the same star grade", EnumName(kind));
        }
        // Count stands for "no such weapon". It matches no real kind, so the comparisons below
        // fail for a missing id as well as for one of another kind.
        const auto kindOf = [this](int id) {
            for (const WeaponInfo& weapon : data_.list_weapon) {
                if (weapon.item.id == id) return weapon.type;
            }
            return WeaponType::Count;
        };
        if (kindOf(kStartingKnife) != WeaponType::knife)
            Fail("weapon {}: the starting knife is missing", kStartingKnife);
        if (kindOf(kRocketLauncher) != WeaponType::rpg || AmmunitionOf(kRocketLauncher) != kRockets)
            Fail("weapon {}: not a rocket launcher firing {}", kRocketLauncher, kRockets);
        // Any gun will do here, as long as it fires 2003. The ammunition follows the weapon's
        // type, so turning 1003 into a subgun passes the check of the kind but fails that of the
        // ammunition.
        const WeaponType shellGun = kindOf(kGunWithShells);
        if (shellGun == WeaponType::knife || shellGun == WeaponType::rpg || shellGun == WeaponType::Count ||
            AmmunitionOf(kGunWithShells) != kShells)
            Fail("weapon {}: not a gun firing {}", kGunWithShells, kShells);
        // front() on an empty vector is undefined. Nothing is skipped by leaving early, because
        // the loop below would have no rows.
        if (data_.list_bullet.empty()) return;
        // The position matters here, not the id: reordering the rows would hand knives some gun's
        // ammunition. The row must have no flight effect and no explosion, but a speed above zero.
        const BulletInfo& melee = data_.list_bullet.front();
        if (melee.weapon != WeaponType::knife || !melee.efxFly.empty() || melee.isExp || melee.flySpeed <= 0)
            Fail("bullet {}: the first row, which knives take, is no melee row", melee.item.id);
        for (const BulletInfo& bullet : data_.list_bullet) {
            if (bullet.weapon == WeaponType::rpg && (!bullet.isExp || bullet.expRange <= 0))
                Fail("bullet {}: a rocket that doesn't explode", bullet.item.id);
        }
    }

    void Families() {
        std::set<int> ids, stars;
        for (const CharHomeInfo& family : data_.list_charHome) {
            const std::string where = fmt::format("family {}", family.id);
            if (family.id < 0 || family.id >= kFamilies) Fail("{}: id outside 0 to {}", where, kFamilies - 1);
            if (!ids.insert(family.id).second) Fail("{}: id twice", where);
            stars.insert(static_cast<int>(family.star));
            if (family.power.size() != kFamilyLevels) Fail("{}: {} skill levels", where, family.power.size());
            std::vector<int> expected(kFamilySize);
            // The whole list is compared, so the members must also be in rising order.
            for (int i = 0; i < kFamilySize; ++i) expected[static_cast<size_t>(i)] = family.id * kFamilySize + i;
            if (family.child != expected)
                Fail("{}: its members aren't {} to {}", where, expected.front(), expected.back());
            // Looks at each listed member even when the list already failed, to tell one that
            // doesn't exist from one that names another family.
            for (const int child : family.child) {
                const auto& chars = data_.list_char;
                const auto found =
                    std::find_if(chars.begin(), chars.end(), [child](const CharInfo& c) { return c.id == child; });
                if (found == chars.end())
                    Fail("{}: member {} doesn't exist", where, child);
                else if (found->homeId != family.id)
                    Fail("{}: member {} has homeId {}", where, child, found->homeId);
            }
            Text(family.name, where);
            Text(family.powerLang, where + " skill");
        }
        // With the range and repeat checks above, ten different ids can only be 0 to 9.
        if (ids.size() != kFamilies) Fail("family: {} families", ids.size());
        for (const HomeStar star : {HomeStar::N, HomeStar::R, HomeStar::SR, HomeStar::SSR}) {
            if (!stars.count(static_cast<int>(star))) Fail("family: no {} family", EnumName(star));
        }
    }

    // The first row with this id decides. An unknown family gives false, so a homeId that leads
    // nowhere is reported in the same way as one that leads to another family.
    bool FamilyLists(int familyId, int charId) const {
        for (const CharHomeInfo& family : data_.list_charHome) {
            if (family.id == familyId)
                return std::find(family.child.begin(), family.child.end(), charId) != family.child.end();
        }
        return false;
    }

    // Goes on past a row that doesn't pay the character, so with a repeated task id one matching
    // row is enough.
    bool TaskGives(int taskId, int charId) const {
        for (const TaskInfo& task : data_.list_task) {
            if (task.id != taskId) continue;
            for (const TaskRewardInfo& reward : task.reward) {
                if (reward.type == TaskRewardType::charT && reward.info == charId) return true;
            }
        }
        return false;
    }

    void Characters() {
        // Counts rows per id. Looking up an absent id gives 0, so a removed row shows as "0 rows"
        // and a doubled one as "2 rows".
        std::map<int, int> seen;
        for (const CharInfo& c : data_.list_char) ++seen[c.id];
        for (int id = 0; id < kCharacters; ++id) {
            if (seen[id] != 1) Fail("character {}: {} rows", id, seen[id]);
        }
        // Gathered before the loop, which asks it for each character said to come from the box.
        std::set<int> inBox;
        for (const BoxEntry& entry : t_.box) inBox.insert(entry.charId);
        for (const CharInfo& c : data_.list_char) {
            const std::string where = fmt::format("character {}", c.id);
            if (c.id < 0 || c.id >= kCharacters) Fail("{}: id outside 0 to {}", where, kCharacters - 1);
            if (!FamilyLists(c.homeId, c.id)) Fail("{}: family {} doesn't list it", where, c.homeId);
            if (!IsStarter(c.id) && c.get.empty()) Fail("{}: can't be won", where);
            // Checks the way from character to source. Box() and Tasks() check the way back, so a
            // change on one side alone is found.
            for (const CharGetInfo& get : c.get) {
                if (get.type == CharGetType::box && !inBox.count(c.id))
                    Fail("{}: won from eggs but not in the box", where);
                if (get.type == CharGetType::task && !TaskGives(get.info, c.id))
                    Fail("{}: task {} doesn't give it", where, get.info);
                if (get.type == CharGetType::coin) Fail("{}: nothing sells characters for coins", where);
            }
        }
    }

    void Box() {
        if (t_.box.empty()) Fail("box: empty");
        std::set<int> ids;
        std::map<int, std::set<int>> weightsByStar;
        for (const BoxEntry& entry : t_.box) {
            const std::string where = fmt::format("box entry {}", entry.charId);
            if (!ids.insert(entry.charId).second) Fail("{}: twice", where);
            if (IsStarter(entry.charId)) Fail("{}: a starter, owned by everyone already", where);
            if (entry.charStar <= 0) Fail("{}: weight {}", where, entry.charStar);
            const auto& chars = data_.list_char;
            const auto c =
                std::find_if(chars.begin(), chars.end(), [&](const CharInfo& x) { return x.id == entry.charId; });
            if (c == chars.end()) {
                Fail("{}: no such character", where);
                // The checks below read through c, which points past the end here.
                continue;
            }
            if (c->homeId != entry.charHome)
                Fail("{}: family {}, but the character's is {}", where, entry.charHome, c->homeId);
            const bool boxGet = std::any_of(c->get.begin(), c->get.end(),
                                            [](const CharGetInfo& get) { return get.type == CharGetType::box; });
            if (!boxGet) Fail("{}: the character doesn't say that eggs give it", where);
            // Grouped by the character's own star, while the values are the box's charStar
            // weights.
            weightsByStar[c->star].insert(entry.charStar);
        }
        // Compares each star with all lower ones, which come first because the map is sorted. The
        // heaviest entry of the higher star must weigh less than the lightest of the lower:
        // weights {10, 12} at star 3 against {12, 20} at star 2 fail, as 12 isn't below 12. No set
        // is empty, since each was made by an insert.
        for (auto rarer = weightsByStar.begin(); rarer != weightsByStar.end(); ++rarer) {
            for (auto common = weightsByStar.begin(); common != rarer; ++common) {
                if (*rarer->second.rbegin() >= *common->second.begin())
                    Fail("box: star {} weighs as much as star {}", rarer->first, common->first);
            }
        }
    }

    void Bosses() {
        // ids is read again by the zones, and moves and attacks by the loops over the modes, so
        // the walk over the creatures has to come first.
        std::set<int> ids, moves, attacks;
        for (const BossInfo& boss : data_.list_boss) {
            const std::string where = fmt::format("boss {}", boss.id);
            if (boss.id < kFirstBossId) Fail("{}: id below {}", where, kFirstBossId);
            if (!ids.insert(boss.id).second) Fail("{}: id twice", where);
            if (boss.hpMax <= 0 || boss.moveSpeed <= 0) Fail("{}: no hit points or no speed", where);
            if (boss.moveMode < 0 || boss.moveMode >= kMoveModes) Fail("{}: moveMode {}", where, boss.moveMode);
            if (boss.attackMode < 0 || boss.attackMode >= kAttackModes)
                Fail("{}: attackMode {}", where, boss.attackMode);
            moves.insert(boss.moveMode);
            attacks.insert(boss.attackMode);
            if (boss.weapon.empty()) Fail("{}: no weapon", where);
            for (const int weapon : boss.weapon) {
                if (!HasItem(data_.list_weapon, weapon)) Fail("{}: weapon {} doesn't exist", where, weapon);
            }
            // Equal ends are fine and mean a fixed number.
            if (boss.dropNum.x > boss.dropNum.y) Fail("{}: dropNum upside down", where);
            for (const BossDropInfo& drop : boss.drop) {
                if (!ItemExists(drop.id)) Fail("{}: drop {} doesn't exist", where, drop.id);
            }
            Text(boss.name, where);
        }
        for (const int id : kBosses) {
            // The id alone isn't enough: the row must also be marked as a boss.
            if (!std::any_of(data_.list_boss.begin(), data_.list_boss.end(),
                             [id](const BossInfo& b) { return b.id == id && b.isBoss; }))
                Fail("boss {}: missing or not a boss", id);
        }
        if (!std::any_of(data_.list_boss.begin(), data_.list_boss.end(),
                         [](const BossInfo& b) { return b.id == kGuideCreature && !b.isBoss; }))
            Fail("boss {}: the wild creature is missing", kGuideCreature);
        // Each mode must be used by some creature. Changing the one row that has attackMode 2 to 0
        // leaves a valid row, but mode 2 without a user.
        for (int mode = 0; mode < kMoveModes; ++mode) {
            if (!moves.count(mode)) Fail("boss: no creature has moveMode {}", mode);
        }
        for (int mode = 0; mode < kAttackModes; ++mode) {
            if (!attacks.count(mode)) Fail("boss: no creature has attackMode {}", mode);
        }
        for (const SceneBossInfo& zone : data_.list_sceneBoss) {
            const std::string where = fmt::format("boss zone ({}, {})", zone.pos.x, zone.pos.z);
            // Adds the radius to the distance from the middle on each axis, so the zone's edge is
            // tested and not just its centre: x 250 with radius 40 reaches 290 and fails.
            if (!OnTheIsland(std::abs(zone.pos.x) + zone.radius, std::abs(zone.pos.z) + zone.radius))
                Fail("{}: reaches off the island", where);
            if (zone.num.x > zone.num.y) Fail("{}: num upside down", where);
            // x is the creature's id; y isn't checked here.
            for (const Vector2Int& entry : zone.boss) {
                if (!ids.count(entry.x)) Fail("{}: boss {} doesn't exist", where, entry.x);
            }
        }
    }

    /// An extra item must be ammunition, and a gun's the ammunition that it fires.
    void Extra(const SceneItemOne& one, const std::string& where) {
        // A negative ChildID means that there is no extra item.
        if (one.ChildID < 0) return;
        if (Data_Asset::GetItemTypeByID(one.ChildID) != ItemType::bullet || !ItemExists(one.ChildID))
            Fail("{}: ChildID {} is no ammunition", where, one.ChildID);
        else if (Data_Asset::GetItemTypeByID(one.ItemID) == ItemType::weapon && AmmunitionOf(one.ItemID) != one.ChildID)
            Fail("{}: ChildID {} isn't what weapon {} fires", where, one.ChildID, one.ItemID);
    }

    void SceneItems() {
        size_t guns = 0;
        for (size_t g = 0; g < data_.list_sceneItem.size(); ++g) {
            const SceneItemInfo& group = data_.list_sceneItem[g];
            // Groups are reported by their place in the table, counted from 0.
            const std::string where = fmt::format("scene item group {}", g);
            for (const SceneItemOne& one : group.item) {
                // Two conditions: the id must lie in the range of the group's type, and a row must
                // exist for it.
                if (Data_Asset::GetItemTypeByID(one.ItemID) != group.type || !ItemExists(one.ItemID))
                    Fail("{}: item {} isn't a {}", where, one.ItemID, EnumName(group.type));
                if (one.ItemNum <= 0) Fail("{}: item {} of count {}", where, one.ItemID, one.ItemNum);
                Extra(one, where);
            }
            for (const Vector2& pos : group.pos) {
                // Places are flat vectors, so their y is the z axis of the island.
                if (!OnTheIsland(pos.x, pos.y)) Fail("{}: place ({}, {}) is off the island", where, pos.x, pos.y);
            }
            // A group counts no more guns than it has places, nor more than it has items: 8 guns
            // with 5 places count as 5.
            if (group.type == ItemType::weapon) guns += std::min(group.item.size(), group.pos.size());
        }
        if (guns < kPlayersInABattle) Fail("scene items: {} guns for {} players", guns, kPlayersInABattle);
    }

    // The counterpart of TaskGives, seen from the character. Here the first row with the id
    // decides.
    bool CharacterNames(int charId, int taskId) const {
        for (const CharInfo& c : data_.list_char) {
            if (c.id != charId) continue;
            return std::any_of(c.get.begin(), c.get.end(), [taskId](const CharGetInfo& get) {
                return get.type == CharGetType::task && get.info == taskId;
            });
        }
        return false;
    }

    void Tasks() {
        std::set<int> ids, kinds;
        for (const TaskInfo& task : data_.list_task) {
            const std::string where = fmt::format("task {}", task.id);
            // A negative id stops the condition early and isn't put into the set.
            if (task.id < 0 || !ids.insert(task.id).second) Fail("{}: negative or twice", where);
            kinds.insert(static_cast<int>(task.type.type));
            if (task.type.max <= 0) Fail("{}: target {}", where, task.type.max);
            if (task.reward.empty()) Fail("{}: no reward", where);
            for (const TaskRewardInfo& reward : task.reward) {
                const bool character = reward.type == TaskRewardType::charT;
                // Only the range is tested, because Characters() already reports each id from 0 to
                // 49 that has no row.
                if (character && (reward.info < 0 || reward.info >= kCharacters))
                    Fail("{}: reward character {} doesn't exist", where, reward.info);
                else if (character && !CharacterNames(reward.info, task.id))
                    Fail("{}: character {} doesn't say that this task gives it", where, reward.info);
                if (reward.type == TaskRewardType::coin && reward.info <= 0) Fail("{}: {} coins", where, reward.info);
                if (reward.type == TaskRewardType::skin) Fail("{}: nothing grants skins", where);
            }
            Text(task.name, where);
            Text(task.info, where + " description");
        }
        // Walks the enumeration itself, so a newly added kind of task fails until some task uses
        // it.
        for (int kind = 0; kind < static_cast<int>(TaskType::Count); ++kind) {
            if (!kinds.count(kind)) Fail("task: none of kind {}", EnumName(static_cast<TaskType>(kind)));
        }
    }

    void LifeOffers() {
        int low = 0, high = 0;
        std::set<int> ids;
        for (const LifeBuyInfo& offer : data_.list_lifeBuy) {
            const std::string where = fmt::format("life offer {}", offer.id);
            if (offer.id < 0 || !ids.insert(offer.id).second) Fail("{}: negative or twice", where);
            // The conditional picks which of the two counters goes up: offer 99 counts as low,
            // offer 100 as high.
            ++(offer.id < kFirstHighOffer ? low : high);
            if (offer.price <= 0) Fail("{}: price {}", where, offer.price);
            if (!ItemExists(offer.item.ItemID)) Fail("{}: item {} doesn't exist", where, offer.item.ItemID);
            Extra(offer.item, where);
        }
        // At least two low offers and one high offer are needed.
        if (low < 2 || high < 1) Fail("life offers: {} below {} and {} from it", low, kFirstHighOffer, high);
    }

    void Rewards() {
        // Both ends of a row count, and each rank must fall into exactly one: 0 rows is a gap, 2
        // an overlap. Without the last row, rank 30 is in none.
        for (int rank = 1; rank <= kPlayersInABattle; ++rank) {
            const auto rows =
                std::count_if(data_.list_levelRank.begin(), data_.list_levelRank.end(),
                              [rank](const LevelRankRewardInfo& r) { return r.min <= rank && rank <= r.max; });
            if (rows != 1) Fail("rank rewards: rank {} in {} rows", rank, rows);
        }
        const LevelKillRewardInfo& kill = data_.levelKill;
        // x must rise from min to max, while y may stay level; both must start above zero.
        if (kill.min.x <= 0 || kill.max.x <= kill.min.x || kill.max.y < kill.min.y || kill.min.y <= 0)
            Fail("kill rewards: ({}, {}) to ({}, {})", kill.min.x, kill.min.y, kill.max.x, kill.max.y);
    }

    const Tables& t_;
    const Data_Asset& data_;
    std::vector<std::string> found_;
};

class TableContentTest : public EngineTest {
protected:
    void SetUp() override {
        Data_Load load;
        load.Init({});
        StepUntil([] { return Data_Asset::Instance().isInit; });
        ASSERT_TRUE(Data_Asset::Instance().isInit);
        // Names the box table's text and may be unset, so it is checked before it is read.
        const auto boxText = Data_Build::Instance().json_box;
        ASSERT_TRUE(boxText) << "the build settings name no box table";
        Data_Box box;
        box.Init(boxText->text);
        ASSERT_TRUE(box.isInit);
        // Copies out of the shared instances, so that what the tests break stays in their own
        // copies.
        real = {Data_Asset::Instance(), Data_Lang::Instance(), box.SER.Box_Char};
    }

    Tables real;
};

TEST_F(TableContentTest, EveryIdAndTextKeyLeadsSomewhere) {
    // Before the audit runs, an error in the log can only come from loading, so it is checked
    // separately from the lookups below.
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
    const std::vector<std::string> found = Audit(real).Run();
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    // The ammunition lookups of every weapon, knives included, found their rows without a complaint.
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// Proves that the audit notices things: each case breaks one fact in a copy of the real tables and
// names part of a line that must then appear.
TEST_F(TableContentTest, EachKindOfBrokenReferenceIsFound) {
    using Break = std::function<void(Tables&)>;
    // Finds the row by its id, which must exist, since the result is used without a check.
    const auto weapon = [](Tables& t, int id) -> WeaponInfo& {
        return *std::find_if(t.data.list_weapon.begin(), t.data.list_weapon.end(),
                             [id](const WeaponInfo& w) { return w.item.id == id; });
    };
    // Most cases pick rows by position and so depend on the order of the real tables: list_boss[1]
    // has to be boss 1002 for its line to match. Reordering a table means adjusting these.
    const std::pair<Break, const char*> cases[] = {
        {[](Tables& t) { t.data.list_char[7].homeId = 3; }, "character 7: family 3 doesn't list it"},
        {[](Tables& t) { t.data.list_char.erase(t.data.list_char.begin() + 33); }, "character 33: 0 rows"},
        {[](Tables& t) { t.data.list_char.push_back(t.data.list_char[12]); }, "character 12: 2 rows"},
        {[](Tables& t) { t.data.list_charHome[4].child[2] = 99; }, "family 4: its members aren't"},
        {[](Tables& t) { t.data.list_charHome[6].power.pop_back(); }, "family 6: 4 skill levels"},
        {[](Tables& t) { t.data.list_char[2].get.clear(); }, "character 2: can't be won"},
        {[](Tables& t) {
             // Task 0 exists as a source here but doesn't pay character 14, so only the way back
             // is broken.
             t.data.list_char[14].get = {{CharGetType::task, 0}};
         },
         "character 14: task 0 doesn't give"},
        {[&](Tables& t) { weapon(t, kGunWithShells).type = WeaponType::subgun; }, "weapon 1003: not a gun firing 2003"},
        {[](Tables& t) {
             // Moves the first row to the end without changing any row, so just the order is
             // broken.
             std::rotate(t.data.list_bullet.begin(), t.data.list_bullet.begin() + 1, t.data.list_bullet.end());
         },
         "the first row, which knives take, is no melee row"},
        {[](Tables& t) { t.data.list_sceneItem[0].item[0].ItemID = 1234; }, "scene item group 0: item 1234 isn't"},
        {[](Tables& t) { t.data.list_sceneItem[0].item[1].ChildID = 2001; }, "ChildID 2001 isn't what weapon"},
        {[](Tables& t) { t.data.list_sceneItem[2].pos[0].x = 290; }, "is off the island"},
        {[](Tables& t) { t.data.list_boss[0].drop[0].id = 4999; }, "boss 1001: drop 4999 doesn't exist"},
        {[](Tables& t) { t.data.list_boss[1].weapon = {1555}; }, "boss 1002: weapon 1555 doesn't exist"},
        {[](Tables& t) { t.data.list_sceneBoss[0].boss[0].x = 1099; }, "boss 1099 doesn't exist"},
        {[](Tables& t) { t.data.list_boss[4].attackMode = 0; }, "no creature has attackMode 2"},
        {[](Tables& t) { t.data.list_task[5].reward[0].info = 77; }, "task 5: reward character 77 doesn't exist"},
        {[](Tables& t) { t.data.list_lifeBuy[0].item.ItemID = 1777; }, "item 1777 doesn't exist"},
        {[](Tables& t) { t.data.list_armor[0].item.id = 3500; }, "armor 3500: id outside the armor range"},
        {[](Tables& t) { t.data.list_levelRank.pop_back(); }, "rank rewards: rank 30 in 0 rows"},
        {[](Tables& t) { t.data.list_weapon[1].item.name.lang = "no_such_key"; }, "text name|no_such_key has no cn"},
        {[](Tables& t) { t.lang.dic_lang[LangGroup::task][0].en.clear(); }, "has no en text"},
        {[](Tables& t) { t.box[3].charHome = (t.box[3].charHome + 1) % kFamilies; }, "but the character's is"},
        {[](Tables& t) {
             // Family 2 is right for character 10, as 10 / 5 is 2, so the entry's family gives no
             // line of its own.
             t.box.push_back({kStarters[1], 40, 2});
         },
         "box entry 10: a starter"},
        {[](Tables& t) {
             // 50 is the first id after the last character.
             t.box.push_back({kCharacters, 40, 0});
         },
         "box entry 50: no such character"},
    };
    for (const auto& [breakIt, expected] : cases) {
        // A new copy for each case, so that the breaks don't add up.
        Tables broken = real;
        breakIt(broken);
        const std::vector<std::string> found = Audit(broken).Run();
        // Other lines may appear as well, since one break can upset several checks; the expected
        // part must be in at least one.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(),
                                [&](const std::string& line) { return line.find(expected) != std::string::npos; }))
            << expected << " not among " << ::testing::PrintToString(found);
    }
}

}  // namespace
