// Lives: jumps, dashes, healing and weapon switches; deaths with their drops, told once the clients have played
// the hit; the three lives of a team with the store between them; respawns, forced when a fighter waits too long;
// the family skills that give hit points, for a kill and by regeneration.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RandomSource.h"
#include "Server/ServerTables.h"

#include <algorithm>

namespace {

// Moves each fighter between three states: alive, dead with a life to come, and over. Kill makes
// the change at once, draws the store's offers and leaves the drops, but queues the message in
// deaths_ until DueDeaths finds it due. Respawn leads back to alive, on request or through
// ForceRespawns, with the next character of the team, a fresh pack and the goods bought meanwhile.
// ExpireAwaySeats ends the lives of humans who stay away too long. Healing and regeneration are
// advanced by the seconds passed to their step methods.
constexpr double kMsPerSecond = 1000;
constexpr double kHealPerSecond = 100;
constexpr double kForceRespawnSeconds = 30;  // the store's countdown, the respawn choice and some slack

}  // namespace

// Reads lifeIndex, so that has to be set first. A character the player does not own gets an empty
// skill set. Hit points are left alone.
void BattleRoom::TakeCharacter(RoomFighter& fighter) const {
    const auto life = static_cast<size_t>(fighter.lifeIndex);
    fighter.charId = fighter.team.chars[life];
    fighter.familyLevel = fighter.team.levels[life];
    fighter.skill = fighter.team.owned[life] ? TAVO_Data::FamilySkill::OfCharacter(context_.tables.Data(),
                                                                                   fighter.charId, fighter.familyLevel)
                                             : TAVO_Data::FamilySkill{};
}

// Bots and bosses are passed over, so callers need not check the kind.
void BattleRoom::TellHp(const RoomFighter& fighter) const {
    if (fighter.kind == RoomFighter::Kind::human) SendTo(fighter, EncodeFrame(BattleMsg::SyncHpRes{fighter.hp}), false);
}

void BattleRoom::StepRegeneration(double seconds) {
    for (auto& [id, fighter] : fighters_) {
        if (!fighter.Alive()) continue;
        // Step runs even at full hit points, so the regeneration follows every living fighter;
        // only a real gain is added and told.
        const auto gains = fighter.regen.Step(fighter.skill, static_cast<float>(seconds), fighter.hp, fighter.hpMax,
                                              fighter.armor, fighter.Hittable());
        const int gain = gains.outOfCombat + gains.low;
        if (gain <= 0 || fighter.hp >= fighter.hpMax) continue;
        fighter.hp = std::min(fighter.hp + gain, fighter.hpMax);
        TellHp(fighter);
    }
}

// With three lives, a victim at lifeIndex 0 or 1 may come back and one at 2 may not. Bosses,
// expired seats, the end phase and a small fog rule it out as well.
bool BattleRoom::GrantsNextLife(const RoomFighter& victim) const {
    return victim.kind != RoomFighter::Kind::boss && !victim.gone && victim.lifeIndex + 1 < RoomFighter::kLives &&
           !endPhase_ && !FogIsSmall();
}

void BattleRoom::Kill(RoomFighter& victim, RoomFighter* killer, int16_t weaponId, double delaySeconds) {
    // A fighter already dead is ignored, so a second hit gives no further kill, drops or message.
    if (!victim.Alive()) return;
    victim.hp = 0;
    // This comes before the life state, the offers and the message, which all depend on it.
    victim.nextLife = GrantsNextLife(victim);
    victim.life = victim.nextLife ? RoomFighter::Life::dead : RoomFighter::Life::over;
    victim.diedAtMs = NowMs();
    victim.offers.clear();
    victim.bought.clear();
    victim.boughtWeapons = 0;
    if (victim.nextLife) victim.offers = context_.tables.LifeOffers(context_.random);
    // Kept the same length as offers, because OnBuyGoods uses one index for both.
    victim.offerTaken.assign(victim.offers.size(), false);
    if (killer && killer != &victim) {
        ++killer->kills;
        // The family's kill heal, while the killer still fights.
        if (killer->Hittable() && killer->skill.home7_killHp > 0) {
            killer->hp = std::min(killer->hp + killer->skill.home7_killHp, killer->hpMax);
            TellHp(*killer);
        }
    }
    // The next life's index goes out as 1 after the first death and as -1 when there is none. A
    // death without a killer, or by the victim's own hand, names -1 as the killer. DeathDrops
    // empties the pack here, so the drops already lie on the ground while the message waits.
    BattleMsg::PlayerDeathRes message{victim.netId,      weaponId, killer && killer != &victim ? killer->netId : -1,
                                      victim.x,          victim.z, victim.nextLife ? victim.lifeIndex + 1 : -1,
                                      DeathDrops(victim)};
    Log::Info("Room {}: {} dies by {}{}", id_, victim.netId, message.killer, victim.nextLife ? "" : ", for good");
    // The message is moved away here, so the log line above has to read it first.
    deaths_.push_back({NowMs() + delaySeconds * kMsPerSecond, std::move(message)});
    if (delaySeconds <= 0) DueDeaths();
}

