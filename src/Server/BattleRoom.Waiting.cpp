// The waiting room: players join, see each other, and the room closes into a battle when its time is up or it is
// full, filled with bots to its size and with the bosses of the island.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RandomSource.h"
#include "Server/ServerTables.h"

#include <cmath>

namespace {

// Gathers the humans in fighters_ and joinOrder_, then turns the room into a battle once and for
// good. CloseWaitingRoom adds bots for the free seats and the island's bosses, sends everyone the
// final roster and the start time, and then lays out the items and starts the fog. fighters_ holds
// every kind of fighter, while joinOrder_ lists humans only. ResetPack gives humans and bots their
// first pack and serves again at each respawn.
constexpr int32_t kFirstBotId = -1000;
// Bots and bosses both count down from their first id, so the bots must stay below a thousand to
// keep clear of the bosses. Humans use their link's id.
constexpr int32_t kFirstBossId = -2000;
constexpr float kWaitingRadius = 100;  // where the waiting room's players first stand
constexpr float kDropRadius = 100;     // where the bots are said to be before they board the plane
constexpr int kRoutes = 5;             // the plane's roads; the start time's millisecond digits pick one
constexpr double kMsPerSecond = 1000;
constexpr int kFamilyLevels = 5;  // a bot plays its character at a family level of 0 to 4

/// A point of the disc of `radius` around the origin.
void RandomPoint(RandomSource& random, float radius, float& x, float& z) {
    const Vector2 u = random.InsideUnitCircle();
    x = u.x * radius;
    z = u.y * radius;
}

}  // namespace

// The wait is compared with NowMs directly, so the room's clock has to run from its opening. Once
// the time is up, newcomers are turned away even if the room has not closed yet.
bool BattleRoom::TakesPlayers() const {
    return phase_ == Phase::waiting && static_cast<int>(joinOrder_.size()) < context_.options.roomSize &&
           NowMs() < context_.options.waitSeconds * kMsPerSecond;
}

void BattleRoom::Join(int linkId, const asio::ip::address& address, const BattleMsg::StartToMatchReq& request,
                      const RoomFighter::Team& team, int64_t account) {
    RoomFighter human;
    // The net id is the first link's id and stays with the seat; after a rejoin linkId differs
    // from it.
    human.netId = linkId;
    human.kind = RoomFighter::Kind::human;
    human.name = request.playerName;
    human.team = team;
    human.skillShared = account >= 0;
    // Needs the team set above, and uses the first life.
    TakeCharacter(human);
    human.linkId = linkId;
    human.token = request.token;
    human.account = account;
    human.address = address;
    RandomPoint(context_.random, kWaitingRadius, human.x, human.z);
    ResetPack(human);
    // The map holds a copy, so everything from here on works with the stored fighter instead of
    // the local one.
    fighters_[linkId] = human;
    joinOrder_.push_back(linkId);
    // A host_ of 0 means that there is none, so the first to join becomes host.
    if (host_ == 0) host_ = linkId;
    Log::Info("Room {}: player {} \"{}\" joins, {} in the room", id_, linkId, human.name, joinOrder_.size());
    SendTo(fighters_[linkId], EncodeFrame(BattleMsg::StartToMatchRes{id_, NowMs(), host_ == linkId}));
    SendOthers(linkId, EncodeFrame(BattleMsg::NewPlayerEnterRes{{RosterRecord(fighters_[linkId])}}));
    // Closing comes last, so the player who fills the room has the answer to the join before the
    // final roster arrives.
    if (static_cast<int>(joinOrder_.size()) >= context_.options.roomSize) CloseWaitingRoom();
}

BattleMsg::RosterPlayer BattleRoom::RosterRecord(const RoomFighter& fighter) const {
    return {fighter.netId, fighter.x, fighter.z, fighter.charId, fighter.name};
}

void BattleRoom::SendRoster(const RoomFighter& to) {
    BattleMsg::GetOtherPlayerRes roster;
    for (const int32_t id : joinOrder_) {
        const RoomFighter& human = fighters_.at(id);
        // Leaves out the asker and the humans whose last life is over. Bots and bosses are not in
        // joinOrder_ and so never appear here.
        if (id != to.netId && human.life != RoomFighter::Life::over) roster.players.push_back(RosterRecord(human));
    }
    SendTo(to, EncodeFrame(roster));
}

