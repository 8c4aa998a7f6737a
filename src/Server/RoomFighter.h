#pragma once

// One fighter of a battle room as the server keeps it: a human's seat, a bot or a boss, with its life, its pack and
// its last reported motion. Plain data; the room's operations change it.

#include "Data/Tables/FamilySkill.h"
#include "Data/Tables/LevelRecords.h"
#include "Net/Wire/BattlefieldStore.h"

#include <asio/ip/udp.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct RoomFighter {
    enum class Kind { human, bot, boss };
    enum class Life { alive, dead, over };

    static constexpr int kWeaponSlots = 3;
    static constexpr int kThrowableSlot = kWeaponSlots;  // what SwitchWeaponReq names for the throwable
    static constexpr int16_t kNone = -1;
    static constexpr int kLives = 3;
    /// The most healing stock that a fighter carries, in hit points.
    static constexpr int kBloodMax = 500;

    int32_t netId = 0;
    Kind kind = Kind::human;
    std::string name;
    int32_t charId = 0;
    int32_t familyLevel = 0;
    /// The character and its family level for each life, and whether the player is known to own that character,
    /// without which its family skill does not apply.
    struct Team {
        std::array<int32_t, kLives> chars{};
        std::array<int32_t, kLives> levels{};
        std::array<bool, kLives> owned{};
    };
    Team team;
    TAVO_Data::FamilySkill skill;  // of the character being played; neutral for bosses
    TAVO_Data::FamilyRegen regen;
    /// The client plays the family skill that the server applies: a signed-in player's. Bots' first characters
    /// and players who did not sign in may play another, so their reloads get the benefit of the doubt.
    bool skillShared = false;

    // Life
    Life life = Life::alive;
    int lifeIndex = 0;      // which of the three lives is being played
    bool jumped = false;    // off the plane: only then can it be hurt
    bool nextLife = false;  // the death that it is in grants another life
    bool gone = false;      // left the battle for good: no further life
    int32_t hp = 1000;
    int32_t hpMax = 1000;
    int32_t armor = 0;
    int kills = 0;
    double diedAtMs = 0;
    std::vector<TAVO_Data::LifeBuyInfo> offers;  // for the next life, drawn at the death
    std::vector<bool> offerTaken;
    std::vector<BuyedGoods> bought;  // items for the next life, weapons with their slot
    int boughtWeapons = 0;

    // Pack
    std::array<int16_t, kWeaponSlots> weapons{kNone, kNone, kNone};
    int activeSlot = 0;
    std::map<int16_t, int16_t> bullets;  // count carried by bullet id, loaded rounds included
    int16_t throwableId = kNone;
    int16_t throwableCount = 0;
    int16_t armorId = kNone;
    int32_t blood = 0;  // healing stock in hit points
    bool healing = false;
    double healCarry = 0;  // healing gathered below one point

    // Combat
    double shotCredit = 0;     // shots that may leave now; it refills at the weapon's rate
    double lastShotMs = -1e9;  // long ago: a full burst is ready
    /// What the server knows of the magazine of the gun in one pack slot.
    struct Gun {
        int rounds = 0;            // left since its last reload
        double lastShotMs = -1e9;  // or when it came into the pack, which it enters unloaded
    };
    std::array<Gun, kWeaponSlots> guns{};
    struct Flight {
        int16_t itemId = 0;
        float startX = 0, startZ = 0, endX = 0, endZ = 0;
        double sentMs = 0;
    };
    std::map<int32_t, Flight> rockets;   // by bullet index, until they explode
    std::map<int32_t, Flight> grenades;  // by throwable index

    // Motion
    float x = 0, z = 0;
    float speed = 0;
    float aimX = 0, aimZ = 1;
    double moveAnsweredMs = -1e9;  // when PlayerMoveRes last went out

    // A human's link
    int linkId = -1;            // -1 while away
    std::string token;          // the sign-in token that took the seat
    int64_t account = -1;       // its account on the web API, -1 when it did not sign in
    asio::ip::address address;  // of the TCP link; datagrams count only from there
    std::optional<asio::ip::udp::endpoint> datagrams;
    double awayMs = 0;   // when its link dropped
    bool synced = true;  // false between a rejoin and its snapshot: events wait in the snapshot

    bool Alive() const { return life == Life::alive; }
    bool Hittable() const { return life == Life::alive && jumped && hp > 0; }
    bool Connected() const { return linkId >= 0; }
};
