// The bot's judgement each frame: its weapon state (the slot it holds, reloading, how well armed it feels), the
// decision to fight or flee, and the run from the fog.

#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Weapon.h"

namespace {

// The safe circle
constexpr float kRushShrinkSeconds = 10;
constexpr float kRushOutside = 0.9f;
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

}  // namespace

// Weapon state

void G_AI_CharacterCtrl::Step_WeaponState() {
    // Rebuilds weaponState from zero each time: 10 for each well-loaded slot, the armour's score
    // and 10 for high health. Two such slots, armour of 30 and 501 HP make 20 + 13 + 10 = 43.
    G_CharacterPack& pack = *mState->mPack;
    AllWeapons = pack.GetWeaponAll();
    weaponState = 0;
    int chosen = 0;
    int best = -1;
    for (const auto& [slot, weapon] : AllWeapons) {
        // Slot 0 never competes; it is what remains chosen when no other slot has a bullet to its
        // name.
        if (slot == 0) continue;
        const PackBulletInfo held = pack.AI_GetBulletInfoByWeapon(weapon);
        // The strict comparison lets the first slot win a tie.
        if (held.num >= 1 && held.num > best) {
            chosen = slot;
            best = held.num;
        }
        // With a maximum of 100, 60 bullets don't count as well loaded and 61 do.
        if (static_cast<float>(held.num) > kLoadedShare * static_cast<float>(held.max)) weaponState += kWellLoaded;
    }
    if (SwitchWeaponCT > 0) SwitchWeaponCT -= Time::Delta();
    // The cooldown stops the bot from flipping between slots as their counts change; until it runs
    // out, the weapon in hand stays in use and may be reloaded.
    if (chosen != pack.weaponActive && SwitchWeaponCT <= 0) {
        SwitchWeaponCT = kSwitchCool;
        pack.SetWeaponActive(chosen);
        // Null for the frame of the switch; a later pass through the other branch fetches the new
        // weapon.
        CurrentWeapon = nullptr;
    } else {
        CurrentWeapon = pack.GetWeaponActive();
        if (CurrentWeapon && !InWaitScene()) ReloadIfLow(pack);
    }
    weaponState += ArmorScore();
    if (mState->HP > kHealthy) weaponState += kHealthyScore;
}

void G_AI_CharacterCtrl::ReloadIfLow(const G_CharacterPack& pack) {
    // For a magazine of 30 the limit is 4.5, so the bot reloads at 4 bullets or fewer, provided
    // that the pack holds at least one for this weapon.
    const float low = kReloadBelowShare * static_cast<float>(CurrentWeapon->weapon.bulletMax);
    if (static_cast<float>(CurrentWeapon->bulletNumNow) < low &&
        pack.AI_GetBulletInfoByWeapon(CurrentWeapon).num >= 1) {
        CurrentWeapon->BulletUpload();
    }
}

float G_AI_CharacterCtrl::ArmorScore() const {
    const Ref<G_Item_Armor>& worn = mState->mPack->armor;
    if (!worn) return 0;
    // Wearing armour is worth 5 in itself, so the totals are 15 from 80 up, 13 from 30 to 79 and 8
    // below that.
    if (worn->amount >= kArmorHigh) return kArmorWorn + kArmorHighScore;
    if (worn->amount >= kArmorMiddle) return kArmorWorn + kArmorMiddleScore;
    return kArmorWorn + kArmorLowScore;
}

// Decision: fight or flee

void G_AI_CharacterCtrl::Step_Decision() {
    // A bot already hunting flees from a crowd of four, or when it is both below 200 HP and below
    // its target: 150 against 180 flees, 250 against 400 fights on.
    if (ActionCode == ActionState::SearchPlayer) {
        const int n = CrowdNearby();
        const bool weaker = TargetPlayer && mState->HP < kWeakHP && mState->HP < TargetPlayer->HP;
        if (n >= kCrowdToFlee || weaker) Flee();
    } else if (ActionCode == ActionState::SearchItem && TargetPlayer) {
        const int n = CrowdNearby();
        // The wish acts as a percentage: at 70, about 70 draws in 100 lead to a fight, unless
        // three or more are near. Both outcomes leave SearchItem, so the draw isn't repeated every
        // frame.
        const float w = Random::Range(0.0f, kWishDrawMax);
        if (n > kCrowdToAvoid || w >= AttWish()) {
            Flee();
        } else {
            ActionCode = ActionState::SearchPlayer;
        }
    }
}

int G_AI_CharacterCtrl::CrowdNearby() const {
    // Without a current area the crowd counts as zero, so numbers alone can't make the bot flee.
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
    // With a next radius of 100 the run starts beyond 90 from the centre. The state check keeps a
    // running bot from drawing a new point every frame.
    if (shrinkNear && ActionCode != ActionState::Rush2SafeArea &&
        FlatDistance(own, fog->mNextCenter) > kRushOutside * fog->mNextRadius) {
        ActionCode = ActionState::Rush2SafeArea;
        RushToNextCircle(*fog, kRushSnap);
    }
    if (!fog->CheckInFog(own, 1)) return;
    // Time gathers only in the fog, and resetting it to zero allows at most one hit a frame:
    // frames of 0.04 seconds hurt on every third.
    FogDamgeCT += Time::Delta();
    if (FogDamgeCT >= kFogTick) {
        FogDamgeCT = 0;
        mState->SetHpDownByFog(kFogTickDamage);
    }
    // Comes after the damage, so a bot already on its way to the circle is still hurt.
    if (ActionCode == ActionState::Rush2SafeArea) return;
    ActionCode = ActionState::Rush2SafeArea;
    // A destination that passes the fog check is kept; otherwise a new one is sought with a wider
    // snap than outside the fog.
    if (TarPos.empty() || fog->CheckInFog(TarPos.front(), kFogMargin)) RushToNextCircle(*fog, kRushSnapInFog);
}

void G_AI_CharacterCtrl::RushToNextCircle(const G_PoisonFogCtrl& fog, float snap) {
    const Vector2 u = Random::InsideUnitCircle();
    // For a radius of 100 the point lies at most 85 from the centre before snapping, short of the
    // 90 at which Step_Fog would send the bot running.
    const Vector3 point = Flat(fog.mNextCenter) + OnGround(u) * (kRushPointShare * fog.mNextRadius);
    if (const auto snapped = SnapWithin(point, snap)) {
        SetDestination(*snapped);
    } else {
        // The destination stays as it was when no point is found within the snap distance.
        Log::Info("Boom in find safe area point!");
    }
}
