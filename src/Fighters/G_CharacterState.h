#pragma once

// The hub of every fighter: the local player, a bot, a boss or wild creature, another player's copy. It holds the
// fighter's identity and state machine, its lives, hit points and armour, its aiming and firing, the resolution of its
// shots, rockets and throws, and the display parts it carries (head display, aim line, throw marker, shadow).
//
// Costs: a frame step and a late step per fighter, each a handful of tests; visibility of other fighters is one
// distance a frame. A shot, rocket or throw allocates its target list and runs two short routines. Where it bites:
// every action is a request and an apply (`Net_...`); in a local battle the request applies at once, so callers must
// not rely on state between the two. Hits land some frames after the shot (flight time + 0.1 s) on the target's values
// of that moment; a shooter destroyed before its hits land applies none.
//
// Main thread only.

#include "Data/Tables/CharRecords.h"
#include "Data/Tables/ItemRecords.h"
#include "Data/Tables/LevelRecords.h"
#include "Engine/Core/Component.h"
#include "Engine/Navigation/NavMesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Animation;
class Collider;
class LineRenderer;
class NavAgent;
class TextMesh;
class Template;
struct Sprite;
template <class T>
class Schema;

class B_Item;
class G_AI_CharacterCtrl;
class G_AI_MapDataMgr;
class G_CharacterInput;
class G_CharacterLanding;
class G_CharacterModel;
class G_CharacterPack;
class G_CharHomeSkill;
class G_Item_Bomb;
class G_Item_Weapon;
class G_LevelMgr;
class G_PathArea;
class G_CharacterState;
class N_PlayerCtrl;
struct BattlefieldStoreGoods;

namespace TAVO_Data {
struct PlayerInfo;
enum class BuildControl;
}  // namespace TAVO_Data

/// Only `G_CharacterState::State_Chance` writes a fighter's state.
enum class CharState { wait = 0, plane = 1, jump = 2, battle = 3, dead = 4, buy = 5, setPos = 6, over = 7 };

/// Who drives a fighter: the controls (owner), this client's bot brain (ai, boss) or network events alone (remote).
enum class NetIdentity { owner = 0, ai = 1, boss = 2, remote = 3 };

/// The kind of ground a fighter stands on.
enum class CharArea { grass = 0, tree = 1 };

/// One target of a shot or explosion: its hit points and armour after the hit, and before it.
struct FireOtherInfo {
    Ref<G_CharacterState> otherPlayer;
    int hpNow = 0;  // may be 0 or below
    int armorNow = 0;
    int hpLast = 0;
    int armorLast = 0;
};

class G_CharacterState : public Component {
public:
    /// One death of this fighter.
    struct BeKillInfo {
        std::string killerName;
        int killerCharId = -1;  // -1 without a killer (the fog)
        std::shared_ptr<Sprite> killSpr;
        int myCharId = -1;
    };

    /// The run animation's offset for the weapon in hand.
    enum class RunByWeapon { small = 0, big = 2 };

    /// Where a throw would land, as the controls last set it.
    struct AimPosInfo {
        TAVO_Data::BuildControl control{};
        Vector3 pos;  // offset from the fighter
    };

    /// A rocket of this fighter in flight.
    struct BulletFlyInfo {
        int bulletIndex = 0;
        Ref<Object> obj;  // none until its object has loaded
        TAVO_Data::BulletInfo info;
        Vector3 end;
    };

    /// A throwable of this fighter in flight.
    struct BombFlyInfo {
        int bombIndex = 0;
        Ref<Object> obj;
        TAVO_Data::BombInfo info;
        Vector3 end;
    };

    /// The parts of the head display that HUD_Show switches.
    enum class HUDShowType { all, name, hp, armor, wCd };

    /// "TankPerfabs" (the test vehicle's template) and "hudShow".
    static void Describe(Schema<G_CharacterState>& schema);

    G_CharacterState();
    ~G_CharacterState() override;

