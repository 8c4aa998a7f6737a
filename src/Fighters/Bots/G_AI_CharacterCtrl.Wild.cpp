// Bosses and wild creatures: roaming by their movement behaviour, the reaction to a target by their attack
// behaviour, the chase that holds melee contact, flight, the walk back home, and the call to the pack.

#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Fighters/Bots/BotSight.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Scenery/G_PathArea.h"

#include <algorithm>

namespace {

/// Nearer than this, a hunter stops and strikes.
constexpr float kContactDistance = 3;

// A fleeing creature: away from its target by kRunawayStep (found within kRunawaySnap) while fewer than kRunawayCrowd
// fighters are within kRunawayCrowdDistance, else anywhere in its area.
constexpr float kRunawayStep = 10;
constexpr float kRunawaySnap = 5;
constexpr float kRunawayCrowdDistance = 8;
constexpr int kRunawayCrowd = 3;
/// A fleeing creature that bides near home turns back once it is this far away, to a point within kHomeSpreadX across
/// and kHomeSpreadZ along z of home.
constexpr float kRunawayLeash = 20;
constexpr float kHomeSpreadX = 10;
constexpr float kHomeSpreadZ = 20;
/// A flight adds a point each frame; only this many are kept, the oldest walked first, so that a point that can't be
/// reached is soon dropped.
constexpr size_t kRunawayTrail = 30;

/// Roaming points, the walk home and flight within the area are found on the navigation mesh within this.
constexpr float kRoamSnap = 8;
/// At each try an idle creature walks on with the chance 1 - kRoamPause, else it pauses kPauseMin to kPauseMax seconds.
constexpr float kRoamPause = 0.45f;
constexpr float kPauseMin = 1;
constexpr float kPauseMax = 4.5f;

/// A guard chases no further from home than this many hunting sight distances.
constexpr float kGuardLeash = 1.5f;
/// A fleeing creature calms down once its target is this many sight distances away.
constexpr float kRunawayCalm = 1.5f;

/// A hurt creature calls the pack within this, when there is more than itself.
constexpr float kPackReach = 50;

template <class E>
E BehaveOf(int value, E last, const char* what, int bossId) {
    if (value >= 0 && value <= static_cast<int>(last)) return static_cast<E>(value);
    Log::Error("Boss {}: unknown {} {}", bossId, what, value);
    return static_cast<E>(0);
}

/// A called creature searches again no sooner than one that found its target itself.
constexpr float kCallHold = 1.25f;

bool Down(const Ref<G_CharacterState>& fighter) {
    return !fighter || fighter->HP <= 0;
}

}  // namespace

void G_AI_CharacterCtrl::Step_Wild() {
    if (!wildStarted) Wild_FirstStep();
    if (!bPackInit && mState->mPack && mState->mPack->IsInit) {
        AllWeapons = mState->mPack->GetWeaponAll();
        mState->mPack->SetWeaponActive(0);
        bPackInit = true;
    }
    UpdateRelatePlayer();
    if (mState->CurrentArea) {
        TargetSearch(true);
        switch (ActionCode) {
            case ActionState::FallBack:
                if (TarPos.empty()) ActionCode = ActionState::SearchItem;
                break;
            case ActionState::HuntTarPlayer:
                Wild_HuntTarPlayer();
                break;
            case ActionState::Runaway:
                Wild_Runaway();
                break;
            default:
                break;
        }
    }
    Wild_Behave();
}

void G_AI_CharacterCtrl::Wild_FirstStep() {
    wildStarted = true;
    const TAVO_Data::BossInfo& boss = mState->bossInfo;
    W_MoveBehave = BehaveOf(boss.moveMode, WildLifeMoveBehave::AllAreaRandomMove, "moveMode", boss.id);
    W_AttBehave = BehaveOf(boss.attackMode, WildLifeAttBehave::OnlyRunawayInArea, "attackMode", boss.id);
    if (pAIMapDate) pAIMapDate->AllWildLifeCtrl.push_back(this);
    CallMember = true;
    WildLifeST_Pos = OwnPosition();
}

void G_AI_CharacterCtrl::Wild_HuntTarPlayer() {
    if (!TargetPlayer) {
        ActionCode = ActionState::SearchItem;
        TarPos.clear();
        return;
    }
    if (TargetPlayer->HP <= 0) {
        ActionCode = ActionState::SearchItem;
        TargetPlayer = {};
        TarPos.clear();
        return;
    }
    const Vector3 own = OwnPosition();
    const Vector3 target = TargetPlayer->Owner().Position();
    if (Distance(own, target) >= kContactDistance) {
        InFrezz = false;
        SetDestination(target);
        return;
    }
    if (InFrezz) return;
    if (!BotSight::Between(own, target, static_cast<LayerMask>(CheckPlayerLayer))) InFrezz = true;
    TarPos.assign(1, own);
}

