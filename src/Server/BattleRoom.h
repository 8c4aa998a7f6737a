#pragma once

// One room of the battle server, from its waiting room to the end of its battle. Its clock starts at 0 when it
// opens; every time it sends is that clock in milliseconds. It decides the battle: who joins and hosts, which items
// lie where, what a shot or a blast does, who dies and comes back, and where the fog is. It trusts a client's own
// position and moves (and the host's for bots and bosses) and the coins that the client pays the store with, which it
// never sees; everything else a client claims is checked against what the room knows. Damage, kill heals and
// regeneration follow the local battle's rules and family skills, with the skill of a character only when the
// player's signed-in account owns it.
//
// What it fills where the layouts leave a value to the server: PlayerDeathRes carries the killing weapon's item id at
// offset 4 and, as the next-character value, the index (1 or 2) of the life that follows, -1 for none;
// GiveMeADrinkRes carries the drinker's id at offset 0; the explosions' float at offset 16 is 0. The rejoin snapshot's
// shrink state is the index of the latest shrink announced (-1 before the first), its start time when that shrink
// started (-1 while it waits), its two weapons those of pack slots 1 and 2, and its carried items the bullets, the
// armour (its amount) and the healing stock (as item 5000). SyncHpRes also comes unasked, whenever a family skill
// raises a player's hit points; the others see them in the position records.
//
// Costs: a room of 30 sends each connected human about ten position records a second; a shot costs a pass over
// its named targets. Everything runs on the server's one thread.

#include "Net/Wire/BattleMessages.h"
#include "Net/Wire/DatagramMessages.h"
#include "Server/FogSchedule.h"
#include "Server/RoomFighter.h"
#include "Server/ServerOptions.h"

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <span>

class ServerTables;
class RandomSource;

namespace TAVO_Data {
struct WeaponInfo;
}

class BattleRoom {
public:
    using Clock = std::chrono::steady_clock;
    using Frame = PimMessagePack::MessagePack;

    /// What a room needs of the server around it.
    struct Context {
        const ServerOptions& options;
        const ServerTables& tables;
        RandomSource& random;
        /// `direct` marks the answer to the link's own request, which leaves at once; events to many wait a moment.
        std::function<void(int linkId, const Frame&, bool direct)> sendLink;
        std::function<void(const asio::ip::udp::endpoint&, const std::vector<uint8_t>&)> sendDatagram;
        std::function<void(int linkId)> dropLink;
        FogSchedule fog;
    };

    enum class Phase { waiting, battle, ended };

    BattleRoom(int32_t id, Context& context, Clock::time_point opened);

    int32_t Id() const { return id_; }
    /// The room's clock in milliseconds.
    double NowMs() const;
    const std::map<int32_t, RoomFighter>& Fighters() const { return fighters_; }
    int32_t Host() const { return host_; }

    // Matching and the waiting room
    bool TakesPlayers() const;
    /// Seats the player of `linkId` under that id and answers its match request.
    void Join(int linkId, const asio::ip::address& address, const BattleMsg::StartToMatchReq& request,
              const RoomFighter::Team& team, int64_t account);

    // Rejoin
    /// Whether the seat `netId`, which waits in a running battle, is the asker's: by the sign-in token that took
    /// it, or by the account (a game that restarted signs in again with a new token).
    bool MayRejoin(int32_t netId, const std::string& token, int64_t account) const;
    /// The seat's new link; the old one, if still open, is dropped. Answers with ReConnectRes.
    void Rejoin(int32_t netId, int linkId, const asio::ip::address& address);

    /// The seat's link is gone.
    void Leave(int32_t netId);

    /// One battle-link message of the seat `netId`. Throws DecodeError for a payload that does not read.
    void OnMessage(int32_t netId, TCPMsgType type, std::span<const uint8_t> payload);
    /// One datagram of the seat `netId` from `from`; false when it does not count (another address).
    bool OnDatagram(int32_t netId, const asio::ip::udp::endpoint& from, UDPMsgType type,
                    std::span<const uint8_t> payload);

    /// The room's timed work: the waiting room's end, deaths due, healing, the fog, positions, seats that
    /// stayed away.
    void Tick();
    /// Nobody is left to play in it.
    bool Finished() const;

private:
    static constexpr double kNever = -1;

    struct PendingDeath {
        double dueMs = 0;
        BattleMsg::PlayerDeathRes message;
    };

