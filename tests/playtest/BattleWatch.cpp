/*
 * Polls the level once a frame and turns what it finds into counters and a few readable notes.
 * Watch gathers bots, the main player and bosses, checks their positions against obstacles and the
 * navigation mesh, and passes bots on the ground to WatchBot, which times how long each stays on
 * one spot. Fighters stay in seen_ even if the level's lists drop them, so that Finish can read
 * their death records; until it has run, Summary gives both kinds of death as 0.
 */
#include "playtest/BattleWatch.h"

#include "Engine/Core/Faults.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/Physics.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr LayerMask kObstacles = LayerBit(9) | LayerBit(10);
constexpr float kBodyHeight = 0.6f;   // where the body's centre stands above its feet
constexpr float kBodyCore = 0.15f;    // well inside the body's capsule
constexpr float kGroundReach = 1.5f;  // from the feet to the navigation mesh
constexpr size_t kNotesOfAKind = 3;
constexpr int kMeleeSlot = 0;

// A fighter in another state, such as plane or jump, may rightly be far from the mesh, so Watch
// skips the wall, mesh and bot checks for it.
bool OnTheGround(CharState state) {
    return state == CharState::battle || state == CharState::wait || state == CharState::setPos;
}

bool IsNumber(Vector3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool InFight(const G_CharacterState& fighter) {
    const Ref<G_AI_CharacterCtrl> brain = fighter.GetComponent<G_AI_CharacterCtrl>();
    if (!brain) return false;
    using Action = G_AI_CharacterCtrl::ActionState;
    return brain->TargetPlayer || brain->ActionCode == Action::SearchPlayer || brain->ActionCode == Action::Runaway;
}

bool HoldsGun(const G_CharacterState& fighter) {
    if (!fighter.mPack) return false;
    for (const auto& [slot, weapon] : fighter.mPack->GetWeaponAll()) {
        if (slot != kMeleeSlot && weapon) return true;
    }
    return false;
}

}  // namespace

// A note begins with its kind, so a prefix count tells how many there are; from the fourth on,
// only the counter grows. No kind may begin with another kind's text, or the two would share the
// limit.
void BattleWatch::Note(const std::string& what, const G_CharacterState& fighter) {
    const size_t ofKind = std::count_if(figures_.notes.begin(), figures_.notes.end(),
                                        [&](const std::string& note) { return note.rfind(what, 0) == 0; });
    if (ofKind >= kNotesOfAKind) return;
    const Vector3 p = fighter.Owner().Position();
    figures_.notes.push_back(fmt::format("{} at {:.0f} s: {} ({}) at ({:.1f}, {:.1f}, {:.1f})", what, clock_,
                                         fighter.PlayerName, fighter.NetId, p.x, p.y, p.z));
}

void BattleWatch::Watch(float frameSeconds) {
    // Time and faults come before the level check, so they also advance in a scene without a level
    // manager.
    clock_ += frameSeconds;
    figures_.seconds = clock_;
    figures_.faults = Faults::Count();
    const Ref<G_LevelMgr> level = Scene::FindComponent<G_LevelMgr>();
    if (!level) return;
    std::vector<Ref<G_CharacterState>> fighters = level->AIPlayers;
    if (level->MainPlayerState) fighters.push_back(level->MainPlayerState);
    for (const Ref<G_CharacterState>& boss : level->list_boss) fighters.push_back(boss);
    for (const Ref<G_CharacterState>& fighter : fighters) {
        if (!fighter || !fighter->IsInit) continue;
        if (std::find(seen_.begin(), seen_.end(), fighter) == seen_.end()) seen_.push_back(fighter);
        const Vector3 p = fighter->Owner().Position();
        // A NaN or an infinity must not reach the physics and mesh queries below.
        if (!IsNumber(p)) {
            ++figures_.notNumbers;
            Note("not a number", *fighter);
            continue;
        }
        if (!OnTheGround(fighter->GetState())) continue;
        // The sphere spans 0.45 to 0.75 above the feet, so brushing a wall with the capsule's edge
        // doesn't count.
        if (!Physics::OverlapSphere(p + Vector3(0, kBodyHeight, 0), kBodyCore, kObstacles).empty()) {
            ++figures_.inWalls;
            Note("inside a wall", *fighter);
        }
        if (!NavMesh::Sample(p, kGroundReach)) {
            ++figures_.offIsland;
            Note("off the island", *fighter);
        }
        if (fighter->Identity == NetIdentity::ai) WatchBot(*fighter, tracks_[fighter->NetId], frameSeconds);
    }
    figures_.bots = 0;
    figures_.botsArmed = 0;
    // Tracks are never erased: a dead bot still counts, and one that lost its gun stays armed
    // here.
    for (const auto& [id, track] : tracks_) {
        ++figures_.bots;
        if (track.armed) ++figures_.botsArmed;
    }
    figures_.left = level->PlayerNow;
}

void BattleWatch::WatchBot(G_CharacterState& fighter, Track& track, float frameSeconds) {
    if (HoldsGun(fighter)) track.armed = true;
    const Vector3 p = fighter.Owner().Position();
    // Leaving the battle state, fighting or moving more than 2 from the anchor restarts the clock.
    // A bot that drifts 1.9 keeps it running, and at 30 s counts as stuck once, until the next
    // restart.
    if (fighter.GetState() != CharState::battle || InFight(fighter) || Distance(p, track.anchor) > kStuckReach) {
        track.anchor = p;
        track.since = 0;
        track.stuckCounted = false;
        return;
    }
    track.since += frameSeconds;
    if (track.since >= kStuckSeconds && !track.stuckCounted) {
        track.stuckCounted = true;
        ++figures_.stuck;
        Note("stuck", fighter);
    }
}

void BattleWatch::Finish() {
    // Starting from zero lets a second call recount instead of doubling.
    figures_.deathsByWeapon = 0;
    figures_.deathsByFog = 0;
    for (const Ref<G_CharacterState>& fighter : seen_) {
        if (!fighter || fighter->Identity == NetIdentity::boss) continue;
        for (const G_CharacterState::BeKillInfo& death : fighter->list_beKill) {
            // A negative killer id marks a death without a killer.
            ++(death.killerCharId < 0 ? figures_.deathsByFog : figures_.deathsByWeapon);
        }
    }
}

std::string BattleWatch::Summary() const {
    const Figures& f = figures_;
    return fmt::format(
        "{:.0f} s, {} left; faults {}, not numbers {}, in walls {}, off the island {}, stuck {}; bots armed {}/{}; "
        "deaths by weapon {}, by fog {}",
        f.seconds, f.left, f.faults, f.notNumbers, f.inWalls, f.offIsland, f.stuck, f.botsArmed, f.bots,
        f.deathsByWeapon, f.deathsByFog);
}
