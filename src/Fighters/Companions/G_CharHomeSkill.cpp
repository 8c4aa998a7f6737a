/*
 * Keeps the fighter's family modifiers and, on each frame of a local battle, turns the
 * regeneration step's gains into HP through the fighter's state.
 */
#include "Fighters/Companions/G_CharHomeSkill.h"

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"

TAVO_Data::HomePowerInfo G_CharHomeSkill::GetHomePower(const TAVO_Data::CharHomeInfo& home, int homeLevel) {
    return PowerAt(home, homeLevel);
}

void G_CharHomeSkill::OnCreate() {
    mState = GetComponent<G_CharacterState>();
}

void G_CharHomeSkill::Init(Ref<G_CharacterState> state, int id, float p, float a) {
    mState = state;
    // Only the base part is replaced, so the regeneration's own progress in `regen` carries over.
    static_cast<TAVO_Data::FamilySkill&>(*this) = Of(id, p, a);
}

void G_CharHomeSkill::Home_Reset() {
    static_cast<TAVO_Data::FamilyModifiers&>(*this) = {};
}

void G_CharHomeSkill::Home6_ToFight() {
    regen.ToFight();
}

void G_CharHomeSkill::OnFrame() {
    // In a network battle hit points come from the server.
    if (TAVO_Data::Data_Game::Instance().IsNet) return;
    const bool active = CanRegenerate();
    const G_CharacterState* state = active ? &*mState : nullptr;
    // The step also runs while the fighter can't regenerate, with zeros and `active` false, so
    // `regen` is told of those frames too.
    const auto gains = regen.Step(*this, Time::Delta(), state ? state->HP : 0, state ? state->HPMax : 0,
                                  state ? state->Armor : 0, active);
    if (gains.outOfCombat != 0) mState->UpdateHP(gains.outOfCombat);
    if (gains.low != 0) mState->UpdateHP(gains.low);
}

bool G_CharHomeSkill::CanRegenerate() const {
    return mState && mState->IsInit;
}