    // Set-up, state tests and speed (G_CharacterState.cpp)
    /// Initialises a spawned fighter: its network id, who drives it, its name, position, character and family level.
    /// Before the tables are loaded only the identity is taken at once; the rest follows once they are.
    void PlayerInit(int NetId, NetIdentity identity, TAVO_Data::PlayerInfo info);
    void Char_Init(int charId);
    /// Sets up the character `CharId` and enters `state`; does nothing without a granted life.
    void Char_CreateNext(bool size, bool armorToZero, CharState state);
    void HP_Init(int hpMax, bool armorToZero);
    void Roll_Init();
    void Move_Init();

    // State tests
    CharState GetState() const { return State; }
    int GetHPMax() const { return HPMax; }
    int GetArmorMax() const { return ArmorMax; }
    /// Initialised, the owner, and in wait, battle, jump or setPos.
    bool IsOwnerUI() const;
    bool IsMoveState() const;
    bool IsFlyState() const;
    bool IsFireState() const;
    bool IsPickState() const;
    bool IsHpChanceState() const;
    bool IsFogDownState() const;
    bool IsOver() const { return State == CharState::over; }
    /// Initialised, and the owner or a bot of this client.
    bool Net_CanSendData() const;

    // Speed
    void MoveSpeed_ToBase();
    void MoveSpeed_Mul(float num);
    void MoveSpeed_Set(float num);
    void SetRunByWeapon(TAVO_Data::WeaponType wType);

    // The state machine: the transition, jump, landing and roll (G_CharacterState.States.cpp)
    /// The one transition.
    void State_Chance(CharState state);
    /// From the plane: ignored before set-up, outside plane and while a request is pending.
    void State_ToJump();
    void Net_StartJump(double sTime);
    void State_ToJumpQuick();
    void Net_JumpQuick();
    /// The parachute descent has landed.
    void State_ToLand();
    /// Ignored while rolling or cooling down.
    void Roll_Start();
    void Net_StartRoll();
    /// Stops healing and aiming.
    void Roll_Break();
    /// From now on the parachute balloon rises away.
    void BallonIsUp();

    // Death, lives, respawn, hit points and armour (G_CharacterState.Lives.cpp)
    /// `otherState` is none for a death without a killer (the fog). Ignored once the level is over.
    void Net_State_ToDead(Ref<G_CharacterState> otherState, int weaponId, bool haveNextChar);
    /// Whether a fighter that dies now as team character `charIndex` comes back: game scene, at most the second team
    /// character, and the fog not yet small.
    bool HaveNextChar(int charIndex) const;
    void State_ToLifeBuy();
    void Net_SetLifeBuy();
    /// The owner buys offer `index`; a bot buys every offer.
    void LifeBuy_Buy(int index);
    /// Adds (item id, count, weapon slot or -1) entries to what the next life starts with.
    void Net_LifeBuyOK(std::vector<Vector3Int> buyInfo);
    void State_ToSetPos();
    /// The respawn request: the next team character for the owner, a fresh bot profile for a bot.
    void SetToLifeAgain();
    /// The respawn apply; changes nothing without a granted life.
    void Net_LifeAgain(int charId, int homeLevel);
    void Pick_LifeBuy();
    /// The store's goods of a network battle become the offers, as many as were sent.
    void LifeBuy_NetToLocal(const std::vector<BattlefieldStoreGoods>& goods);
    /// This client has become the host: a bot or boss that the old host drove is driven here from now on.
    void RemoteToAI();

    // Hit points and armour
    /// Only in state battle; clamps to 0..HPMax.
    void SetHP(int hp);
    /// In every state; never below 0. Armour is not capped at ArmorMax.
    void SetArmor(int armor);
    /// Only in state battle.
    void UpdateHP(int hpAdd);
    void UpdateArmor(int aAdd);
    /// Only in state battle; a local battle decides the death here.
    void SetHpDownByFog(int hpDown);
    /// The safe circle has reached its last two stages.
    bool FogIsMini() const;
    /// Network battle, owner only: asks the server for the own hit points, which a kill reward may have raised.
    void Net_CheakHP();

