#pragma once

// The brain of a fighter without a human: every bot (identity ai) and every boss or wild creature (identity boss).
// A bot draws its jump from the plane, steers its descent to a random map area, and on the ground runs a small state
// machine each frame: it fetches what it needs, fights when its wish allows, flees when outnumbered or weaker, walks
// to neighbouring areas, runs from the fog and hunts to the end when the circle is small. Late in each frame it
// steers its navigation agent and aims and fires at its target. Creatures use the same component with their own step
// (roam, hunt, hold melee contact, flee, fall back home, call the pack).
//
// Costs: a bot's frame is a few list walks over its perception list (refreshed every 3.5 to 6 s) and, while it
// searches items, five nearest-item queries over its area's lists; a sight test is one ray. A cover search (a sphere
// cast and up to four rays per obstacle) runs only when a bot takes a new battle stand.
//
// Where it bites: the destination list uses only its first entry, except for a fleeing creature, whose points are
// walked in order. In a network battle only the host's brains run; elsewhere the brain is disabled.
//
// Main thread only.

#include "Engine/Core/Component.h"

#include <map>
#include <optional>
#include <vector>

class B_Item;
class G_AI_MapDataMgr;
class G_CharacterLanding;
class G_CharacterPack;
class G_CharacterState;
class G_Item_Weapon;
class G_LevelMgr;
class G_PathArea;
class G_PoisonFogCtrl;
class NavAgent;
template <class T>
class Schema;

class G_AI_CharacterCtrl : public Component {
public:
    enum class ActionState {
        SearchItem = 0,
        SearchPlayer = 1,
        Runaway = 2,
        Rush2SafeArea = 3,
        Hunt2Dead = 4,
        GetNextArea = 5,
        HuntTarPlayer = 6,  // creatures only
        FallBack = 7,       // creatures only
    };
    /// How a creature roams while it has no target.
    enum class WildLifeMoveBehave { GuardArea = 0, AreaRandomMove = 1, AllAreaRandomMove = 2 };
    /// How a creature reacts to a target.
    enum class WildLifeAttBehave {
        HuntToDead = 0,
        HitAndGuard = 1,
        Runaway = 2,
        RunawayInArea = 3,
        OnlyRunawayInArea = 4
    };

    /// `CheckPlayerDis` and `UpdateNavRotation`.
    static void Describe(Schema<G_AI_CharacterCtrl>& schema);

    G_AI_CharacterCtrl();
    ~G_AI_CharacterCtrl() override;

    // Called from outside

    /// A bot placed in the waiting room: on the ground, without its parachute.
    void SetInWaittingMode();
    /// A bot's fighter entered setPos after buying a life: walk off to a point nearby.
    void OnReborn();
    /// Plans a roll after `DelayTime` seconds if the roll cool-down is over.
    void SetRoll(float DelayTime);
    /// The attack wish: `AttRate` + `weaponState` + 5 for every 20 s since landing.
    float AttWish() const;

    // Perception, cover, escape and firing (G_AI_CharacterCtrl.Perception.cpp)

    /// Refreshes the perception list when its timer runs out.
    void UpdateRelatePlayer();
    /// The nearest living enemy in the sight box (|dx| < CheckDis, |dz| < 0.65 CheckDis) with a free sight ray.
    Ref<G_CharacterState> GetClosetPlayer(float CheckDis);
    /// Perceived living fighters strictly nearer than `dis`.
    int GetPlayerNumNearby(float dis) const;
    /// Fills `MarkHidePos` with cover points against an enemy at `TarPos`.
    void CheckAllHiedPos(Vector3 TarPos);
    /// The battle stand point against an enemy at `PosIn`: the nearest cover point, else a sidestep.
    void GetCloseBattleStandPos(Vector3 PosIn, Vector3& PosOut);
    /// The escape point: away from the crowd or the target, and in a battle with fog towards the next circle.
    void GetEscapePath(Vector3& PosOut);
    /// Aims at the target and fires once when the line of fire is free and the weapon can fire.
    void Fire2Target();

