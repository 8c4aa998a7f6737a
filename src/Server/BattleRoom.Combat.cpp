// Combat: the server picks the hits of a shot among the fighters its shooter names, rolls the damage by the rules
// and family skills of the local battle, applies the armour and decides deaths. A shot needs its weapon in the
// active slot, a round of its ammunition, its rate of fire (with a short burst for shots that a batch delivered
// together) and a loaded magazine; a rocket or a grenade needs its item and explodes once, near where it was sent.
//
// A client sends its next shot only after the server's answer to the last one has come back, so the time between
// two shots of one fighter reaches the server whole, however slow or uneven the road: the gap after a magazine
// runs out holds the reload, and a gap as long as a reload may have held one, asked for or not.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RandomSource.h"
#include "Server/ServerTables.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using TAVO_Data::FireType;
using TAVO_Data::WeaponType;

constexpr float kReach = 1.5f;          // a fighter's body and the lag of the moves
constexpr float kBehind = 0.5f;         // how far behind the muzzle a body may still be hit
constexpr float kAngleSlack = 10;       // degrees added to each side of a spread
constexpr double kShotBurst = 3;        // shots that may arrive together
constexpr float kMinFireDelay = 0.05f;  // seconds; a weapon that claims less fires at this rate
constexpr double kHitMargin = 0.3;      // seconds after the client's hit step that the death is told
constexpr double kBlastDeathDelay = 0.4;
constexpr float kRocketSlack = 3;
constexpr double kTimingSlackMs = 50;  // frames and rounding on the client's side of a reload
constexpr double kMsPerSecond = 1000;
constexpr std::array<float, 3> kEndPhaseBonus{0, 0.15f, 0.3f};  // by lives left: more for the first character
constexpr float kDegrees = 180.0f / 3.14159265f;

struct Aim {
    float x = 0, z = 1;
};

Aim Normalised(float x, float z, const RoomFighter& fallback) {
    const float length = std::hypot(x, z);
    if (length > 0 && std::isfinite(length)) return {x / length, z / length};
    const float own = std::hypot(fallback.aimX, fallback.aimZ);
    return own > 0 ? Aim{fallback.aimX / own, fallback.aimZ / own} : Aim{};
}

/// Where a target stands from a shooter, by the shooter's aim.
struct Offset {
    float along = 0;   // ahead of the shooter, along the aim
    float across = 0;  // to the side of the aim
    float distance = 0;
};

Offset OffsetOf(const RoomFighter& shooter, const RoomFighter& target) {
    const float dx = target.x - shooter.x, dz = target.z - shooter.z;
    return {dx * shooter.aimX + dz * shooter.aimZ, std::abs(dx * shooter.aimZ - dz * shooter.aimX), std::hypot(dx, dz)};
}

/// Whether a shot of `weapon` reaches a body at `offset`: a line shot hits what stands ahead of the muzzle within a
/// body's breadth of its line, a spread what lies inside its angle or touches the shooter.
bool Reaches(const TAVO_Data::WeaponInfo& weapon, const Offset& offset) {
    if (offset.distance > weapon.range + kReach) return false;
    switch (weapon.fireType) {
        case FireType::line:
            return offset.along >= -kBehind && offset.across <= kReach;
        case FireType::pan: {
            const float cosine = std::clamp(offset.along / std::max(offset.distance, 1e-3f), -1.0f, 1.0f);
            return offset.distance <= kReach || std::acos(cosine) * kDegrees <= weapon.fireAngle / 2 + kAngleSlack;
        }
        case FireType::square:
            break;
    }
    return false;
}

}  // namespace

float BattleRoom::DamageFactor(const RoomFighter& shooter) const {
    if (!endPhase_ || shooter.kind == RoomFighter::Kind::boss) return 1;
    return 1 + kEndPhaseBonus[static_cast<size_t>(std::clamp(2 - shooter.lifeIndex, 0, 2))];
}