    // Fire inputs, which the controls and the bot brain call, and the requests they make (G_CharacterState.Firing.cpp)
    /// Every frame while the fire input is held: aims, or with `realFire` fires a continuous weapon.
    void FireStay(bool isStay, bool realFire);
    /// One shot when allowed.
    void FireOnce();
    /// Ends every aiming display.
    void FireUp();
    /// State wait or battle, no shot waiting to be played, not rolling.
    bool CheakCanFire() const;
    void FireOnceReal(bool autoFire);
    void FireAimFalse(bool cameraNear, bool aniIdle);
    void BombShowFalse(bool aniIdle);
    /// Where a throw of `bInfo` lands, from the fighter.
    Vector3 GetBombLocalPos(const TAVO_Data::BombInfo& bInfo) const;
    /// Whether this client may send fire messages for the fighter.
    bool NetCanUpFire() const;
    void SetWaitFireNetTrue();
    void SetStayFireTrue(float t);

    // Running numbers of rockets and throws
    int GetBulletIndex() { return bulletIndexNum++; }
    int GetBombIndex() { return bombIndexNum++; }

    // Targets, aim and automatic fire (G_CharacterState.Targets.cpp)
    /// A tap: a continuous weapon shoots the nearest fighter.
    void FireAuto();
    /// The nearest fighter in battle within `dis`, all around; none when there is none.
    Ref<G_CharacterState> GetNearestPlayer(float dis);
    /// Aims at a fighter, with a jitter of `shark` (0 for none).
    void SetAimByFire(G_CharacterState& oState, float shark);
    void SetAimByFire(Vector3 aim);
    /// The armour rule for a hit by this fighter: (hp, armour) after it.
    Vector2Int Local_GetFireEndResult(int damage, int hp, int armor) const;
    /// The targets that have a network view, in order, this fighter left out.
    std::vector<Ref<G_CharacterState>> StateToNPlayer(const std::vector<Ref<G_CharacterState>>& others) const;

    // Shots, hits, kills and the end phase (G_CharacterState.Hits.cpp)
    /// Plays a hit-scan shot; `others` are its targets with their values after the hit.
    void Net_Fire(int weaponId, Vector3 pos, Vector3 dir, float range, std::vector<FireOtherInfo> others);
    /// Applies the hits `time` + 0.1 s from now.
    void SetOtherHPDelay(int weaponId, Vector2 damage, float time, std::vector<FireOtherInfo> others);
    /// Counts a kill of a fighter of character `charId`.
    void Kill_MyAdd(int charId);
    /// The end-phase damage multiplier; above 1 also shows the aura and shrinks the model.
    void SetFireEndVsUp(float up);

    // Rockets and throwables (G_CharacterState.Throwables.cpp)
    void Net_FireStart(int weaponId, int bulletIndex, Vector3 pos, Vector3 dir, float range, int bulletNum,
                       double sTime);
    /// The rocket `bIndex` has hit something or arrived at `pos`.
    void SetBulletExp(int bIndex, Ref<Object> tf, Vector3 pos);
    void Net_FireExp(int bulletId, int bulletIndex, Vector3 pos, std::vector<FireOtherInfo> others);
    void Net_BombStart(int bombId, int bombIndex, Vector3 pos, Vector3 end, double sTime);
    /// The throwable `bIndex` has landed.
    void SetBombExp(int bIndex, Ref<Object> tf);
    void Net_BombExp(int bombId, int bombIndex, Vector3 end, std::vector<FireOtherInfo> others);

