// The bot's state machine: the state steps, the item search, the weapon state, the decision to fight or flee, the
// reaction to the fog, the roll control and the target search.

#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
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

// Items
/// Nothing farther than this is ever fetched.
constexpr float kMarkReach = 1000;
constexpr float kPickDistance = 1;
/// A bot that has come to rest beside its item takes it from as far as a player could.
constexpr float kPickReachAtRest = 2.5f;
constexpr int kArmorNeedAtMost = 0;
constexpr float kBulletNeedShare = 0.85f;
constexpr int kWeaponsWanted = 3;
constexpr int kBombsWanted = 3;
/// Items and destinations this far into the circle count as in the fog.
constexpr float kFogMargin = 0.85f;

// The end of the battle and the safe circle
constexpr float kHuntRadius = 100;
constexpr float kSafePointSnap = 15;
/// A destination this close is reached already.
constexpr float kArrived = 1.5f;
constexpr float kRushShrinkSeconds = 10;
constexpr float kRushOutside = 0.9f;
constexpr float kRushArrived = 0.85f;
constexpr float kRushPointShare = 0.85f;
constexpr float kRushSnap = 15.5f;
constexpr float kRushSnapInFog = 25.5f;
constexpr float kFogTick = 0.1f;
constexpr int kFogTickDamage = 5;

// Weapon state
constexpr float kLoadedShare = 0.6f;
constexpr float kWellLoaded = 10;
constexpr float kSwitchCool = 1.5f;
constexpr float kReloadBelowShare = 0.15f;
constexpr float kArmorWorn = 5;
constexpr int kArmorHigh = 80;
constexpr int kArmorMiddle = 30;
constexpr float kArmorHighScore = 10;
constexpr float kArmorMiddleScore = 8;
constexpr float kArmorLowScore = 3;
constexpr int kHealthy = 500;
constexpr float kHealthyScore = 10;

// Decision
constexpr float kCrowdDistance = 20;
constexpr int kCrowdToFlee = 4;
constexpr int kCrowdToAvoid = 2;
constexpr int kWeakHP = 200;
constexpr float kWishDrawMax = 100;
constexpr float kEscapeSnap = 8;

bool IsLying(const Ref<B_Item>& item) {
    return item && item->state == B_Item::State::active;
}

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

// The item search

void G_AI_CharacterCtrl::SearchItem() {
    if (!MarkItem) {
        FindItemCandidates();
        MarkNeededItem();
    }
    if (MarkItem) {
        FetchMarkedItem();
    } else {
        NothingToFetch();
    }
}

void G_AI_CharacterCtrl::FindItemCandidates() {
    const Vector3 none(kNoItemDistance);
    Dis2Weapon = Dis2Armor = Dis2Cure = Dis2Bullet = Dis2Bomb = none;
    G_PathArea& area = *mState->CurrentArea;
    const Vector3 own = OwnPosition();
    const auto take = [&](Ref<B_Item> found, Ref<B_Item>& candidate, Vector3& offset) {
        candidate = found;
        if (found) offset = found->Owner().Position() - own;
    };
    take(area.GetWeaponNearby(own), TarWeapon, Dis2Weapon);
    take(area.GetArmorNearby(own), TarArmorObj, Dis2Armor);
    take(area.GetCureNearby(own), TarCure, Dis2Cure);
    take(area.GetBulletNearby(own), TarBullet, Dis2Bullet);
    take(area.GetBombNearby(own), TarBomb, Dis2Bomb);
}

void G_AI_CharacterCtrl::MarkNeededItem() {
    float best = kMarkReach;
    const auto consider = [&](bool wanted, const Ref<B_Item>& candidate, Vector3 offset) {
        const float d = Length(offset);
        if (!wanted || !candidate || d >= best) return;
        MarkItem = candidate;
        best = d;
    };
    consider(NeedWeapon(), TarWeapon, Dis2Weapon);
    consider(NeedCure(), TarCure, Dis2Cure);
    consider(TakesArmor(TarArmorObj), TarArmorObj, Dis2Armor);
    consider(TakesBullet(TarBullet), TarBullet, Dis2Bullet);
    consider(TakesBomb(TarBomb), TarBomb, Dis2Bomb);
}

// What the pack would take: a bot never walks to an item that it would then stand on.

bool G_AI_CharacterCtrl::NeedWeapon() const {
    return static_cast<int>(mState->mPack->GetWeaponAll().size()) < kWeaponsWanted;
}

bool G_AI_CharacterCtrl::NeedCure() const {
    const G_CharacterPack& pack = *mState->mPack;
    return pack.blood < pack.bloodMax;
}