bool BattleRoom::RateAllows(RoomFighter& shooter, float fireDelay) {
    const double now = NowMs();
    const double perShot = std::max(fireDelay, kMinFireDelay) * 1000.0;
    shooter.shotCredit = std::min(kShotBurst, shooter.shotCredit + (now - shooter.lastShotMs) / perShot);
    shooter.lastShotMs = now;
    if (shooter.shotCredit < 1) return false;
    shooter.shotCredit -= 1;
    return true;
}

double BattleRoom::ReloadMs(const RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon) const {
    double factor = 1;
    if (weapon.type == WeaponType::pistol || weapon.type == WeaponType::subgun)
        factor = shooter.skillShared ? shooter.skill.home8_reload : context_.tables.QuickestReload();
    return weapon.bulletLoadDelay * factor * kMsPerSecond - kTimingSlackMs;
}

bool BattleRoom::Loaded(RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon) const {
    if (shooter.kind == RoomFighter::Kind::boss || weapon.bulletMax <= 0) return true;
    RoomFighter::Gun& gun = shooter.guns[static_cast<size_t>(shooter.activeSlot)];
    if (NowMs() - gun.lastShotMs >= ReloadMs(shooter, weapon)) gun.rounds = weapon.bulletMax;
    return gun.rounds > 0;
}

bool BattleRoom::TakeShot(RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon) {
    // Bosses and knives need no ammunition.
    int16_t* ammunition = nullptr;
    if (shooter.kind != RoomFighter::Kind::boss && weapon.type != WeaponType::knife) {
        const auto bulletId = context_.tables.Data().GetWeaponCanUseBullet(weapon.item.id).item.id;
        const auto stack = shooter.bullets.find(static_cast<int16_t>(bulletId));
        if (stack == shooter.bullets.end() || stack->second <= 0) return false;
        ammunition = &stack->second;
    }
    if (!Loaded(shooter, weapon) || !RateAllows(shooter, weapon.fireDelay)) return false;
    RoomFighter::Gun& gun = shooter.guns[static_cast<size_t>(shooter.activeSlot)];
    gun.lastShotMs = NowMs();
    // A rocket that the family keeps stays loaded as well, and the launcher needs no reload.
    const bool kept = weapon.type == WeaponType::rpg && shooter.skill.KeepsRocket(context_.random.Value());
    if (!kept) --gun.rounds;
    if (ammunition && !kept) --*ammunition;
    shooter.regen.ToFight();
    return true;
}

void BattleRoom::OnFire(int32_t sender, const BattleMsg::FireReq& request) {
    RoomFighter* shooter = ActingFor(sender, request.shooter);
    if (!shooter || !shooter->Hittable() || shooter->activeSlot >= RoomFighter::kWeaponSlots) return;
    const TAVO_Data::WeaponInfo weapon =
        context_.tables.Data().GetWeaponById(shooter->weapons[static_cast<size_t>(shooter->activeSlot)]);
    if (weapon.item.id < 0 || weapon.type == WeaponType::rpg) return;
    if (!TakeShot(*shooter, weapon)) {
        Log::Info("Room {}: a shot of {} with {} is refused", id_, shooter->netId, weapon.item.id);
        return;
    }
    const Aim aim = Normalised(request.aimX, request.aimZ, *shooter);
    shooter->aimX = aim.x;
    shooter->aimZ = aim.z;
    SendAll(ShotResult(*shooter, weapon, ShotReach(*shooter, weapon, request.hits)));
}

std::vector<RoomFighter*> BattleRoom::ShotReach(const RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon,
                                                std::span<const int32_t> named) {
    std::vector<std::pair<float, RoomFighter*>> reached;  // with their distance along the aim
    std::set<int32_t> seen;
    for (const int32_t id : named) {
        RoomFighter* target = Find(id);
        if (!target || target == &shooter || !target->Hittable() || !seen.insert(id).second) continue;
        const Offset offset = OffsetOf(shooter, *target);
        if (Reaches(weapon, offset)) reached.emplace_back(offset.along, target);
    }
    // A line shot stops at the first body.
    if (weapon.fireType == FireType::line && reached.size() > 1) {
        const auto nearest = std::min_element(reached.begin(), reached.end());
        reached = {*nearest};
    }
    std::vector<RoomFighter*> targets;
    targets.reserve(reached.size());
    for (const auto& [along, target] : reached) targets.push_back(target);
    return targets;
}

