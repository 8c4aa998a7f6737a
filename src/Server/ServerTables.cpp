/*
 * Loads the game's JSON tables into one store and answers a battle's draws from it. The
 * constructor fills the store and works out the quickest reload factor; after that the methods are
 * const and read the store without changing it. The drawing methods take the caller's random
 * source, so the same source state and tables give the same result. Weighted choices for boss
 * drops and boss placement share one picker, while life offers and bot characters are drawn
 * evenly.
 */
#include "Server/ServerTables.h"

#include "Data/Tables/FamilySkill.h"
#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Names.h"

#include <algorithm>

#include <fstream>
#include <sstream>

namespace {

using namespace TAVO_Data;

constexpr const char* kTablesFolder = "/derived/labels/JSON/";
// Offer ids up to 99 count as low, 100 and above as high.
constexpr int kFirstHighOffer = 100;
constexpr int kFirstBossId = 1000;
constexpr int kLowOffers = 2;

// A failed open leaves the file stream in its fail state, so the one test after the copy also
// catches a missing file. The constructor catches the exception for each table.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) throw std::runtime_error(path + " can't be read");
    return std::move(text).str();
}

// Taking the entry out of the list is what keeps a later draw from giving it again. The index must
// lie inside the list.
template <class T>
T TakeAt(std::vector<T>& list, int index) {
    T value = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return value;
}

/// The first entry whose share of the running total holds `roll`; the first entry when none does.
template <class T, class Weight>
size_t PickByWeight(const std::vector<T>& entries, Weight weight, RandomSource& random) {
    int total = 0;
    for (const T& entry : entries) total += weight(entry);
    // With weights 5, 3 and 2 the total is 10. A roll of 6 is past the first entry's 0 to 4 and
    // lands in the second's 5 to 7, so index 1 is returned.
    const int roll = random.Range(0, total);
    int sum = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
        if (roll >= sum && roll < sum + weight(entries[k])) return k;
        sum += weight(entries[k]);
    }
    return 0;
}

}  // namespace

ServerTables::ServerTables(const std::string& folder) {
    std::string path = folder.empty() ? ContentFiles::ShareFolder() + kTablesFolder : folder;
    if (!path.ends_with('/')) path += '/';
    // The enum's names double as the file names, so a renamed value looks for another file. The
    // values must run from 0 up to Count without gaps.
    for (int value = 0; value < static_cast<int>(JsonType::Count); ++value) {
        const auto type = static_cast<JsonType>(value);
        if (type == JsonType::lang) continue;  // the server shows no texts
        try {
            data_.Init(type, ReadFile(path + std::string(EnumName(type)) + ".json"));
        } catch (const std::exception& error) {
            Log::Error("The battle server's table {} can't be loaded: {}", EnumName(type), error.what());
        }
    }
    data_.isInit = true;
    for (const CharHomeInfo& home : data_.GetCharHomeAll()) {
        for (const HomePowerInfo& level : home.power) {
            const float factor = FamilySkill::Of(home.id, level.power, level.arg0).home8_reload;
            // The upper bound is the smallest factor so far, so this keeps a running minimum that
            // starts at 1 and stops at 0: after 0.9, a factor of 0.95 leaves 0.9.
            quickestReload_ = std::clamp(factor, 0.0f, quickestReload_);
        }
    }
}

std::vector<Data_Asset::SceneItemOut> ServerTables::Scatter(int seed) const {
    return data_.GetSceneItemResult(seed);
}