bool G_AI_CharacterCtrl::TakesArmor(const Ref<B_Item>& candidate) const {
    const Ref<G_Item_Armor> offered = candidate.As<G_Item_Armor>();
    if (!offered) return false;
    // The pack swaps no armour that still holds a point.
    const Ref<G_Item_Armor>& worn = mState->mPack->armor;
    const int own = worn ? worn->amount : 0;
    return own <= kArmorNeedAtMost && own < offered->amount;
}

bool G_AI_CharacterCtrl::TakesBullet(const Ref<B_Item>& candidate) const {
    const Ref<G_Item_Bullet> offered = candidate.As<G_Item_Bullet>();
    if (!offered || offered->num <= 0) return false;
    const G_CharacterPack& pack = *mState->mPack;
    const PackBulletInfo held = pack.AI_CheakBulletInfo(candidate);
    return static_cast<float>(held.num) <= kBulletNeedShare * static_cast<float>(held.max) &&
           pack.Bullet_CheakCanPick(offered).x > 0;
}

bool G_AI_CharacterCtrl::TakesBomb(const Ref<B_Item>& candidate) const {
    const Ref<G_Item_Bomb> offered = candidate.As<G_Item_Bomb>();
    const G_CharacterPack& pack = *mState->mPack;
    // The pack keeps one kind of throwable, up to its hand limit.
    return offered && pack.GetBombNum() < kBombsWanted && pack.Bomb_CheakCanPick(*offered);
}

void G_AI_CharacterCtrl::FetchMarkedItem() {
    const Vector3 own = OwnPosition();
    const Vector3 at = MarkItem->Owner().Position();
    const bool atRest = AgentAtRest();
    if (Distance(own, at) < kPickDistance || (atRest && FlatDistance(own, at) < kPickReachAtRest)) {
        mState->mPack->Pick_CheakByAI(MarkItem);
    } else {
        SetDestination(at);
    }
    const Ref<G_PoisonFogCtrl> fog = InFogBattle() ? Fog() : nullptr;
    if (!IsLying(MarkItem) || (fog && fog->CheckInFog(at, kFogMargin))) {
        MarkItem = nullptr;
        SetDestination(own);
    }
}

void G_AI_CharacterCtrl::NothingToFetch() {
    const Ref<G_PoisonFogCtrl> fog = InFogBattle() ? Fog() : nullptr;
    if (fog && fog->CurrentRadius < kHuntRadius) {
        ActionCode = ActionState::Hunt2Dead;
        WalkToSafePoint();
        return;
    }
    const Ref<G_PathArea> here = WalkOnFrom();
    NextArea = pAIMapDate->GetNearArea(here);
    if (NextArea && NextArea != here) {
        const auto centre = SnapWithin(NextArea->Owner().Position(), kSafePointSnap);
        // A centre that the bot already stands on is no walk.
        if (centre && FlatDistance(*centre, OwnPosition()) >= kArrived) {
            ActionCode = ActionState::GetNextArea;
            SetDestination(*centre);
            return;
        }
    }
    NextArea = nullptr;
    // One wander at a time: a new point every frame would only make the bot twitch.
    if (TarPos.empty()) WalkToSafePoint();
}

Ref<G_PathArea> G_AI_CharacterCtrl::WalkOnFrom() const {
    // Overlapping areas: the fighter counts as standing in the first of them in scene order, which may be the one it
    // came from. The walk goes on from the area it walked to while it stands in it, or it would turn back and forth.
    if (WalkedArea && FlatDistance(WalkedArea->Owner().Position(), OwnPosition()) < WalkedArea->CheckRadius) {
        return WalkedArea;
    }
    return mState->CurrentArea;
}

void G_AI_CharacterCtrl::WalkToSafePoint() {
    // Without fog the safe place is the area the bot stands in.
    Vector3 point;
    if (const Ref<G_PoisonFogCtrl> fog = InFogBattle() ? Fog() : nullptr) {
        point = fog->GetRandomPosInSafeArea();
    } else if (const Ref<G_PathArea> here = mState->CurrentArea) {
        point = Flat(here->Owner().Position()) + RandomDisc(here->CheckRadius);
    } else {
        return;
    }
    if (const auto snapped = SnapWithin(point, kSafePointSnap)) SetDestination(*snapped);
}

// Weapon state

