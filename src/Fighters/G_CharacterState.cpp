/*
 * Sets a spawned fighter up and answers questions about its state and speed. Set-up runs from
 * PlayerInit through Char_Init to Char_CreateNext, which picks team or boss data by character id,
 * then derives roll and movement values, sets the model and finally enters the first state. The
 * steps hand values on through shared fields such as Identity, CharId, HomeLevel and bossInfo, so
 * each field must be filled before the step that reads it. The state tests only read State, and
 * the speed setters all end in MoveSpeed_Set.
 */
#include "Fighters/G_CharacterState.h"

#include "Data/Match/Data_Game.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Template.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Physics/Collider.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/Companions/G_CharacterLanding.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/UI_Level.h"

using namespace TAVO_Data;

namespace {

constexpr int kHomeLevelMax = 4;

// Indexed by the value of NetIdentity, so the order must follow that enum: an ai fighter with id 7
// is named "AI_7".
constexpr const char* kNamePrefix[] = {"Player_", "AI_", "Boss_", "Remote_"};

}  // namespace

void G_CharacterState::Describe(Schema<G_CharacterState>& schema) {
    schema.Field("TankPerfabs", &G_CharacterState::TankPerfabs);
    schema.Field("hudShow", &G_CharacterState::hudShow);
}

G_CharacterState::G_CharacterState() = default;
G_CharacterState::~G_CharacterState() = default;

void G_CharacterState::OnCreate() {
    FindCompanions();
    HUD_Init();
    Move_Awake();
    killNum = 0;
    killBoss = 0;
}

void G_CharacterState::FindCompanions() {
    if (const Ref<Object> level = Scene::FindWithTag("LevelMgr")) mLvMgr = level->GetComponent<G_LevelMgr>();
    mInput = GetComponent<G_CharacterInput>();
    mPack = GetComponent<G_CharacterPack>();
    mModel = GetComponent<G_CharacterModel>();
    mLanding = GetComponent<G_CharacterLanding>();
    mHomeSkill = GetComponent<G_CharHomeSkill>();
    CurrentNavAgent = GetComponent<NavAgent>();
    bodyCollider = GetComponent<Collider>();
    pAIMapDate = G_AI_MapDataMgr::Instance();
    netPlayer = GetComponent<N_PlayerCtrl>();
}

// Set-up

void G_CharacterState::PlayerInit(int netId, NetIdentity identity, PlayerInfo info) {
    // Set before NameObject and AI_Close, which both read it.
    Identity = identity;
    NetId = netId;
    NameObject();
    AI_Close();
    // The level or the network flow may have added the network view after creation.
    netPlayer = GetComponent<N_PlayerCtrl>();
    // A scene opened straight away may place fighters before the tables are in: their characters wait for them.
    if (!Data_Asset::Instance().isInit) {
        // `info` is moved into the routine here, so nothing below may run on this pass.
        RestartRoutine("PlayerInitDelay", PlayerInitDelay(netId, identity, std::move(info)));
        return;
    }
    if (Identity == NetIdentity::owner) {
        if (netPlayer && mLvMgr && mLvMgr->IsNet()) netPlayer->InitOwner();
        FireLineAndBombShow_Init();
    }
    PlayerName = info.pName;
    HUD_Show(HUDShowType::all, true);
    HUD_Show(HUDShowType::wCd, Identity == NetIdentity::owner);
    HUD_SetPlayerName();
    Move_Awake();
    // Clamped before Char_Init, which passes it on to the family skill look-up: 7 becomes 4, -1
    // becomes 0.
    HomeLevel = Clamp(info.homeLevel, 0, kHomeLevelMax);
    Char_Init(info.charId);
    // Set last, so IsOwnerUI and Net_CanSendData still answer false while Char_Init enters the
    // first state.
    IsInit = true;
}

Routine G_CharacterState::PlayerInitDelay(int netId, NetIdentity identity, PlayerInfo info) {
    co_await Until([] { return Data_Asset::Instance().isInit; });
    // Starts again from the top, so naming and AI_Close run a second time; the tables are in by
    // now, so it does not wait again.
    PlayerInit(netId, identity, std::move(info));
}

void G_CharacterState::AI_Close() {
    if (Identity == NetIdentity::owner) return;
    mAICtrl = GetComponent<G_AI_CharacterCtrl>();
    // Another player's copy is driven by the network alone, until this client takes it over as host.
    if (mAICtrl && Identity == NetIdentity::remote) mAICtrl->SetEnabled(false);
}

void G_CharacterState::NameObject() {
    Owner().SetName(kNamePrefix[static_cast<int>(Identity)] + std::to_string(NetId));
}

void G_CharacterState::Char_Init(int charId) {
    // An empty team slot plays as the character table's first row, as it does on a respawn.
    CharId = charId >= 0 ? charId : FirstTeamCharacter();
    CharIndex = 0;
    // Grants the life that Char_CreateNext uses up below; without it that call would return at
    // once.
    charHaveNext = true;
    charNeedDrop = -1;
    if (Identity == NetIdentity::owner) {
        if (const Ref<UI_Level> ui = mLvMgr->UILevel()) {
            ui->MyInfo_SetName(PlayerName, Data_Player::Instance().Char_GetUse());
        }
    }
    const CharState state = FirstStateByScene();
    // In the game scene a team character starts in the plane and its pack is not initialised here;
    // character 1001 in the same scene starts in battle, so its pack is set up at once.
    const bool packNow = mLvMgr->scene != G_LevelMgr::SceneType::game || CharId >= kBossCharId;
    if (packNow) mPack->Init();
    Char_CreateNext(true, true, state);
}

