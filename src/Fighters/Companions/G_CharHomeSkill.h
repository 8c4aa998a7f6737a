#pragma once

// The family skill of the current character: ten modifiers, of which the character's family sets one, and two
// regenerations that act on their own every frame in a local battle. Other code reads the modifiers where it applies
// them: roll cool-down, shot and explosion damage, rocket ammunition, forest speed, kill healing, reload time. The
// rules themselves are the tables' (FamilySkill), which the battle server applies too. Main thread only.

#include "Data/Tables/FamilySkill.h"
#include "Engine/Core/Component.h"

class G_CharacterState;

class G_CharHomeSkill : public Component, public TAVO_Data::FamilySkill {
public:
    /// Seconds without losses or shots after which a fighter is out of combat.
    static constexpr float kFightDelay = TAVO_Data::FamilyRegen::kFightDelay;

    /// The family's power at `homeLevel`, kept inside the family's list; nothing (zeros) for a family without powers.
    static TAVO_Data::HomePowerInfo GetHomePower(const TAVO_Data::CharHomeInfo& home, int homeLevel);

    /// A team character of family skill `id`, with power `power` and second argument `arg0` of its family level.
    void Init(Ref<G_CharacterState> state, int id, float power, float arg0);
    /// A boss or wild creature: every modifier neutral.
    void Home_Reset();
    /// Any loss of HP or armour and every shot, rocket or throw of the fighter.
    void Home6_ToFight();

private:
    void OnCreate() override;
    void OnFrame() override;

    bool CanRegenerate() const;

    Ref<G_CharacterState> mState;
    TAVO_Data::FamilyRegen regen;
};