// Stable partitioning keeps the due deaths in the order they were queued. They are copied out and
// erased before the first send, so deaths_ already holds only the waiting ones while messages go
// out. With deaths due at 1000 and 1500, a call at 1200 sends the first and keeps the second.
void BattleRoom::DueDeaths() {
    const double now = NowMs();
    const auto due = std::stable_partition(deaths_.begin(), deaths_.end(),
                                           [now](const PendingDeath& death) { return death.dueMs <= now; });
    const std::vector<PendingDeath> told(deaths_.begin(), due);
    deaths_.erase(deaths_.begin(), due);
    for (const PendingDeath& death : told) SendAll(death.message);
}

void BattleRoom::OnJump(int32_t sender, int32_t player, bool quick) {
    RoomFighter* fighter = ActingFor(sender, player);
    if (!fighter || !fighter->Alive() || fighter->kind == RoomFighter::Kind::boss) return;
    // The quick fall counts only after the jump and changes no state. The jump itself is taken
    // once; Respawn sets jumped as well, so a later life does not jump again.
    if (quick) {
        if (fighter->jumped) SendAll(BattleMsg::PlayerJumpQuicklyRes{fighter->netId, NowMs()});
        return;
    }
    if (fighter->jumped) return;
    fighter->jumped = true;
    SendAll(BattleMsg::PlayerJumpRes{fighter->netId, NowMs()});
}

void BattleRoom::OnDash(int32_t sender, int32_t player) {
    const RoomFighter* fighter = ActingFor(sender, player);
    // A dash is only passed on: it changes nothing here, and the sender gets no echo.
    if (fighter && fighter->Alive()) SendOthers(sender, EncodeFrame(BattleMsg::DashRes{fighter->netId}));
}

void BattleRoom::OnSwitchWeapon(int32_t sender, const BattleMsg::SwitchWeaponReq& request) {
    RoomFighter* fighter = ActingFor(sender, request.player);
    if (!fighter || !fighter->Alive()) return;
    const int slot = request.slot;
    // The slot must hold something: a weapon, or at least one throwable for the throwable slot.
    // Otherwise the request is dropped without an answer.
    const bool weapon = slot < RoomFighter::kWeaponSlots && fighter->weapons[static_cast<size_t>(slot)] >= 0;
    const bool throwable = slot == RoomFighter::kThrowableSlot && fighter->throwableCount > 0;
    if (!weapon && !throwable) return;
    fighter->activeSlot = slot;
    SendAll(BattleMsg::SwitchWeaponRes{fighter->netId, request.slot});
}

void BattleRoom::OnHeal(int32_t sender, const BattleMsg::HealReq& request) {
    RoomFighter* fighter = ActingFor(sender, request.player);
    if (!fighter) return;
    // A stop is answered even when no healing runs; a start needs both stock and missing hit
    // points.
    if (!request.start) return StopHealing(*fighter);
    if (!fighter->Hittable() || fighter->healing || fighter->blood <= 0 || fighter->hp >= fighter->hpMax) return;
    fighter->healing = true;
    fighter->healCarry = 0;
    SendAll(BattleMsg::HealStartRes{fighter->netId, NowMs()});
}

void BattleRoom::StopHealing(RoomFighter& fighter) {
    fighter.healing = false;
    fighter.healCarry = 0;
    // Carries the final stock and hit points, since StepHealing sends nothing while the healing
    // runs.
    SendAll(BattleMsg::HealFinRes{fighter.netId, static_cast<int16_t>(fighter.blood),
                                  static_cast<int16_t>(std::clamp(fighter.hp, 0, INT16_MAX))});
}

void BattleRoom::StepHealing(double seconds) {
    for (auto& [id, fighter] : fighters_) {
        if (!fighter.healing) continue;
        // Whole points are given and the fraction is carried on. At 100 points a second a step of
        // 0.025 s makes 2.5: the first gives 2 and keeps 0.5, the next reaches 3.0 and gives 3.
        fighter.healCarry += seconds * kHealPerSecond;
        // Each point costs one of the stock, so the gain is also limited by the stock left and by
        // the hit points missing.
        const int gained = std::min({static_cast<int>(fighter.healCarry), fighter.blood, fighter.hpMax - fighter.hp});
        fighter.healCarry -= static_cast<int>(fighter.healCarry);
        fighter.hp += std::max(gained, 0);
        fighter.blood -= std::max(gained, 0);
        if (fighter.hp >= fighter.hpMax || fighter.blood <= 0) StopHealing(fighter);
    }
}

