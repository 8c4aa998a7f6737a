#pragma once

// The battle server's own copy of the game's tables, read once from the same files as the game's, with the draws
// that a battle needs. It keeps its own store and random source, because the game's live in the runtime of the
// client that may share this process. Loading costs a few milliseconds; lookups copy records, so callers keep
// what they need. Used on the server's thread only.

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/RandomSource.h"

#include <string>
#include <vector>

class ServerTables {
public:
    /// An item that a draw hands out: its id and count.
    struct Item {
        int itemId = 0;
        int count = 0;
        bool operator==(const Item&) const = default;
    };

    /// Reads every table from `folder` (the game's own tables when empty). A table that can't be read is logged
    /// and stays empty; its lookups then give the tables' fallbacks.
    explicit ServerTables(const std::string& folder = {});

    const TAVO_Data::Data_Asset& Data() const { return data_; }

    /// The items lying on the island at a battle's start, drawn by `seed`.
    std::vector<TAVO_Data::Data_Asset::SceneItemOut> Scatter(int seed) const;
    /// What a killed boss leaves, by its table's weighted, stocked drops.
    std::vector<Item> BossDrops(int bossId, RandomSource& random) const;
    /// The offers for a fighter's next life: two different ones below id 100, then one of 100 or more.
    std::vector<TAVO_Data::LifeBuyInfo> LifeOffers(RandomSource& random) const;
    /// A team character for a bot.
    int BotCharacter(RandomSource& random) const;
    /// The character id when it names a team character of the tables, else the first character's.
    int TeamCharacter(int charId) const;
    /// A character's family level for a player who owns `owned`: one less than the family members owned, 0 to 4.
    int FamilyLevel(int charId, const std::vector<int>& owned) const;

    struct BossOrder {
        int bossId = 0;
        float x = 0, z = 0;
    };
    /// The bosses of a battle: every placement zone draws its count, picks each boss by weight and scatters it
    /// within the zone's radius.
    std::vector<BossOrder> Bosses(RandomSource& random) const;

    /// The smallest reload factor that any family at any level gives.
    float QuickestReload() const { return quickestReload_; }

private:
    TAVO_Data::Data_Asset data_;
    float quickestReload_ = 1;
};