    // Head display, markers and the model (G_CharacterState.Display.cpp)
    void HUD_Show(HUDShowType type, bool show);
    void HUD_SetHP(float f);
    void HUD_SetArmor(float f);
    void HUD_SetWeaponCD(float f);
    /// Shakes the weapon cool-down bar of the local player (a weapon that can't fire).
    void HUD_SetWeaponShark();
    /// A floating number at the fighter while its model is shown.
    void HUD_HPChance(int amount, bool isAtk, bool isArmor);
    void UpdateHPShow();
    void UpdateArmorShow();
    void UI_ResetRollShow();
    void Shadow_Show(bool show);
    void LifePos_Show(bool show);
    void Aim_Show(bool show);
    void Aim_Show_Num(float ro, float num);
    void FireLineShow(bool show, float range);
    void BombShow(bool show, Ref<G_Item_Bomb> bomb);
    /// The model up (height 0) or down (-100), once it has arrived.
    void SetModeUp(bool up);
    /// Shows or hides the model's renderers, on a change only.
    void SetModeShow1(bool show);
    void Ballon_CreateAndShow();
    void Ballon_Destroy();
    /// The local player's debugging line, to the error log.
    void Owner_Debug(const std::string& text) const;
    void ToLife_Show();

    // Companions and the level, taken at creation

    Ref<G_LevelMgr> mLvMgr;
    Ref<G_CharacterInput> mInput;
    Ref<G_CharacterPack> mPack;
    Ref<G_CharacterModel> mModel;
    Ref<G_CharacterLanding> mLanding;
    Ref<G_CharHomeSkill> mHomeSkill;
    /// The bot brain on the same object; never taken for the owner, and disabled for another player's copy.
    Ref<G_AI_CharacterCtrl> mAICtrl;
    /// The scene's map knowledge.
    Ref<G_AI_MapDataMgr> pAIMapDate;
    Ref<NavAgent> CurrentNavAgent;
    /// The network view; none in a local battle until the level or the network flow adds one.
    Ref<N_PlayerCtrl> netPlayer;
    /// The last sampled navigation point.
    ::NavHit NavHit;

    // Identity

    bool IsInit = false;
    NetIdentity Identity = NetIdentity::owner;
    CharState State = CharState::wait;  // read only: State_Chance writes it
    int NetId = -1;
    std::string PlayerName;
    std::shared_ptr<Template> TankPerfabs;
    Ref<Object> CurrentV;  // the test vehicle while it exists
    bool isJump = false;

    // Lives

    std::vector<BeKillInfo> list_beKill;
    std::vector<TAVO_Data::LifeBuyInfo> list_lifeBuy{3};
    std::vector<Vector3Int> list_buyed;  // x item id, y count, z weapon slot or -1
    int weaponIndex = 1;
    int CharId = 0;
    int CharIndex = 0;  // among the three of the team; +1 at each death
    bool charHaveNext = false;
    int HomeLevel = 0;
    int charNeedDrop = -1;  // respawn drop-in: -1 none, 0 start, 1 waiting for the model's full scale
    TAVO_Data::BossInfo bossInfo;

    // Head display

    bool hudShow = true;
    Ref<Object> tf_hpShow;
    Ref<Object> obj_hpShowCD;
    Ref<Object> tf_armorShow;
    Ref<Object> obj_ballon;
    bool ballonIsUp = false;
    Ref<Object> obj_shadow;
    Ref<Object> obj_lifePos;
    Ref<Object> obj_toLife;
    Ref<Animation> ani_tolife;
    Ref<Object> obj_aimShow;
    Ref<Object> tf_aimShow;

    // Hit points, armour and movement

    int HPMax = kHPStart;
    int HP = kHPStart;
    int ArmorMax = kArmorMaxStart;
    int Armor = 0;
    float MoveSpeedBase = kSpeedStart;
    float MoveSpeed = kSpeedStart;
    float MoveSpeedReal = kSpeedStart;  // moved this frame
    RunByWeapon runType = RunByWeapon::small;
    Vector3 CurrentDir;
    Vector3 CurrentAim;
    AimPosInfo CurrentAimPos;
    bool IsRoll = false;
    float rollSpeedMul = kRollSpeedMul;
    float rollCD = kRollCDBase;
    float rollCDNow = 1;
    /// The aim may turn the model; cleared while a shot is played.
    bool RoBool = true;