    // Shared with the outside and the tests

    Ref<G_AI_MapDataMgr> pAIMapDate;
    Ref<G_CharacterState> mState;
    Ref<G_LevelMgr> pLvMgr;
    float CheckPlayerDis = 20;
    float CheckDisOnHunt = 25;
    ActionState ActionCode = ActionState::SearchItem;
    WildLifeMoveBehave W_MoveBehave = WildLifeMoveBehave::GuardArea;
    WildLifeAttBehave W_AttBehave = WildLifeAttBehave::HuntToDead;
    std::vector<Vector3> TarPos;
    bool UpdateNavRotation = false;
    Ref<G_CharacterLanding> LandingCtrl;
    bool IsLanded = false;
    bool bJump = false;
    float JumpCT = 0;
    float JumpRate = 0.125f;
    Ref<G_CharacterState> TargetPlayer;
    Ref<B_Item> TarArmorObj, TarWeapon, TarCure, TarBullet, TarBomb;
    Ref<B_Item> MarkItem;
    Vector3 Dis2Weapon, Dis2Armor, Dis2Cure, Dis2Bullet, Dis2Bomb;
    Ref<G_Item_Weapon> CurrentWeapon;
    std::map<int, Ref<G_Item_Weapon>> AllWeapons;
    float CheckPlayerCT = 0;
    bool CheckArmor = false, CheckCure = false, CheckBullet = false, CheckWeapon = false, CheckBomb = false;
    Vector3 TarLandingPos;
    Ref<G_PathArea> NextArea;
    float AttRate = 0;
    float weaponState = 0;
    bool InAim = false;
    bool bSwitchAttPos = false;
    float LiftTime = 0;
    float AimRate = 1;
    float FogDamgeCT = 0;
    int CheckPlayerLayer = kObstacleLayers;
    float StandTime = 0;
    float FrezzRate = 0;
    float FrezzTime = 0;
    bool InFrezz = false;
    float RollCT = 0;
    float RollDelay = 0;
    std::vector<Ref<G_CharacterState>> AllRelatePlayer;
    float RelatePlayerListCT = 0;
    bool bPackInit = false;
    float LastHP = 0;
    bool CallMember = false;
    Vector3 WildLifeST_Pos;
    std::vector<Vector3> MarkHidePos;
    float SwitchWeaponCT = 0;

    /// Layers 9 and 10: the obstacles that block sight and fire. Fighters (layer 8) block nothing.
    static constexpr int kObstacleLayers = 1536;
    /// An offset to an item kind that has no candidate.
    static constexpr float kNoItemDistance = 9999.9f;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;

    // G_AI_CharacterCtrl.cpp: personality, the per-frame order, steering
    void DrawPersonality();
    /// Hit points below 1: no destination, and the state machine starts again.
    void Step_Down();
    void Step_Plane();
    /// Out of the plane: the landing target is drawn.
    void Jumped();
    /// A random point of `area`, on the mesh when one is near.
    void AimLanding(const Ref<G_PathArea>& area);
    /// Once in the descent: a landing target out of reach is drawn again among the areas within reach.
    void CheckLandingReach();
    /// True while the parachute component is there: the bot steers its descent and nothing more.
    bool Step_Descent();
    void Step_Ground();
    /// Once after landing: a bot off the mesh is put onto it.
    void RescueOffMesh();
    /// The waiting room's freeze; true while the bot stands still this frame.
    bool Step_Freeze();
    void Step_Steer();
    /// Counts how long the fighter has stayed on one spot; a destination it can't get nearer to is given up.
    void Step_Stall();
    /// The fighter has come as near to where it walks as the mesh lets it, and stands.
    bool AgentAtRest() const;