void G_AI_CharacterCtrl::Step_WeaponState() {
    G_CharacterPack& pack = *mState->mPack;
    AllWeapons = pack.GetWeaponAll();
    weaponState = 0;
    int chosen = 0;
    int best = -1;
    for (const auto& [slot, weapon] : AllWeapons) {
        if (slot == 0) continue;
        const PackBulletInfo held = pack.AI_GetBulletInfoByWeapon(weapon);
        if (held.num >= 1 && held.num > best) {
            chosen = slot;
            best = held.num;
        }
        if (static_cast<float>(held.num) > kLoadedShare * static_cast<float>(held.max)) weaponState += kWellLoaded;
    }
    if (SwitchWeaponCT > 0) SwitchWeaponCT -= Time::Delta();
    if (chosen != pack.weaponActive && SwitchWeaponCT <= 0) {
        SwitchWeaponCT = kSwitchCool;
        pack.SetWeaponActive(chosen);
        CurrentWeapon = nullptr;
    } else {
        CurrentWeapon = pack.GetWeaponActive();
        if (CurrentWeapon && !InWaitScene()) ReloadIfLow(pack);
    }
    weaponState += ArmorScore();
    if (mState->HP > kHealthy) weaponState += kHealthyScore;
}

void G_AI_CharacterCtrl::ReloadIfLow(const G_CharacterPack& pack) {
    const float low = kReloadBelowShare * static_cast<float>(CurrentWeapon->weapon.bulletMax);
    if (static_cast<float>(CurrentWeapon->bulletNumNow) < low &&
        pack.AI_GetBulletInfoByWeapon(CurrentWeapon).num >= 1) {
        CurrentWeapon->BulletUpload();
    }
}

float G_AI_CharacterCtrl::ArmorScore() const {
    const Ref<G_Item_Armor>& worn = mState->mPack->armor;
    if (!worn) return 0;
    if (worn->amount >= kArmorHigh) return kArmorWorn + kArmorHighScore;
    if (worn->amount >= kArmorMiddle) return kArmorWorn + kArmorMiddleScore;
    return kArmorWorn + kArmorLowScore;
}

// Decision: fight or flee

void G_AI_CharacterCtrl::Step_Decision() {
    if (ActionCode == ActionState::SearchPlayer) {
        const int n = CrowdNearby();
        const bool weaker = TargetPlayer && mState->HP < kWeakHP && mState->HP < TargetPlayer->HP;
        if (n >= kCrowdToFlee || weaker) Flee();
    } else if (ActionCode == ActionState::SearchItem && TargetPlayer) {
        const int n = CrowdNearby();
        const float w = Random::Range(0.0f, kWishDrawMax);
        if (n > kCrowdToAvoid || w >= AttWish()) {
            Flee();
        } else {
            ActionCode = ActionState::SearchPlayer;
        }
    }
}

int G_AI_CharacterCtrl::CrowdNearby() const {
    return mState->CurrentArea ? GetPlayerNumNearby(kCrowdDistance) : 0;
}

void G_AI_CharacterCtrl::Flee() {
    Vector3 escape = OwnPosition();
    GetEscapePath(escape);
    SetDestination(escape);
    if (!SnapWithin(escape, kEscapeSnap)) Log::Info("WTF???");
    ActionCode = ActionState::Runaway;
}

// The fog

void G_AI_CharacterCtrl::Step_Fog() {
    const Ref<G_PoisonFogCtrl> fog = InFogBattle() ? Fog() : nullptr;
    if (!fog) return;
    const Vector3 own = OwnPosition();
    // Before the fog has drawn its first circle there is no next one to run to.
    const bool shrinkNear = !fog->isWaitFog && (fog->CurrentShrinkCT < kRushShrinkSeconds || fog->bInShrink);
    if (shrinkNear && ActionCode != ActionState::Rush2SafeArea &&
        FlatDistance(own, fog->mNextCenter) > kRushOutside * fog->mNextRadius) {
        ActionCode = ActionState::Rush2SafeArea;
        RushToNextCircle(*fog, kRushSnap);
    }
    if (!fog->CheckInFog(own, 1)) return;
    FogDamgeCT += Time::Delta();
    if (FogDamgeCT >= kFogTick) {
        FogDamgeCT = 0;
        mState->SetHpDownByFog(kFogTickDamage);
    }
    if (ActionCode == ActionState::Rush2SafeArea) return;
    ActionCode = ActionState::Rush2SafeArea;
    if (TarPos.empty() || fog->CheckInFog(TarPos.front(), kFogMargin)) RushToNextCircle(*fog, kRushSnapInFog);
}

void G_AI_CharacterCtrl::RushToNextCircle(const G_PoisonFogCtrl& fog, float snap) {
    const Vector2 u = Random::InsideUnitCircle();
    const Vector3 point = Flat(fog.mNextCenter) + OnGround(u) * (kRushPointShare * fog.mNextRadius);
    if (const auto snapped = SnapWithin(point, snap)) {
        SetDestination(*snapped);
    } else {
        Log::Info("Boom in find safe area point!");
    }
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