    struct FogState {
        int latest = -1;    // the latest shrink started
        int prepared = -1;  // the latest shrink announced
        bool shrinking = false;
        double nextEventMs = kNever;
        double shrinkStartMs = 0, shrinkLengthMs = 0;
        float lastX = 0, lastZ = 0, lastRadius = 0;
        float nextX = 0, nextZ = 0, nextRadius = 0;
        double nextDamageMs = kNever;
    };

    // Sending
    void SendTo(const RoomFighter& to, const Frame& frame, bool direct = true) const;
    void SendAll(const Frame& frame) const;
    void SendOthers(int32_t except, const Frame& frame) const;
    template <class M>
    void SendAll(const M& message) const {
        SendAll(EncodeFrame(message));
    }
    /// The datagram channel when the room speaks it and the seat's address is known, else the battle link.
    void SendFast(const RoomFighter& to, const Frame& frame, const std::vector<uint8_t>& datagram) const;

    // Who may speak for whom
    RoomFighter* Find(int32_t netId);
    /// The fighter `id` when the seat `sender` may act for it: its own, or a bot or boss for the host.
    RoomFighter* ActingFor(int32_t sender, int32_t id);
    bool InBattle() const { return phase_ == Phase::battle; }

    // The messages by kind: those that count at any time, and in the battle only the fight (shots, rockets, grenades,
    // weapon switches and rolls) and the rest, which throws for a type that no client sends. The first two say
    // whether the type was theirs.
    bool OnAnyTimeMessage(RoomFighter& sender, TCPMsgType type, std::span<const uint8_t> payload);
    bool OnCombatMessage(int32_t netId, TCPMsgType type, std::span<const uint8_t> payload);
    void OnBattleMessage(RoomFighter& sender, TCPMsgType type, std::span<const uint8_t> payload);

    // Waiting room
    void SendRoster(const RoomFighter& to);
    void CloseWaitingRoom();
    void AddBots();
    void AddBosses();
    BattleMsg::RosterPlayer RosterRecord(const RoomFighter& fighter) const;
    BattleMsg::RoomClosedRes FinalRoster() const;

    // Host
    void ChooseHostAfter(int32_t leaver, bool left);
    void OnAIMove(int32_t sender, const BattleMsg::AIMoveReq& request);

    // Items
    void ScatterItems();
    /// A lying item; `dropped` when it came in a drop list, which every client scatters around the point.
    int32_t AddItem(int16_t itemId, int16_t count, float x, float z, bool dropped = false);
    void OnDataRequest(const RoomFighter& sender);
    void OnPickItem(int32_t sender, const BattleMsg::PickItemReq& request);
    std::optional<BattleMsg::ItemRecord> PutDown(RoomFighter& fighter, int16_t itemId, int16_t count);
    bool Pick(RoomFighter& fighter, const BattleMsg::ItemRecord& item, uint8_t slot, BattleMsg::PickItemRes& answer);
    // By the item's kind; each fills the answer's count and what the fighter put down in exchange, and is false for
    // an item the fighter can't take now.
    bool PickWeapon(RoomFighter& fighter, const BattleMsg::ItemRecord& item, uint8_t slot,
                    BattleMsg::PickItemRes& answer);
    bool PickBullets(RoomFighter& fighter, const BattleMsg::ItemRecord& item, BattleMsg::PickItemRes& answer);
    bool PickThrowable(RoomFighter& fighter, const BattleMsg::ItemRecord& item, BattleMsg::PickItemRes& answer);
    bool PickArmour(RoomFighter& fighter, const BattleMsg::ItemRecord& item, BattleMsg::PickItemRes& answer);
    bool PickHealing(RoomFighter& fighter, const BattleMsg::ItemRecord& item, BattleMsg::PickItemRes& answer);
    std::vector<BattleMsg::DropRecord> DeathDrops(RoomFighter& victim);
    void OnGiveMeADrink(RoomFighter& sender);
    void OnGetGoods(RoomFighter& sender);
    void OnBuyGoods(int32_t sender, const BattleMsg::BuyBattlefieldGoodsReq& request);