std::vector<ServerTables::Item> ServerTables::BossDrops(int bossId, RandomSource& random) const {
    std::vector<Item> drops;
    const auto& bosses = data_.list_boss;
    const auto boss = std::find_if(bosses.begin(), bosses.end(), [&](const BossInfo& row) { return row.id == bossId; });
    if (boss == bosses.end()) return drops;
    const int draws = random.Range(boss->dropNum.x, boss->dropNum.y);
    // The draws use up stock, so they work on a copy; the table keeps its full stock for the next
    // boss.
    std::vector<BossDropInfo> pool = boss->drop;
    for (int draw = 0; draw < draws && !pool.empty(); ++draw) {
        const size_t chosen = PickByWeight(
            pool, [](const BossDropInfo& entry) { return entry.getProb; }, random);
        BossDropInfo& entry = pool[chosen];
        // An entry without stock is removed when picked, and the pick still uses up one of the
        // draws.
        if (entry.getNum <= 0) {
            pool.erase(pool.begin() + static_cast<long>(chosen));
            continue;
        }
        // For a weapon, the entry's number counts its ammunition: a number of 30 gives one weapon
        // and 30 of the bullet item that fits it.
        if (Data_Asset::GetItemTypeByID(entry.id) == ItemType::weapon) {
            drops.push_back({entry.id, 1});
            drops.push_back({data_.GetWeaponCanUseBullet(entry.id).item.id, entry.num});
        } else {
            drops.push_back({entry.id, entry.num});
        }
        if (--entry.getNum <= 0) pool.erase(pool.begin() + static_cast<long>(chosen));
    }
    return drops;
}

std::vector<LifeBuyInfo> ServerTables::LifeOffers(RandomSource& random) const {
    std::vector<LifeBuyInfo> low, high, offers;
    for (const LifeBuyInfo& offer : data_.list_lifeBuy) (offer.id < kFirstHighOffer ? low : high).push_back(offer);
    // With fewer than two low offers the list runs dry and the result is simply shorter.
    for (int k = 0; k < kLowOffers && !low.empty(); ++k)
        offers.push_back(TakeAt(low, random.Range(0, static_cast<int>(low.size()))));
    if (!high.empty()) offers.push_back(high[static_cast<size_t>(random.Range(0, static_cast<int>(high.size())))]);
    return offers;
}

int ServerTables::BotCharacter(RandomSource& random) const {
    std::vector<int> team;
    for (const CharInfo& row : data_.list_char) {
        if (row.id >= 0 && row.id < kFirstBossId) team.push_back(row.id);
    }
    // With no team character in the tables the bot gets id 0.
    return team.empty() ? 0 : team[static_cast<size_t>(random.Range(0, static_cast<int>(team.size())))];
}

int ServerTables::TeamCharacter(int charId) const {
    const auto& rows = data_.list_char;
    if (charId >= 0 && charId < kFirstBossId &&
        std::any_of(rows.begin(), rows.end(), [&](const CharInfo& row) { return row.id == charId; }))
        return charId;
    return rows.empty() ? 0 : rows.front().id;
}

int ServerTables::FamilyLevel(int charId, const std::vector<int>& owned) const {
    constexpr int kHighestLevel = 4;
    const int family = data_.GetCharById(charId).homeId;
    const auto members = std::count_if(owned.begin(), owned.end(), [&](int id) {
        return std::any_of(data_.list_char.begin(), data_.list_char.end(),
                           [&](const CharInfo& row) { return row.id == id && row.homeId == family; });
    });
    // The first member owned gives no level: three owned members give level 2, six give 4, and
    // none gives 0 instead of -1.
    return std::clamp(static_cast<int>(members) - 1, 0, kHighestLevel);
}

std::vector<ServerTables::BossOrder> ServerTables::Bosses(RandomSource& random) const {
    std::vector<BossOrder> orders;
    for (const SceneBossInfo& zone : data_.list_sceneBoss) {
        // The added 1 lets the zone's upper number be drawn too.
        const int count = random.Range(zone.num.x, zone.num.y + 1);
        if (count <= 0 || zone.boss.empty()) continue;
        for (int k = 0; k < count; ++k) {
            const size_t chosen = PickByWeight(
                zone.boss, [](const Vector2Int& entry) { return entry.y; }, random);
            // The two offsets are drawn apart from each other, so bosses spread over a square
            // around the zone's centre with sides of twice the radius.
            const float a = random.Range(-zone.radius, zone.radius);
            const float b = random.Range(-zone.radius, zone.radius);
            orders.push_back({zone.boss[chosen].x, zone.pos.x + a, zone.pos.z + b});
        }
    }
    return orders;
}
