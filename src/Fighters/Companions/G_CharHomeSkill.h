#pragma once

// The family skill of the current character: ten modifiers, of which the character's family sets one, and two
// regenerations that act on their own every frame in a local battle. Other code reads the modifiers where it applies
// them: roll cool-down, shot and explosion damage, rocket ammunition, forest speed, kill healing, reload time.
// Main thread only.

#include "Engine/Core/Component.h"

class G_CharacterState;

namespace TAVO_Data {
struct CharHomeInfo;
struct HomePowerInfo;
}  // namespace TAVO_Data

class G_CharHomeSkill : public Component {
public:
    /// Seconds without losses or shots after which a fighter is out of combat.
    static constexpr float kFightDelay = 5;

    /// The family's power at `homeLevel`, kept inside the family's list; nothing (zeros) for a family without powers.
    static TAVO_Data::HomePowerInfo GetHomePower(const TAVO_Data::CharHomeInfo& home, int homeLevel);

    /// A team character of family skill `id`, with power `power` and second argument `arg0` of its family level.
    void Init(Ref<G_CharacterState> state, int id, float power, float arg0);
    /// A boss or wild creature: every modifier neutral.
    void Home_Reset();
    /// Any loss of HP or armour and every shot, rocket or throw of the fighter.
    void Home6_ToFight();

    int homeId = -1;
    float power = 0;
    float arg0 = -1;

    // The modifiers, at their neutral values

    /// Factor on the roll cool-down.
    float home0_roll = 1;
    /// Damage taken off the holder's hits on an armoured target, before the armour absorbs.
    int home1_armor = 0;
    /// Chance that a local rocket uses no ammunition.
    float home2_rgb = 0;
    /// Shotgun damage factor.
    float home3_shotgun = 1;
    /// Factor on the local player's reported speed in the forest.
    float home4_inTree = 1;
    /// Throwable damage factor.
    float home5_bomb = 1;
    /// Regenerates int(power) HP a second out of combat.
    bool home6_bool = false;
    /// HP gained for a kill in a local battle.
    int home7_killHp = 0;
    /// Reload time factor of pistols and submachine guns.
    float home8_reload = 1;
    /// Regenerates int(arg0) HP a second while unarmoured and below power % of HPMax.
    bool home9_bool = false;

private:
    void OnCreate() override;
    void OnFrame() override;

    void Home6_Step(float dt);
    void Home9_Step(float dt);
    bool CanRegenerate() const;

    Ref<G_CharacterState> mState;
    float home6_fightDelay = kFightDelay;
    float home6_time = 0;
    float home9_time = 0;
};