    // Firing

    Ref<LineRenderer> fireLine;
    Ref<Object> bombShow;
    bool waitFireNet = false;  // a shot is on its way or being played: blocks the next
    float waitFireNetTime = 0;
    bool isAimFire = false;
    bool isBombShow = false;
    bool isBombShowInit = false;
    bool isStayFire = false;
    float stayFiretime = 0;
    float bulletFlyMul = 1;
    float aimSpeedMul = 0;
    float fireHelpAngle = kFireHelpAngle;
    float fireEndVSUp = 1;
    Ref<Object> obj_fireUpEfx;

    // Projectiles in flight

    int bulletIndexNum = 0;
    std::map<int, BulletFlyInfo> dic_bulletFly;
    int bombIndexNum = 0;
    std::map<int, BombFlyInfo> dic_bombFly;

    // Kills

    int killNum = 0;   // of team characters
    int killBoss = 0;  // of the characters 1001 and 1002

    // Upkeep

    float FogDamgeCT = 0;
    CharArea Area = CharArea::grass;  // the ground under the fighter, read by the controls
    /// The map area the fighter stands in, checked once a second; none outside every area.
    Ref<G_PathArea> CurrentArea;
    float CheckCurrentAreaCT = 0;
    float areaUpTime = 1;  // seconds between two checks of the area
    /// Known to the map knowledge's fighter lists.
    bool CheckInAIMap = false;
    bool modelShow = true;
    float modelY = 0;  // 0 up, -100 down

    static constexpr int kHPStart = 1000;
    static constexpr int kArmorMaxStart = 1000;
    static constexpr float kSpeedStart = 6;
    static constexpr float kRollSpeedMul = 3;
    static constexpr float kRollCDBase = 1.25f;
    static constexpr float kFireHelpAngle = 40;
    static constexpr int kBossCharId = 1000;  // character ids from here are bosses and wild creatures

private:
    // G_CharacterState.cpp
    void OnCreate() override;
    Routine PlayerInitDelay(int netId, NetIdentity identity, TAVO_Data::PlayerInfo info);
    void NameObject();
    /// Ai, boss and remote fighters take their bot brain; a remote fighter's is disabled.
    void AI_Close();
    void FindCompanions();
    void Char_CreateTeam();
    void Char_CreateBoss();
    CharState FirstStateByScene() const;

    // G_CharacterState.States.cpp: entering each state
    void State_WaitOrBattle();
    void State_EnterPlane();
    void State_EnterJump();
    void State_EnterDead();
    void State_EnterSetPos();
    void State_EnterOver();
    void SetColliderOn(bool on);
    void OwnerUI_Show();
    Routine JumpDelay();
    Routine RollDelay();

    // G_CharacterState.Lives.cpp: death and the next life
    BeKillInfo MakeKillInfo(const G_CharacterState* killer, int weaponId) const;
    void ShowKillerPanel(const BeKillInfo& info);
    void LeaveTombstone();
    /// What an empty team slot comes back as: the character table's first row.
    static int FirstTeamCharacter();
    Routine NextLifeDelay();
    Routine LifeAgainDelay();
    Routine ToLifeDelay();

    // G_CharacterState.Firing.cpp
    void FireStayBomb();
    void FireStayWeapon(G_Item_Weapon& weapon, bool realFire);
    void AimStart();
    void FireCameraFar(bool far);
    void SetAimNoShow(bool show);
    void FireOnceBomb();
    void FireOnceRocket(G_Item_Weapon& weapon);
    void FireOnceShot(G_Item_Weapon& weapon, bool autoFire);

    // G_CharacterState.Targets.cpp
    std::vector<Ref<G_CharacterState>> ShotTargets(const TAVO_Data::WeaponInfo& info, bool autoFire);
    Ref<G_CharacterState> AimAssistTarget(float range);
    std::vector<FireOtherInfo> LocalShotDamage(const TAVO_Data::WeaponInfo& info,
                                               const std::vector<Ref<G_CharacterState>>& targets) const;
    void FireAutoAt(G_CharacterState& target, G_Item_Weapon& weapon);