CharState G_CharacterState::FirstStateByScene() const {
    switch (mLvMgr->scene) {
        case G_LevelMgr::SceneType::learn:
            return CharState::battle;
        case G_LevelMgr::SceneType::game:
            return CharId >= kBossCharId ? CharState::battle : CharState::plane;
        case G_LevelMgr::SceneType::wait:
            break;
    }
    return CharState::wait;
}

// The order matters: the team or boss step prepares mHomeSkill and bossInfo, which Roll_Init and
// Move_Init then read. The state is entered last, on a fighter whose values are complete.
void G_CharacterState::Char_CreateNext(bool size, bool armorToZero, CharState state) {
    if (!charHaveNext) return;
    // One grant gives one life: a repeated call does nothing until charHaveNext is set again.
    charHaveNext = false;
    if (CharId < kBossCharId) {
        Char_CreateTeam();
        // Refills to the current maximum; a team character does not take a new HPMax here.
        HP_Init(HPMax, armorToZero);
    } else {
        Char_CreateBoss();
    }
    Roll_Init();
    Move_Init();
    mModel->SetModelCharId(CharId, size);
    State_Chance(state);
}

void G_CharacterState::Char_CreateTeam() {
    const auto skill = TAVO_Data::FamilySkill::OfCharacter(Data_Asset::Instance(), CharId, HomeLevel);
    mHomeSkill->Init(this, skill.homeId, skill.power, skill.arg0);
}

void G_CharacterState::Char_CreateBoss() {
    bossInfo = Data_Asset::Instance().GetBossById(CharId);
    // Replaces the name passed to PlayerInit, so the head display has to be written again.
    PlayerName = Data_Lang::Instance().GetLangOne(bossInfo.name);
    HUD_SetPlayerName();
    mHomeSkill->Home_Reset();
    // Cleared whatever `armorToZero` says, since that flag only reaches the team branch.
    Armor = 0;
    HPMax = bossInfo.hpMax;
    HP = bossInfo.hpMax;
    UpdateHPShow();
    UpdateArmorShow();
}

void G_CharacterState::HP_Init(int hpMax, bool armorToZero) {
    HPMax = hpMax;
    HP = hpMax;
    if (armorToZero) Armor = 0;
    UpdateHPShow();
    UpdateArmorShow();
}

void G_CharacterState::Roll_Init() {
    // The skill's factor scales the base cool-down: 1.25 s with a factor of 0.8 gives 1 s.
    rollCD = kRollCDBase * mHomeSkill->home0_roll;
}

void G_CharacterState::Move_Init() {
    runType = RunByWeapon::small;
    // Decided by Identity, not by CharId: fighters driven in another way keep the base speed they
    // have.
    if (Identity != NetIdentity::boss) return;
    // The boss record's speed is the base that every later speed change returns to.
    MoveSpeedBase = bossInfo.moveSpeed;
    MoveSpeed_ToBase();
}

// State groups

bool G_CharacterState::IsOwnerUI() const {
    return IsInit && Identity == NetIdentity::owner && IsMoveState();
}

bool G_CharacterState::IsMoveState() const {
    // Jump counts as moving here and as flying in IsFlyState, so the two groups overlap.
    return State == CharState::wait || State == CharState::battle || State == CharState::jump ||
           State == CharState::setPos;
}

bool G_CharacterState::IsFlyState() const {
    return State == CharState::plane || State == CharState::jump;
}

bool G_CharacterState::IsFireState() const {
    return State == CharState::wait || State == CharState::battle;
}

bool G_CharacterState::IsPickState() const {
    return State == CharState::battle;
}

bool G_CharacterState::IsHpChanceState() const {
    return State == CharState::battle;
}

bool G_CharacterState::IsFogDownState() const {
    return State == CharState::battle || State == CharState::setPos;
}

bool G_CharacterState::Net_CanSendData() const {
    // A boss answers false, although this client's bot brain drives it.
    return IsInit && (Identity == NetIdentity::owner || Identity == NetIdentity::ai);
}

// Speed

void G_CharacterState::MoveSpeed_ToBase() {
    MoveSpeed_Set(MoveSpeedBase);
}

void G_CharacterState::MoveSpeed_Mul(float num) {
    // Scales the base rather than the current speed, so repeated calls do not add up: with a base
    // of 6, calling it twice with 0.5 gives 3 both times.
    MoveSpeed_Set(MoveSpeedBase * num);
}

void G_CharacterState::MoveSpeed_Set(float num) {
    MoveSpeed = num;
    // Keeps the navigation agent in step with MoveSpeed; a fighter without an agent only stores
    // the value.
    if (CurrentNavAgent) CurrentNavAgent->SetSpeed(MoveSpeed);
}

void G_CharacterState::SetRunByWeapon(WeaponType wType) {
    // Any type other than pistol and knife uses the big offset.
    const bool small = wType == WeaponType::pistol || wType == WeaponType::knife;
    runType = small ? RunByWeapon::small : RunByWeapon::big;
}