void G_AI_CharacterCtrl::Wild_Runaway() {
    if (!TargetPlayer) {
        ActionCode = ActionState::SearchItem;
        TarPos.clear();
        return;
    }
    const Vector3 own = OwnPosition();
    std::optional<Vector3> point;
    if (GetPlayerNumNearby(kRunawayCrowdDistance) < kRunawayCrowd) {
        const Vector3 away = Flat(own - TargetPlayer->Owner().Position());
        point = SnapWithin(own + Normalized(away) * kRunawayStep, kRunawaySnap);
    }
    if (!point) {
        const G_PathArea& area = *mState->CurrentArea;
        point = SnapWithin(area.Owner().Position() + RandomDisc(area.CheckRadius), kRoamSnap);
    }
    if (point) {
        TarPos.push_back(*point);
        if (TarPos.size() > kRunawayTrail) TarPos.erase(TarPos.begin());
    }
    if (W_AttBehave == WildLifeAttBehave::RunawayInArea && Distance(own, WildLifeST_Pos) > kRunawayLeash) {
        TarPos.clear();
        const Vector2 a = Random::InsideUnitCircle();
        const Vector2 b = Random::InsideUnitCircle();
        if (const std::optional<Vector3> home =
                SnapWithin(WildLifeST_Pos + Vector3(a.x * kHomeSpreadX, 0, b.y * kHomeSpreadZ), kRoamSnap)) {
            TarPos.push_back(*home);
        }
    }
}

void G_AI_CharacterCtrl::Wild_Behave() {
    if (TargetPlayer) {
        Wild_React();
    } else {
        Wild_Roam();
    }
    Wild_CallPack();
}

void G_AI_CharacterCtrl::Wild_Roam() {
    const Ref<G_PathArea> area = mState->CurrentArea;
    if (!TarPos.empty() || !area) return;
    if (StandTime > 0) {
        StandTime -= Time::Delta();
        return;
    }
    const Vector3 candidate = Wild_RoamCandidate(*area);
    if (Random::Value() > kRoamPause) {
        if (const std::optional<Vector3> point = SnapWithin(candidate, kRoamSnap)) TarPos.push_back(*point);
    } else {
        StandTime = Random::Range(kPauseMin, kPauseMax);
    }
}

Vector3 G_AI_CharacterCtrl::Wild_RoamCandidate(const G_PathArea& area) const {
    const auto inArea = [&] { return area.Owner().Position() + RandomDisc(area.CheckRadius); };
    switch (W_MoveBehave) {
        case WildLifeMoveBehave::GuardArea:
            return WildLifeST_Pos + RandomDisc(CheckPlayerDis);
        case WildLifeMoveBehave::AreaRandomMove:
            return inArea();
        case WildLifeMoveBehave::AllAreaRandomMove:
            // A scene that sets no island radius leaves the creature to its own area rather than crowd the origin.
            if (!pAIMapDate || pAIMapDate->MapRadius <= 0) return inArea();
            return RandomDisc(pAIMapDate->MapRadius);
    }
    return inArea();
}

void G_AI_CharacterCtrl::Wild_React() {
    CurrentWeapon = mState->mPack ? mState->mPack->GetWeaponActive() : Ref<G_Item_Weapon>();
    const Vector3 own = OwnPosition();
    switch (W_AttBehave) {
        case WildLifeAttBehave::HuntToDead:
            ActionCode = ActionState::HuntTarPlayer;
            break;
        case WildLifeAttBehave::HitAndGuard:
            if (Distance(own, WildLifeST_Pos) <= kGuardLeash * CheckDisOnHunt) {
                ActionCode = ActionState::HuntTarPlayer;
            } else if (ActionCode != ActionState::FallBack) {
                TarPos.clear();
                if (const std::optional<Vector3> home =
                        SnapWithin(WildLifeST_Pos + RandomDisc(CheckPlayerDis), kRoamSnap)) {
                    TarPos.push_back(*home);
                    ActionCode = ActionState::FallBack;
                }
            }
            break;
        case WildLifeAttBehave::Runaway:
        case WildLifeAttBehave::RunawayInArea:
            if (ActionCode == ActionState::Runaway) {
                if (Down(TargetPlayer) ||
                    Distance(own, TargetPlayer->Owner().Position()) > kRunawayCalm * CheckPlayerDis) {
                    // Forgetting the target ends the flight; kept, it would start again next frame.
                    ActionCode = ActionState::SearchItem;
                    TargetPlayer = {};
                }
            } else if (ActionCode != ActionState::HuntTarPlayer) {
                ActionCode = ActionState::Runaway;
                TarPos.clear();
            }
            break;
        case WildLifeAttBehave::OnlyRunawayInArea:
            break;
    }
}

void G_AI_CharacterCtrl::HoldTheCall(const G_AI_MapDataMgr& map, const Ref<G_CharacterState>& enemy) {
    // The enemy was found with the hunting sight, often beyond a creature's own: called creatures would drop it at
    // their next search, a moment later, before they had come any nearer.
    for (const Ref<G_AI_CharacterCtrl>& member : map.AllWildLifeCtrl) {
        if (member && member->TargetPlayer == enemy && member->ActionCode == ActionState::HuntTarPlayer) {
            member->CheckPlayerCT = std::max(member->CheckPlayerCT, kCallHold);
        }
    }
}

void G_AI_CharacterCtrl::Wild_CallPack() {
    const float hp = static_cast<float>(mState->HP);
    if (hp == LastHP) return;
    if (hp < LastHP && CallMember && pAIMapDate) {
        const Vector3 own = OwnPosition();
        const Ref<G_CharacterState> enemy = GetClosetPlayer(CheckDisOnHunt);
        if (enemy && pAIMapDate->GetWildLifeNesrby(own, kPackReach) > 1) {
            pAIMapDate->CallForMember_Wildlife(own, kPackReach, enemy);
            HoldTheCall(*pAIMapDate, enemy);
        }
    }
    LastHP = hp;
}