BattleMsg::FireRes BattleRoom::ShotResult(RoomFighter& shooter, const TAVO_Data::WeaponInfo& weapon,
                                          const std::vector<RoomFighter*>& targets) {
    const int rolled =
        TAVO_Data::FamilySkill::Scaled(context_.random.Range(weapon.damage.x, weapon.damage.y), DamageFactor(shooter));
    const float speed = context_.tables.Data().GetWeaponCanUseBullet(weapon.item.id).flySpeed;
    BattleMsg::FireRes answer{shooter.netId,
                              shooter.x,
                              shooter.z,
                              shooter.aimX,
                              shooter.aimZ,
                              weapon.range,
                              static_cast<int16_t>(weapon.item.id),
                              {}};
    for (RoomFighter* target : targets) {
        const float distance = std::hypot(target->x - shooter.x, target->z - shooter.z);
        int damage = rolled;
        if (weapon.type == WeaponType::shotgun && weapon.range > 0)
            damage = shooter.skill.ShotgunDamage(weapon.damage, weapon.range, std::min(distance, weapon.range));
        const double travel = speed > 0 ? distance / speed : 0;
        answer.targets.push_back(Hurt(*target, &shooter, damage, answer.weaponId, travel + kHitMargin));
    }
    return answer;
}

BattleMsg::HitRecord BattleRoom::Hurt(RoomFighter& target, RoomFighter* by, int damage, int16_t weaponId,
                                      double delaySeconds) {
    static const TAVO_Data::FamilySkill kNoSkill;
    const Vector2Int after = (by ? by->skill : kNoSkill).AfterHit(damage, target.hp, target.armor);
    if (after.x < target.hp || after.y < target.armor) target.regen.ToFight();
    target.hp = after.x;
    target.armor = after.y;
    if (target.hp <= 0) {
        target.hp = 0;
        Kill(target, by, weaponId, delaySeconds);
    }
    return {target.netId, target.hp, static_cast<int16_t>(std::clamp(target.armor, 0, INT16_MAX))};
}

void BattleRoom::OnRocketLaunch(int32_t sender, const BattleMsg::RocketLaunchReq& request) {
    RoomFighter* shooter = ActingFor(sender, request.shooter);
    if (!shooter || !shooter->Hittable() || shooter->activeSlot >= RoomFighter::kWeaponSlots ||
        shooter->rockets.contains(request.bulletIndex))
        return;
    const auto& data = context_.tables.Data();
    const TAVO_Data::WeaponInfo weapon = data.GetWeaponById(shooter->weapons[static_cast<size_t>(shooter->activeSlot)]);
    if (weapon.type != WeaponType::rpg || !TakeShot(*shooter, weapon)) return;
    const auto rocket = static_cast<int16_t>(data.GetWeaponCanUseBullet(weapon.item.id).item.id);
    shooter->rockets[request.bulletIndex] = {
        static_cast<int16_t>(weapon.item.id), shooter->x, shooter->z, request.endX, request.endZ, NowMs()};
    const auto left = shooter->bullets.find(rocket);
    const int count = left == shooter->bullets.end() ? 0 : left->second;
    SendAll(BattleMsg::RocketLaunchRes{shooter->netId, request.endX, request.endZ, request.bulletIndex, shooter->x,
                                       shooter->z, NowMs(), static_cast<int16_t>(weapon.item.id),
                                       static_cast<uint8_t>(std::clamp(count, 0, UINT8_MAX))});
}