    // G_AI_CharacterCtrl.States.cpp: the bot state machine
    void Step_State();
    void State_SearchPlayer();
    void State_Runaway();
    void State_Rush2SafeArea();
    void State_Hunt2Dead();
    void State_GetNextArea();
    /// The distance at which the bot fights its target: its weapon's range, kept inside its own sight box.
    float EngageRange() const;
    void Step_Roll();
    void RollDecision();
    /// Every 1.25 s with a target, every 0.1 to 0.2 s without: the nearest visible enemy. Creatures always look as
    /// far as `CheckPlayerDis`.
    void TargetSearch(bool creature);

    // G_AI_CharacterCtrl.Items.cpp: the item search and the walk on
    void SearchItem();
    void FindItemCandidates();
    void MarkNeededItem();
    bool NeedWeapon() const;
    bool NeedCure() const;
    bool TakesArmor(const Ref<B_Item>& candidate) const;
    bool TakesBullet(const Ref<B_Item>& candidate) const;
    bool TakesBomb(const Ref<B_Item>& candidate) const;
    void FetchMarkedItem();
    void NothingToFetch();
    /// The area whose neighbours the bot walks on to.
    Ref<G_PathArea> WalkOnFrom() const;
    /// A random point of the safe circle, or of the current area in a scene without fog.
    void WalkToSafePoint();

    // G_AI_CharacterCtrl.Decisions.cpp: the weapon state, fight or flight, the fog
    void Step_WeaponState();
    void ReloadIfLow(const G_CharacterPack& pack);
    float ArmorScore() const;
    void Step_Decision();
    /// Perceived living fighters within 20; none outside every area.
    int CrowdNearby() const;
    void Flee();
    void Step_Fog();
    void RushToNextCircle(const G_PoisonFogCtrl& fog, float snap);
    /// Items and destinations this far into the circle count as in the fog.
    static constexpr float kFogMargin = 0.85f;

    // G_AI_CharacterCtrl.Wild.cpp: bosses and wild creatures
    void Step_Wild();
    void Wild_FirstStep();
    void Wild_HuntTarPlayer();
    void Wild_Runaway();
    void Wild_Behave();
    void Wild_CallPack();
    /// Idle: pauses, or walks to a roaming point by the movement behaviour.
    void Wild_Roam();
    Vector3 Wild_RoamCandidate(const G_PathArea& area) const;
    /// With a target: the state by the attack behaviour.
    void Wild_React();
    /// The creatures just called to hunt `enemy` keep it until their next search with a target.
    static void HoldTheCall(const G_AI_MapDataMgr& map, const Ref<G_CharacterState>& enemy);
    bool wildStarted = false;  // the first creature step has run

    // G_AI_CharacterCtrl.Support.cpp: shared helpers
    /// The destination: appended when the list is empty, else its first entry replaced.
    void SetDestination(Vector3 point);
    /// The nearest navigation point within `radius`, on any area; none off the mesh.
    static std::optional<Vector3> SnapWithin(Vector3 point, float radius);
    /// (x × r, 0, z × r), x the x of one random unit-disc point and z the y of another.
    static Vector3 RandomDisc(float r);
    Vector3 OwnPosition() const;
    bool InWaitScene() const;
    bool InGuideScene() const;
    /// A battle scene with poison fog, outside the guide level.
    bool InFogBattle() const;
    /// The level's fog; none in a scene without one.
    Ref<G_PoisonFogCtrl> Fog() const;
    Ref<NavAgent> Agent() const;

    /// The area that the bot's last walk to a neighbour reached.
    Ref<G_PathArea> WalkedArea;
    /// The hunting sight of the personality, which the end of the battle doesn't widen.
    float HuntSight = 0;
    /// Seconds the fighter has stayed near one spot, and that spot.
    float StallTime = 0;
    Vector3 stallAnchor;
    /// The descent's height at the last frame, and whether its reach was checked.
    float descentHeight = 0;
    bool landingChecked = false;
    bool rescueChecked = false;
};