void BattleRoom::CloseWaitingRoom() {
    // A second call does nothing, so a full room and an elapsed wait cannot both start the battle.
    if (phase_ != Phase::waiting) return;
    AddBots();
    AddBosses();
    phase_ = Phase::battle;
    for (auto& [id, fighter] : fighters_) {
        // Bosses count as having jumped from the start; humans and bots still have to.
        fighter.jumped = fighter.kind == RoomFighter::Kind::boss;
        fighter.speed = 0;
    }
    SendAll(FinalRoster());
    // The start's millisecond digits choose the plane's road; half a step keeps them clear of rounding.
    const int route = context_.random.Range(0, kRoutes);
    // With the clock at 8123.7 and route 3 the start becomes 8123.0035: the third decimal names
    // the road.
    battleStartMs_ = std::floor(NowMs()) + (route + 0.5) / kMsPerSecond;
    SendAll(BattleMsg::GoingToGameSceneRes{battleStartMs_});
    ScatterItems();
    StartFog();
    Log::Info("Room {}: the battle starts with {} players, {} fighters in all", id_, joinOrder_.size(),
              fighters_.size());
}

void BattleRoom::AddBots() {
    const int humans = static_cast<int>(joinOrder_.size());
    // A room of 20 with 3 humans gets 17 bots, with ids -1000 to -1016. A full room gets none.
    for (int k = 0; k < context_.options.roomSize - humans; ++k) {
        RoomFighter bot;
        bot.netId = kFirstBotId - k;
        bot.kind = RoomFighter::Kind::bot;
        for (size_t life = 0; life < bot.team.chars.size(); ++life) {
            // Each life draws its own character, so a bot may get the same one twice.
            bot.team.chars[life] = context_.tables.BotCharacter(context_.random);
            bot.team.levels[life] = context_.random.Range(0, kFamilyLevels);
        }
        // TakeCharacter gives skills only for owned characters, so bots need every one marked.
        bot.team.owned.fill(true);
        TakeCharacter(bot);
        RandomPoint(context_.random, kDropRadius, bot.x, bot.z);
        ResetPack(bot);
        fighters_[bot.netId] = bot;
    }
}

// A boss has no team, so it skips TakeCharacter and ResetPack; its character id, hit points and
// weapons are set here from the order and the tables.
void BattleRoom::AddBosses() {
    int32_t netId = kFirstBossId;
    for (const ServerTables::BossOrder& order : context_.tables.Bosses(context_.random)) {
        const TAVO_Data::BossInfo info = context_.tables.Data().GetBossById(order.bossId);
        RoomFighter boss;
        boss.netId = netId--;
        boss.kind = RoomFighter::Kind::boss;
        boss.charId = order.bossId;
        boss.hp = boss.hpMax = info.hpMax;
        boss.x = order.x;
        boss.z = order.z;
        // Stops at the shorter of the two lists, so surplus weapons in the table are ignored.
        for (size_t slot = 0; slot < boss.weapons.size() && slot < info.weapon.size(); ++slot)
            boss.weapons[slot] = static_cast<int16_t>(info.weapon[slot]);
        boss.activeSlot = 0;
        fighters_[boss.netId] = boss;
    }
}

// Bosses travel in the bots' list, after the bots. The map is sorted by rising id, so walking it
// backwards meets -1000 before -1001.
BattleMsg::RoomClosedRes BattleRoom::FinalRoster() const {
    BattleMsg::RoomClosedRes roster;
    for (const int32_t id : joinOrder_) {
        const RoomFighter& human = fighters_.at(id);
        roster.humans.push_back({human.netId, human.charId, human.name});
    }
    // Bots from -1000 down, then bosses from -2000 down.
    for (auto it = fighters_.rbegin(); it != fighters_.rend(); ++it) {
        const RoomFighter& fighter = it->second;
        if (fighter.kind == RoomFighter::Kind::bot)
            roster.bots.push_back({fighter.netId, fighter.charId, fighter.x, fighter.z});
    }
    for (auto it = fighters_.rbegin(); it != fighters_.rend(); ++it) {
        const RoomFighter& fighter = it->second;
        if (fighter.kind == RoomFighter::Kind::boss)
            roster.bots.push_back({fighter.netId, fighter.charId, fighter.x, fighter.z});
    }
    return roster;
}

// Leaves the character, hit points, position and jumped alone; callers set those themselves.
void BattleRoom::ResetPack(RoomFighter& fighter) {
    constexpr int16_t kStartingWeapon = 1999;
    fighter.weapons = {kStartingWeapon, RoomFighter::kNone, RoomFighter::kNone};
    fighter.activeSlot = 0;
    fighter.bullets.clear();
    fighter.throwableId = RoomFighter::kNone;
    fighter.throwableCount = 0;
    fighter.armorId = RoomFighter::kNone;
    fighter.armor = 0;
    fighter.blood = 0;
    fighter.healing = false;
    fighter.healCarry = 0;
    fighter.rockets.clear();
    fighter.grenades.clear();
    fighter.guns = {};
}
