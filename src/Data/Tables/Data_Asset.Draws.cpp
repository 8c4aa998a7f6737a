// The scatter of scene items, boss drops, life offers and the result's rewards.

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Random.h"

namespace TAVO_Data {
namespace {

constexpr int kRandomSeed = -1;
// Drawn seeds run from 0 to 99, so a random request has at most 100 layouts for the same tables.
constexpr int kSeedRange = 100;
/// An extra item lies this far along x from the item that it comes with.
constexpr Vector3 kChildOffset{2.5f, 0, 0};
/// Offers below this id form the first pool, the others the second.
constexpr int kFirstHighOffer = 100;

// Draws without replacement: the entry is copied out before the erase, and the list is one shorter
// for the next draw. The index must lie inside the list, so callers test for an empty one first.
template <class T>
T TakeAt(std::vector<T>& list, int index) {
    T value = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return value;
}

}  // namespace

// Pairs each group's items with its places at random until either runs out: 5 items and 3 places
// give 3 pairs. Ids run on across the groups.
std::vector<Data_Asset::SceneItemOut> Data_Asset::GetSceneItemResult(int seed) const {
    if (seed == kRandomSeed) seed = Random::Range(0, kSeedRange);
    // A generator of its own keeps the layout independent of other draws from Random. The order of
    // draws, item before place, is part of what a seed means.
    RandomSource generator(static_cast<uint64_t>(seed));
    std::vector<SceneItemOut> result;
    int id = 0;
    for (const SceneItemInfo& group : list_sceneItem) {
        // Copies, because the draws use them up and the tables must stay whole for the next call.
        std::vector<SceneItemOne> items = group.item;
        std::vector<Vector2> places = group.pos;
        while (!items.empty() && !places.empty()) {
            const int i = generator.Range(0, static_cast<int>(items.size()));
            const int j = generator.Range(0, static_cast<int>(places.size()));
            const SceneItemOne item = TakeAt(items, i);
            const Vector3 pos = OnGround(TakeAt(places, j));
            result.push_back({id, group.type, item.ItemID, item.ItemNum, pos});
            // Only a negative ChildID means no extra item. With one, the pair takes two ids, such
            // as 7 and 8, and the next item gets 9.
            if (item.ChildID >= 0) {
                result.push_back({id + 1, ItemType::bullet, item.ChildID, item.ChildCount, pos + kChildOffset});
                id += 2;
            } else {
                id += 1;
            }
        }
    }
    return result;
}

std::vector<Vector2Int> Data_Asset::GetBossDropById(int id) const {
    const BossInfo* boss = nullptr;
    for (const BossInfo& row : list_boss) {
        if (row.id == id) {
            boss = &row;
            break;
        }
    }
    std::vector<Vector2Int> drops;
    if (!boss) return drops;
    const int draws = Random::Range(boss->dropNum.x, boss->dropNum.y);
    // The stock is counted down in this copy, so each kill starts with the table's full numbers.
    std::vector<BossDropInfo> pool = boss->drop;
    for (int draw = 0; draw < draws && !pool.empty(); ++draw) {
        int total = 0;
        for (const BossDropInfo& entry : pool) total += entry.getProb;
        // Weights 30, 10 and 60 give a total of 100; a roll of 35 passes the first span, 0 to 29,
        // and stops in the second, 30 to 39.
        const int roll = Random::Range(0, total);
        size_t chosen = 0;
        for (int sum = 0; chosen < pool.size(); ++chosen) {
            if (roll >= sum && roll < sum + pool[chosen].getProb) break;
            sum += pool[chosen].getProb;
        }
        // No span holds the roll when the remaining weights are all 0; the first entry is then
        // taken.
        if (chosen == pool.size()) chosen = 0;
        BossDropInfo& entry = pool[chosen];
        // An entry without stock leaves the pool, but the draw is spent all the same.
        if (entry.getNum <= 0) {
            pool.erase(pool.begin() + static_cast<long>(chosen));
            continue;
        }
        if (GetItemTypeByID(entry.id) == ItemType::weapon) {
            drops.emplace_back(entry.id, 1);
            drops.emplace_back(GetWeaponCanUseBullet(entry.id).item.id, entry.num);
        } else {
            drops.emplace_back(entry.id, entry.num);
        }
        if (--entry.getNum <= 0) pool.erase(pool.begin() + static_cast<long>(chosen));
    }
    return drops;
}

std::vector<int> Data_Asset::LifeBuy_Result() const {
    std::vector<int> low, high;
    for (const LifeBuyInfo& offer : list_lifeBuy) (offer.id < kFirstHighOffer ? low : high).push_back(offer.id);
    // The tables hold at least two low offers and one high one; fewer give fewer offers.
    std::vector<int> offers;
    // TakeAt shrinks the pool, so the second pick can't be the same row.
    for (int i = 0; i < 2 && !low.empty(); ++i)
        offers.push_back(TakeAt(low, Random::Range(0, static_cast<int>(low.size()))));
    if (!high.empty()) offers.push_back(high[static_cast<size_t>(Random::Range(0, static_cast<int>(high.size())))]);
    return offers;
}

std::vector<LifeBuyInfo> Data_Asset::LifeBuy_ResultInfo() const {
    std::vector<LifeBuyInfo> offers;
    for (const int id : LifeBuy_Result()) offers.push_back(LifeBuy_GetById(id));
    return offers;
}

// The first row whose span holds the level wins. A level outside the spans gets the last row's
// coin, so row order matters.
int Data_Asset::LevelReward_Rank(int level) const {
    if (list_levelRank.empty()) return 0;
    for (const LevelRankRewardInfo& row : list_levelRank) {
        if (row.min <= level && level <= row.max) return row.coin;
    }
    return list_levelRank.back().coin;
}

int Data_Asset::LevelReward_Kill(int num) const {
    const Vector2Int min = levelKill.min;
    const Vector2Int max = levelKill.max;
    if (num >= max.x) return max.y;
    if (num < min.x) return 0;
    // The tests above leave min.x <= num < max.x, so the divisor is above 0. Multiplying first
    // keeps the fraction until the cut: from (1, 10) to (4, 20), 2 kills give 10 + 10 * 1 / 3 =
    // 13.
    return min.y + ((max.y - min.y) * (num - min.x)) / (max.x - min.x);
}

}  // namespace TAVO_Data