void BattleRoom::OnRocketExplosion(int32_t sender, const BattleMsg::RocketExplosionReq& request) {
    RoomFighter* shooter = ActingFor(sender, request.shooter);
    if (!shooter) return;
    const auto flight = shooter->rockets.find(request.bulletIndex);
    if (flight == shooter->rockets.end()) return;
    const RoomFighter::Flight rocket = flight->second;
    shooter->rockets.erase(flight);
    const auto& data = context_.tables.Data();
    const TAVO_Data::WeaponInfo weapon = data.GetWeaponById(rocket.itemId);
    const TAVO_Data::BulletInfo bullet = data.GetWeaponCanUseBullet(rocket.itemId);
    if (std::hypot(request.x - rocket.startX, request.z - rocket.startZ) > weapon.range + kRocketSlack) {
        Log::Info("Room {}: a rocket of {} can't explode that far", id_, shooter->netId);
        return;
    }
    BattleMsg::RocketExplosionRes answer{
        request.bulletIndex, shooter->netId, request.x, request.z, 0, static_cast<int16_t>(bullet.item.id), {}};
    const int damage = TAVO_Data::FamilySkill::Scaled(context_.random.Range(bullet.expDamage.x, bullet.expDamage.y),
                                                      DamageFactor(*shooter));
    answer.targets = Blast(*shooter, request.x, request.z, bullet.expRange, damage, request.hits, rocket.itemId);
    SendAll(answer);
}

void BattleRoom::OnThrowGrenade(int32_t sender, const BattleMsg::ThrowGrenadeReq& request) {
    RoomFighter* thrower = ActingFor(sender, request.thrower);
    if (!thrower || !thrower->Hittable() || thrower->throwableId != request.itemId || thrower->throwableCount <= 0 ||
        thrower->grenades.contains(request.index))
        return;
    const TAVO_Data::BombInfo bomb = context_.tables.Data().GetBombById(request.itemId);
    if (std::hypot(request.endX - thrower->x, request.endZ - thrower->z) > bomb.flyDis + kRocketSlack) {
        Log::Info("Room {}: {} can't throw that far", id_, thrower->netId);
        return;
    }
    --thrower->throwableCount;
    thrower->regen.ToFight();
    thrower->grenades[request.index] = {
        static_cast<int16_t>(request.itemId), thrower->x, thrower->z, request.endX, request.endZ, NowMs()};
    BattleMsg::ThrowGrenadeRes answer{request, NowMs()};
    answer.grenade.thrower = thrower->netId;
    SendAll(answer);
}

void BattleRoom::OnGrenadeExplosion(int32_t sender, const BattleMsg::GrenadeExplosionReq& request) {
    RoomFighter* thrower = ActingFor(sender, request.thrower);
    if (!thrower) return;
    const auto flight = thrower->grenades.find(request.index);
    if (flight == thrower->grenades.end() || flight->second.itemId != request.itemId) return;
    const RoomFighter::Flight grenade = flight->second;
    thrower->grenades.erase(flight);
    // A grenade bursts where it lands.
    const TAVO_Data::BombInfo bomb = context_.tables.Data().GetBombById(grenade.itemId);
    BattleMsg::GrenadeExplosionRes answer{
        request.index, thrower->netId, grenade.endX, grenade.endZ, 0, grenade.itemId, {}};
    const int damage = thrower->skill.ThrowableDamage(context_.random.Range(bomb.bombDamage.x, bomb.bombDamage.y),
                                                      DamageFactor(*thrower));
    answer.targets =
        Blast(*thrower, grenade.endX, grenade.endZ, bomb.BlastReach(), damage, request.hits, grenade.itemId);
    SendAll(answer);
}

std::vector<BattleMsg::HitRecord> BattleRoom::Blast(RoomFighter& owner, float x, float z, float reach, int damage,
                                                    std::span<const int32_t> named, int16_t itemId) {
    std::vector<BattleMsg::HitRecord> hits;
    std::set<int32_t> seen;
    for (const int32_t id : named) {
        RoomFighter* target = Find(id);
        if (!target || target == &owner || !target->Hittable() || !seen.insert(id).second) continue;
        if (std::hypot(target->x - x, target->z - z) > reach + kReach) continue;
        hits.push_back(Hurt(*target, &owner, damage, itemId, kBlastDeathDelay));
    }
    return hits;
}