    // G_CharacterState.Hits.cpp: playing a shot and applying its hits
    void FireAnimation(const TAVO_Data::WeaponInfo& info);
    Vector3 FirePoint() const;
    void FireConsume(int weaponId, bool bulletDown);
    Quaternion LookOf(Vector3 dir, Vector3& look) const;
    void ShowTracer(const TAVO_Data::WeaponInfo& info, const TAVO_Data::BulletInfo& bullet, Vector3 dir, float range,
                    const std::vector<FireOtherInfo>& others);
    void ShowChaseTracer(const TAVO_Data::BulletInfo& bullet, G_CharacterState& target);
    void ShowRayTracer(const TAVO_Data::WeaponInfo& info, const TAVO_Data::BulletInfo& bullet, Vector3 dir, float range,
                       std::vector<Ref<G_CharacterState>> targets);
    void ApplyHit(FireOtherInfo& hit, int weaponId, Vector2 damage);
    void ApplyLocalHit(FireOtherInfo& hit);
    void HitKills(G_CharacterState& target, int weaponId);
    Routine Net_Fire_Delay(TAVO_Data::WeaponInfo wInfo, Vector3 pos, Vector3 dir, float range,
                           std::vector<FireOtherInfo> others, float delay);
    Routine HitDelay(int weaponId, Vector2 damage, float time, std::vector<FireOtherInfo> others);

    // G_CharacterState.Throwables.cpp
    float CatchUp(double sTime) const;
    Routine Net_FireStart_Delay(TAVO_Data::WeaponInfo wInfo, int bulletIndex, Vector3 pos, Vector3 dir, float range,
                                int bulletNum, float timeGo, float delay);
    void RocketArrived(Ref<Object> obj, int bulletIndex, TAVO_Data::BulletInfo info, Vector3 pos, Vector3 look,
                       float range, float timeGo);
    Routine Net_BombStart_Delay(TAVO_Data::BombInfo bInfo, int bombIndex, Vector3 pos, Vector3 end, float timeGo,
                                float delay);
    std::vector<FireOtherInfo> LocalBlastDamage(const std::vector<Ref<G_CharacterState>>& targets, int damage) const;

    // G_CharacterState.Display.cpp: building the display parts
    void HUD_Init();
    void FireLineAndBombShow_Init();
    void HUD_SetPlayerName();
    void SetHeadName(const std::string& name);
    void Move_Awake();
    Routine ToLife_ShowDelay();
    Routine ModelUpDelay();
    Routine ModelShowDelay();

    // G_CharacterState.Upkeep.cpp: the frame and late steps
    void OnFrame() override;
    void OnLateFrame() override;
    void Step_State();
    void Step_Plane();
    void Step_Ballon();
    void Step_DropIn();
    void Step_Move();
    void Step_AimRotation();
    void Step_Roll();
    void Step_Fog();
    void Step_Visibility();
    void ShowHeldModel(bool show);
    void Step_FireTimers();
    void Step_TestVehicle();
    void Step_Ground();
    void Late_MapRegister();
    void Late_CurrentArea();

    // The head display's parts, found by name
    Ref<TextMesh> hudName;
    Ref<TextMesh> hudNameShade;  // the name again, in dark behind it
    Ref<Object> hudHp;
    Ref<Object> hudHpBar;
    Ref<Object> hudArmorBar;
    Ref<Object> hudCdPos;
    Ref<Animation> hudCdShake;
    Ref<Object> hudCdBar;
    Vector3 armorShowPos;  // where the armour part stands in the template
    Ref<Collider> bodyCollider;
    /// A gun's aim has slowed the fighter and widened the owner's camera, and the release has not given them back yet;
    /// stays set when the aim is cancelled over the cancel area, so that the release still restores them.
    bool aimSlowed = false;
};
