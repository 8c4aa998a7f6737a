/*
 * Turns a character's family and level into one skill modifier, and applies the modifiers to
 * damage, ammunition and regeneration. OfCharacter finds the family row, PowerAt picks its
 * strength and Of sets the matching modifier. The damage rules only read the skill; the time that
 * regeneration needs between steps is kept in FamilyRegen.
 */
#include "Data/Tables/FamilySkill.h"

#include "Data/Tables/Data_Asset.h"

#include <algorithm>

namespace TAVO_Data {

namespace {

// The position is the skill's id, since Of casts the id straight to this enum; inserting a name in
// the middle would renumber the later skills.
enum class HomeSkill { roll, armor, rgb, shotgun, inTree, bomb, fightRegen, killHp, reload, lowRegen };

constexpr float kPercent = 0.01f;
constexpr int kFirstBossId = 1000;
constexpr float kRegenSeconds = 1;
/// Sixty frames of 1/60 s add up to just under a second in floats; a second is a second.
constexpr float kSecondSlack = 1e-4f;

}  // namespace

HomePowerInfo FamilySkill::PowerAt(const CharHomeInfo& home, int homeLevel) {
    // Without this return the upper bound below would be -1 and the index invalid.
    if (home.power.empty()) return {};
    // With three powers, level 5 reads index 2 and level -1 reads index 0.
    return home.power[static_cast<size_t>(Clamp(homeLevel, 0, static_cast<int>(home.power.size()) - 1))];
}

FamilySkill FamilySkill::Of(int id, float p, float arg0) {
    FamilySkill skill;
    skill.homeId = id;
    skill.power = p;
    skill.arg0 = arg0;
    switch (static_cast<HomeSkill>(id)) {
        case HomeSkill::roll:
            // A power of 20 gives a factor of 0.8.
            skill.home0_roll = 1 - p * kPercent;
            break;
        case HomeSkill::armor:
            skill.home1_armor = static_cast<int>(p);
            break;
        case HomeSkill::rgb:
            skill.home2_rgb = p * kPercent;
            break;
        case HomeSkill::shotgun:
            skill.home3_shotgun = 1 + p * kPercent;
            break;
        case HomeSkill::inTree:
            skill.home4_inTree = 1 + p * kPercent;
            break;
        case HomeSkill::bomb:
            skill.home5_bomb = 1 + p * kPercent;
            break;
        case HomeSkill::fightRegen:
            skill.home6_bool = true;
            break;
        case HomeSkill::killHp:
            skill.home7_killHp = static_cast<int>(p);
            break;
        case HomeSkill::reload:
            skill.home8_reload = 1 - p * kPercent;
            break;
        case HomeSkill::lowRegen:
            skill.home9_bool = true;
            break;
        default:
            break;  // an unknown skill leaves every modifier neutral
    }
    return skill;
}

FamilySkill FamilySkill::OfCharacter(const Data_Asset& tables, int charId, int homeLevel) {
    // As unsigned, -1 becomes a huge number, so one comparison refuses negative ids and ids from
    // 1000 up.
    if (static_cast<unsigned>(charId) >= static_cast<unsigned>(kFirstBossId)) return {};
    const CharHomeInfo home = tables.GetCharHomeById(tables.GetCharById(charId).homeId);
    const HomePowerInfo strength = PowerAt(home, homeLevel);
    return Of(home.id, strength.power, strength.arg0);
}

Vector2Int FamilySkill::AfterHit(int damage, int hp, int armor) const {
    armor = std::max(0, armor);
    // The family's reduction never turns a hit into a gain of armour.
    if (armor > 0) damage -= home1_armor;
    damage = std::max(0, damage);
    const int absorbed = std::min(armor, damage);
    // Damage 30 on 100 HP and 20 armour with home1_armor 5: 25 remains, the armour absorbs 20, and
    // the result is 95 HP and 0 armour.
    return {hp + absorbed - damage, armor - absorbed};
}

int FamilySkill::ShotgunDamage(Vector2 damage, float range, float distance) const {
    if (range <= 0) return static_cast<int>(damage.y * home3_shotgun);
    // At distance 5 of range 20 reach is 0.75, so damage (10, 30) gives 25 before the factor.
    const float reach = (range - distance) / range;
    return static_cast<int>((damage.x + (damage.y - damage.x) * reach) * home3_shotgun);
}

int FamilySkill::ThrowableDamage(float roll, float multiplier) const {
    // The roll is truncated before multiplying: 10.9 at 1.5 gives 15 with a neutral factor, where
    // Scaled gives 16.
    return static_cast<int>(multiplier * static_cast<float>(static_cast<int>(roll)) * home5_bomb);
}

bool FamilySkill::KeepsRocket(float draw) const {
    // The first test matters for a draw of exactly 0, which would otherwise keep the rocket
    // without the skill.
    return home2_rgb > 0 && draw <= home2_rgb;
}

int FamilySkill::Scaled(float roll, float multiplier) {
    return static_cast<int>(roll * multiplier);
}

FamilyRegen::Gains FamilyRegen::Step(const FamilySkill& skill, float dt, int hp, int hpMax, int armor, bool active) {
    Gains gains;
    if (home6_fightDelay > 0) {
        home6_fightDelay -= dt;
        // Held at zero during the countdown, so the first gain needs a full second after it ends.
        home6_time = 0;
    } else if (skill.home6_bool && active) {
        home6_time += dt;
        if (home6_time >= kRegenSeconds - kSecondSlack) {
            home6_time = 0;
            gains.outOfCombat = static_cast<int>(skill.power);
            // Only this local copy is capped, for the test of skill 9 below; the returned gain is
            // not. The inner max keeps the upper bound from falling below 0, which std::clamp
            // requires.
            hp = std::clamp(hp + gains.outOfCombat, 0, std::max(hpMax, 0));
        }
    }
    if (!skill.home9_bool || !active) return gains;
    const bool low =
        armor <= 0 && hpMax > 0 && static_cast<float>(hp) / static_cast<float>(hpMax) < skill.power * kPercent;
    // The clock pauses here without being reset, so a part of a second already counted is kept.
    if (!low) return gains;
    home9_time += dt;
    if (home9_time >= kRegenSeconds - kSecondSlack) {
        home9_time = 0;
        gains.low = static_cast<int>(skill.arg0);
    }
    return gains;
}

}  // namespace TAVO_Data