    // Combat
    void OnFire(int32_t sender, const BattleMsg::FireReq& request);
    /// The fighters among `named` that a shot along the shooter's aim reaches, in the order named; of a line shot only
    /// the nearest.
    std::vector<RoomFighter*> ShotReach(const RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon,
                                        std::span<const int32_t> named);
    /// Rolls the shot's damage and hurts each target, each death timed by the bullet's flight.
    BattleMsg::FireRes ShotResult(RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon,
                                  const std::vector<RoomFighter*>& targets);
    void OnRocketLaunch(int32_t sender, const BattleMsg::RocketLaunchReq& request);
    void OnRocketExplosion(int32_t sender, const BattleMsg::RocketExplosionReq& request);
    void OnThrowGrenade(int32_t sender, const BattleMsg::ThrowGrenadeReq& request);
    void OnGrenadeExplosion(int32_t sender, const BattleMsg::GrenadeExplosionReq& request);
    std::vector<BattleMsg::HitRecord> Blast(RoomFighter& owner, float x, float z, float reach, int damage,
                                            std::span<const int32_t> named, int16_t itemId);
    /// Applies `damage` from `by` (none: the fog) to `target` by the armour rule with the family skill of `by`;
    /// kills it at 0 after `delaySeconds`.
    BattleMsg::HitRecord Hurt(RoomFighter& target, RoomFighter* by, int damage, int16_t weaponId, double delaySeconds);
    float DamageFactor(const RoomFighter& shooter) const;
    /// Whether the weapon in the active slot may fire now: its rate, its magazine and a round of its ammunition.
    /// A rocket may keep its round by the family skill. Spends what the shot uses when it may.
    bool TakeShot(RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon);
    bool RateAllows(RoomFighter& shooter, float fireDelay);
    bool Loaded(RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon) const;
    double ReloadMs(const RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon) const;

    // Lives
    /// The character, family level and family skill of the fighter's current life.
    void TakeCharacter(RoomFighter& fighter) const;
    void StepRegeneration(double seconds);
    /// A human's own hit points, which it learns only from the server.
    void TellHp(const RoomFighter& fighter) const;
    void Kill(RoomFighter& victim, RoomFighter* killer, int16_t weaponId, double delaySeconds);
    bool GrantsNextLife(const RoomFighter& victim) const;
    void OnJump(int32_t sender, int32_t player, bool quick);
    void OnRespawn(int32_t sender, int32_t player);
    void Respawn(RoomFighter& fighter, bool forced);
    /// What the fighter bought in the store between lives, into its new pack.
    void GiveBought(RoomFighter& fighter, const BuyedGoods& goods) const;
    void OnHeal(int32_t sender, const BattleMsg::HealReq& request);
    void StopHealing(RoomFighter& fighter);
    void StepHealing(double seconds);
    void OnSwitchWeapon(int32_t sender, const BattleMsg::SwitchWeaponReq& request);
    void OnDash(int32_t sender, int32_t player);
    void OnSuicide(RoomFighter& sender);
    void DueDeaths();
    void ForceRespawns();
    void ExpireAwaySeats();
    static void ResetPack(RoomFighter& fighter);

    // Fog
    void StartFog();
    void StepFog();
    void PrepareShrink(int index);
    void StartShrink();
    void FogDamage();
    void CircleNow(float& x, float& z, float& radius) const;
    bool FogIsSmall() const;

    // Positions
    void OnMove(RoomFighter& fighter, const BattleMsg::PlayerMoveReq& move, bool byDatagram);
    void SendPositions();
    void SendFar(const RoomFighter& to, bool byDatagram);
    std::vector<BattleMsg::PosRecord> Records(const RoomFighter& to, bool near) const;

    // Rejoin
    void SendSnapshot(RoomFighter& fighter);

    int32_t id_;
    Context& context_;
    Clock::time_point opened_;
    Phase phase_ = Phase::waiting;
    std::map<int32_t, RoomFighter> fighters_;  // humans by their seat id, bots and bosses by theirs
    std::vector<int32_t> joinOrder_;           // humans, in the order they joined
    int32_t host_ = 0;                         // 0: nobody hosts
    double battleStartMs_ = kNever;
    bool endPhase_ = false;
    std::map<int32_t, BattleMsg::ItemRecord> items_;  // lying, by scene item id
    std::set<int32_t> dropped_;                       // those of drop lists, which clients scatter around the point
    int32_t nextItemId_ = 0;
    std::vector<PendingDeath> deaths_;
    FogState fog_;
    double lastTickMs_ = 0;
    double nextPositionsMs_ = 0;
};
