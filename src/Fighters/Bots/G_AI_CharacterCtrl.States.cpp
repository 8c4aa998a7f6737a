// The bot's state machine: one step per state, the rolls it plans in a fight, and the target search that the
// creatures share.

#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Scenery/G_PathArea.h"

namespace {

// Target search: seconds to the next search with a target, and without one (the low end and the spread).
constexpr float kSearchWithTarget = 1.25f;
constexpr float kSearchLow = 0.1f;
constexpr float kSearchSpread = 0.1f;

// Fighting
/// Within this share of its weapon's range a bot holds its ground; beyond it, it closes in to `kCloseInShare`.
constexpr float kInRangeShare = 0.9f;
constexpr float kCloseInShare = 0.8f;
/// An enemy nearer than this makes a bot back off by `kBackOffShare` of its range.
constexpr float kBackOffDistance = 5;
constexpr float kBackOffShare = 0.65f;
constexpr float kBackOffSnap = 5;
constexpr float kStandLow = 0.5f;
constexpr float kStandHigh = 1;
/// The depth of the sight box (along z) as a share of the sight distance: a bot keeps its enemy inside it.
constexpr float kSightBoxDepth = 0.65f;

// Rolls
constexpr float kRollDelayLow = 0.25f;
constexpr float kRollDelayHigh = 1;
constexpr float kRollCoolLow = 5;
constexpr float kRollCoolHigh = 10;

/// Running for the next circle ends this far inside it.
constexpr float kRushArrived = 0.85f;

}  // namespace

// State steps

void G_AI_CharacterCtrl::Step_State() {
    switch (ActionCode) {
        case ActionState::SearchItem:
            SearchItem();
            break;
        case ActionState::SearchPlayer:
            State_SearchPlayer();
            break;
        case ActionState::Runaway:
            State_Runaway();
            break;
        case ActionState::Rush2SafeArea:
            State_Rush2SafeArea();
            break;
        case ActionState::Hunt2Dead:
            State_Hunt2Dead();
            break;
        case ActionState::GetNextArea:
            State_GetNextArea();
            break;
        case ActionState::HuntTarPlayer:
        case ActionState::FallBack:
            break;
    }
}

void G_AI_CharacterCtrl::State_SearchPlayer() {
    if (!TargetPlayer || TargetPlayer->HP < 1 || !CurrentWeapon) {
        ActionCode = ActionState::SearchItem;
        return;
    }
    const Vector3 own = OwnPosition();
    const Vector3 enemy = TargetPlayer->Owner().Position();
    const Vector3 toEnemy = Normalized(enemy - own);
    const float d = Distance(own, enemy);
    const float r = EngageRange();
    if (d >= kInRangeShare * r) {
        StandTime = 0;
        SetDestination(enemy - toEnemy * (kCloseInShare * r));
    } else if (d < kBackOffDistance) {
        if (const auto back = SnapWithin(own - toEnemy * (kBackOffShare * r), kBackOffSnap)) SetDestination(*back);
    } else if (bSwitchAttPos) {
        if (StandTime > 0) StandTime -= Time::Delta();
        if (TarPos.empty() && StandTime <= 0) bSwitchAttPos = false;
    } else {
        bSwitchAttPos = true;
        Vector3 stand = own;
        GetCloseBattleStandPos(enemy, stand);
        SetDestination(WithY(stand, own.y));
        StandTime = Random::Range(kStandLow, kStandHigh);
        RollDecision();
    }
}

float G_AI_CharacterCtrl::EngageRange() const {
    // A gun that reaches beyond the bot's sight is fought with from inside it, so that the enemy stays seen (and
    // the fight stays on the screen of a player who takes part in it).
    return std::min(CurrentWeapon->weapon.range, kSightBoxDepth * CheckDisOnHunt);
}

void G_AI_CharacterCtrl::State_Runaway() {
    if (!TargetPlayer || TarPos.empty()) {
        ActionCode = ActionState::SearchItem;
        return;
    }
    RollDecision();
}

void G_AI_CharacterCtrl::State_Rush2SafeArea() {
    const Ref<G_PoisonFogCtrl> fog = Fog();
    if (!fog || TarPos.empty() || FlatDistance(OwnPosition(), fog->mNextCenter) < kRushArrived * fog->mNextRadius) {
        ActionCode = ActionState::SearchItem;
    }
}

void G_AI_CharacterCtrl::State_Hunt2Dead() {
    if (const Ref<G_PoisonFogCtrl> fog = Fog()) {
        // The whole circle is small by now; the sight still stops at the screen's edge.
        CheckDisOnHunt = std::min(fog->CurrentRadius, HuntSight);
    }
    if (TargetPlayer) {
        ActionCode = ActionState::SearchPlayer;
    } else if (TarPos.empty()) {
        WalkToSafePoint();
    }
}

void G_AI_CharacterCtrl::State_GetNextArea() {
    // Overlapping areas may claim the next one's centre for an earlier area: arriving there ends the walk too.
    if (mState->CurrentArea == NextArea || TarPos.empty()) {
        WalkedArea = NextArea;
        NextArea = nullptr;
        ActionCode = ActionState::SearchItem;
    } else if (TargetPlayer) {
        NextArea = nullptr;
        ActionCode = ActionState::SearchPlayer;
    }
}

void G_AI_CharacterCtrl::RollDecision() {
    if (!mState->IsRoll) SetRoll(Random::Range(kRollDelayLow, kRollDelayHigh));
}

// Rolls

void G_AI_CharacterCtrl::Step_Roll() {
    if (RollCT > 0) {
        RollCT -= Time::Delta();
        return;
    }
    if (RollDelay <= 0) return;
    RollDelay -= Time::Delta();
    if (RollDelay > 0) return;
    RollCT = Random::Range(kRollCoolLow, kRollCoolHigh);
    mState->Roll_Start();
}

// Target search, shared with the creatures

void G_AI_CharacterCtrl::TargetSearch(bool creature) {
    if (CheckPlayerCT > 0) CheckPlayerCT -= Time::Delta();
    if (CheckPlayerCT > 0) return;
    const bool hunting = ActionCode == ActionState::SearchPlayer || ActionCode == ActionState::Hunt2Dead;
    TargetPlayer = GetClosetPlayer(!creature && hunting ? CheckDisOnHunt : CheckPlayerDis);
    CheckPlayerCT = TargetPlayer ? kSearchWithTarget : kSearchLow + Random::Value() * kSearchSpread;
}
