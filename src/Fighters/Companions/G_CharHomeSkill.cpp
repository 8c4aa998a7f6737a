#include "Fighters/Companions/G_CharHomeSkill.h"

#include "Data/Match/Data_Game.h"
#include "Data/Tables/CharRecords.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"

namespace {

enum class HomeSkill { roll, armor, rgb, shotgun, inTree, bomb, fightRegen, killHp, reload, lowRegen };

constexpr float kPercent = 0.01f;
constexpr float kRegenSeconds = 1;
/// Sixty frames of 1/60 s add up to just under a second in floats; a second is a second.
constexpr float kSecondSlack = 1e-4f;

}  // namespace

TAVO_Data::HomePowerInfo G_CharHomeSkill::GetHomePower(const TAVO_Data::CharHomeInfo& home, int homeLevel) {
    if (home.power.empty()) return {};
    return home.power[Clamp(homeLevel, 0, static_cast<int>(home.power.size()) - 1)];
}

void G_CharHomeSkill::OnCreate() {
    mState = GetComponent<G_CharacterState>();
}

void G_CharHomeSkill::Init(Ref<G_CharacterState> state, int id, float p, float a) {
    mState = state;
    homeId = id;
    power = p;
    arg0 = a;
    Home_Reset();
    switch (static_cast<HomeSkill>(id)) {
        case HomeSkill::roll:
            home0_roll = 1 - p * kPercent;
            break;
        case HomeSkill::armor:
            home1_armor = static_cast<int>(p);
            break;
        case HomeSkill::rgb:
            home2_rgb = p * kPercent;
            break;
        case HomeSkill::shotgun:
            home3_shotgun = 1 + p * kPercent;
            break;
        case HomeSkill::inTree:
            home4_inTree = 1 + p * kPercent;
            break;
        case HomeSkill::bomb:
            home5_bomb = 1 + p * kPercent;
            break;
        case HomeSkill::fightRegen:
            home6_bool = true;
            break;
        case HomeSkill::killHp:
            home7_killHp = static_cast<int>(p);
            break;
        case HomeSkill::reload:
            home8_reload = 1 - p * kPercent;
            break;
        case HomeSkill::lowRegen:
            home9_bool = true;
            break;
        default:
            break;  // an unknown skill leaves every modifier neutral
    }
}

void G_CharHomeSkill::Home_Reset() {
    home0_roll = 1;
    home1_armor = 0;
    home2_rgb = 0;
    home3_shotgun = 1;
    home4_inTree = 1;
    home5_bomb = 1;
    home6_bool = false;
    home7_killHp = 0;
    home8_reload = 1;
    home9_bool = false;
}

void G_CharHomeSkill::Home6_ToFight() {
    home6_fightDelay = kFightDelay;
}

void G_CharHomeSkill::OnFrame() {
    // In a network battle hit points come from the server.
    if (TAVO_Data::Data_Game::Instance().IsNet) return;
    const float dt = Time::Delta();
    Home6_Step(dt);
    Home9_Step(dt);
}

bool G_CharHomeSkill::CanRegenerate() const {
    return mState && mState->IsInit;
}

void G_CharHomeSkill::Home6_Step(float dt) {
    if (home6_fightDelay > 0) {
        home6_fightDelay -= dt;
        home6_time = 0;
        return;
    }
    if (!home6_bool || !CanRegenerate()) return;
    home6_time += dt;
    if (home6_time >= kRegenSeconds - kSecondSlack) {
        home6_time = 0;
        mState->UpdateHP(static_cast<int>(power));
    }
}

void G_CharHomeSkill::Home9_Step(float dt) {
    if (!home9_bool || !CanRegenerate()) return;
    const G_CharacterState& state = *mState;
    const bool low = state.Armor <= 0 && state.HPMax > 0 &&
                     static_cast<float>(state.HP) / static_cast<float>(state.HPMax) < power * kPercent;
    if (!low) return;
    home9_time += dt;
    if (home9_time >= kRegenSeconds - kSecondSlack) {
        home9_time = 0;
        mState->UpdateHP(static_cast<int>(arg0));
    }
}