void BattleRoom::OnRespawn(int32_t sender, int32_t player) {
    RoomFighter* fighter = ActingFor(sender, player);
    if (fighter && fighter->life == RoomFighter::Life::dead && fighter->nextLife) Respawn(*fighter, false);
}

// The order matters: lifeIndex moves before TakeCharacter reads it, and ResetPack runs before the
// bought goods are given, as it would wipe them otherwise.
void BattleRoom::Respawn(RoomFighter& fighter, bool forced) {
    fighter.lifeIndex = std::min(fighter.lifeIndex + 1, RoomFighter::kLives - 1);
    TakeCharacter(fighter);
    fighter.life = RoomFighter::Life::alive;
    fighter.nextLife = false;
    fighter.jumped = true;
    fighter.hp = fighter.hpMax;
    ResetPack(fighter);
    for (const BuyedGoods& goods : fighter.bought) GiveBought(fighter, goods);
    fighter.bought.clear();
    fighter.offers.clear();
    if (forced) {
        SendAll(BattleMsg::PlayerForceRespawnRes{fighter.netId, fighter.charId, fighter.familyLevel});
    } else {
        SendAll(BattleMsg::PlayerRespawnRes{fighter.netId, fighter.charId, fighter.familyLevel});
    }
    if (fighter.kind == RoomFighter::Kind::human) SendTo(fighter, EncodeFrame(BattleMsg::RespawnRes{fighter.netId}));
}

// Expects the pack ResetPack has just emptied, and puts nothing on the ground. Goods are given in
// the order bought, so a later weapon for the same slot, or a later throwable or armour, replaces
// the earlier one.
void BattleRoom::GiveBought(RoomFighter& fighter, const BuyedGoods& goods) const {
    switch (TAVO_Data::Data_Asset::GetItemTypeByID(goods.ID)) {
        case TAVO_Data::ItemType::weapon: {
            const size_t slot = std::clamp<size_t>(goods.PackIdx, 1, RoomFighter::kWeaponSlots - 1);
            fighter.weapons[slot] = goods.ID;
            fighter.guns[slot] = {0, NowMs()};
            break;
        }
        case TAVO_Data::ItemType::bullet: {
            int16_t& stack = fighter.bullets[goods.ID];
            // Bullets stop at handMax: 50 bought on top of 40 with a handMax of 60 give 60.
            stack = static_cast<int16_t>(
                std::min(stack + goods.Num, context_.tables.Data().GetBulletById(goods.ID).handMax));
            break;
        }
        case TAVO_Data::ItemType::bomb:
            fighter.throwableId = goods.ID;
            fighter.throwableCount = std::max<int16_t>(goods.Num, 1);
            break;
        case TAVO_Data::ItemType::armor:
            fighter.armorId = goods.ID;
            fighter.armor = goods.Num;
            break;
        case TAVO_Data::ItemType::blood:
            fighter.blood = std::min<int>(fighter.blood + goods.Num, RoomFighter::kBloodMax);
            break;
        default:
            break;
    }
}

void BattleRoom::ForceRespawns() {
    const double limit = NowMs() - kForceRespawnSeconds * kMsPerSecond;
    for (auto& [id, fighter] : fighters_) {
        // Bots are forced as well. A human whose link is down is left dead, to rejoin or to be
        // closed by ExpireAwaySeats.
        if (fighter.life == RoomFighter::Life::dead && fighter.nextLife && fighter.diedAtMs <= limit &&
            (fighter.kind != RoomFighter::Kind::human || fighter.Connected()))
            Respawn(fighter, true);
    }
}

void BattleRoom::OnSuicide(RoomFighter& sender) {
    if (!sender.Hittable()) return;
    // Armour goes to 0 before Kill, so DeathDrops leaves none of it. SuicideRes is sent first, as
    // Kill with no delay sends the death message at once.
    sender.armor = 0;
    sender.hp = 0;
    SendAll(BattleMsg::SuicideRes{sender.netId, 0, 0});
    Kill(sender, nullptr, 0, 0);
}

void BattleRoom::ExpireAwaySeats() {
    const double limit = NowMs() - context_.options.rejoinSeconds * kMsPerSecond;
    for (const int32_t id : joinOrder_) {
        RoomFighter& human = fighters_.at(id);
        if (human.Connected() || human.gone || human.awayMs > limit) continue;
        // Set before Kill, because GrantsNextLife reads it and then refuses another life.
        human.gone = true;
        Log::Info("Room {}: player {} did not come back", id_, id);
        if (human.Alive()) {
            Kill(human, nullptr, 0, 0);
        } else if (human.life == RoomFighter::Life::dead) {
            // Kill would ignore a fighter already dead, so the life is closed by hand. A second
            // death message with -1 as the next life and no drops tells the clients that it is
            // final.
            human.life = RoomFighter::Life::over;
            human.nextLife = false;
            SendAll(BattleMsg::PlayerDeathRes{human.netId, 0, -1, human.x, human.z, -1, {}});
        }
    }
}
