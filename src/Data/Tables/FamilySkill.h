#pragma once

// The family skills as rules, shared by the fighters of a local battle and by the battle server, so that a skill
// works the same offline and online: which modifier a family's skill sets and how strongly, the damage rules that
// the modifiers change, and the clocks of the two regenerations. Plain values with no cost worth naming; the
// tables are only read when a character's skill is looked up.

#include "Data/Tables/CharRecords.h"
#include "Engine/Core/Math.h"

namespace TAVO_Data {

class Data_Asset;

/// The ten modifiers of a character's family skill, at their neutral values.
struct FamilyModifiers {
    /// Factor on the roll cool-down.
    float home0_roll = 1;
    /// Damage taken off the holder's hits on an armoured target before the armour absorbs; a negative value adds.
    int home1_armor = 0;
    /// Chance that a rocket uses no ammunition.
    float home2_rgb = 0;
    /// Shotgun damage factor.
    float home3_shotgun = 1;
    /// Factor on the local player's reported speed in the forest.
    float home4_inTree = 1;
    /// Throwable damage factor.
    float home5_bomb = 1;
    /// Regenerates int(power) HP a second out of combat.
    bool home6_bool = false;
    /// HP gained for a kill.
    int home7_killHp = 0;
    /// Reload time factor of pistols and submachine guns.
    float home8_reload = 1;
    /// Regenerates int(arg0) HP a second while unarmoured and below power % of the most HP.
    bool home9_bool = false;
};

/// A character's family skill: its id (the family's), its strength at the family level, and its modifiers.
struct FamilySkill : FamilyModifiers {
    int homeId = -1;
    float power = 0;
    float arg0 = -1;

    /// The family's power at `homeLevel`, kept inside the family's list; zeros for a family without powers.
    static HomePowerInfo PowerAt(const CharHomeInfo& home, int homeLevel);
    /// Skill `id` at power `p`: its one modifier set, every other neutral; an unknown id leaves all neutral.
    static FamilySkill Of(int id, float p, float arg0);
    /// The skill of team character `charId` at `homeLevel`, by its family's table row; bosses and wild creatures
    /// (ids of 1000 and above, or below 0) have none.
    static FamilySkill OfCharacter(const Data_Asset& tables, int charId, int homeLevel);

    // The damage rules that the modifiers change. Every conversion to int truncates toward zero.

    /// Hit points and armour after `damage` from the holder: on an armoured target the damage first changes by
    /// `home1_armor` (never below 0), then the armour absorbs what it can and the hit points lose the rest. The
    /// hit points may fall below 0.
    Vector2Int AfterHit(int damage, int hp, int armor) const;
    /// A shotgun's damage at `distance`: from the top of `damage` at the muzzle to its bottom at full `range`, times
    /// the shotgun factor.
    int ShotgunDamage(Vector2 damage, float range, float distance) const;
    /// A throwable's damage for the draw `roll` in the end phase's `multiplier`, times the throwable factor.
    int ThrowableDamage(float roll, float multiplier) const;
    /// Whether a rocket keeps its round for the uniform draw `draw` in 0..1.
    bool KeepsRocket(float draw) const;
    /// A shot's or a rocket's damage for the draw `roll` in the end phase's `multiplier`.
    static int Scaled(float roll, float multiplier);
};

/// The clocks of the two regenerations of one fighter.
struct FamilyRegen {
    /// Seconds without losses or shots after which a fighter is out of combat.
    static constexpr float kFightDelay = 5;

    /// What the regenerations give after one step.
    struct Gains {
        int outOfCombat = 0;  // skill 6
        int low = 0;          // skill 9
    };

    /// Any loss of HP or armour and every shot, rocket or throw of the fighter.
    void ToFight() { home6_fightDelay = kFightDelay; }
    /// Runs the clocks by `dt` seconds for a fighter at `hp` of `hpMax` with `armor`. The out-of-combat countdown
    /// always runs; the rest only while `active`. Skill 9 is judged on the hit points after skill 6's gain.
    Gains Step(const FamilySkill& skill, float dt, int hp, int hpMax, int armor, bool active);

    float home6_fightDelay = kFightDelay;  // seconds left until the fighter counts as out of combat
    float home6_time = 0;
    float home9_time = 0;
};

}  // namespace TAVO_Data
