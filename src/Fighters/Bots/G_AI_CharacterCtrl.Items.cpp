// The bot's item search: the nearest candidate of each kind in its area, the one it needs most, the walk to it and
// the pick-up; with nothing to fetch, the walk on to a neighbouring area or a safe point.

#include "Fighters/Bots/G_AI_CharacterCtrl.h"

#include "Engine/Core/Object.h"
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

/// Nothing farther than this is ever fetched.
constexpr float kMarkReach = 1000;
constexpr float kPickDistance = 1;
/// A bot that has come to rest beside its item takes it from as far as a player could.
constexpr float kPickReachAtRest = 2.5f;
constexpr int kArmorNeedAtMost = 0;
constexpr float kBulletNeedShare = 0.85f;
constexpr int kWeaponsWanted = 3;
constexpr int kBombsWanted = 3;

// The end of the battle and the safe circle
constexpr float kHuntRadius = 100;
constexpr float kSafePointSnap = 15;
/// A destination this close is reached already.
constexpr float kArrived = 1.5f;

bool IsLying(const Ref<B_Item>& item) {
    return item && item->state == B_Item::State::active;
}

}  // namespace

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
