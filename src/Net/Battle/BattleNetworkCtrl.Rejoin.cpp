/*
 * Sets the connection up for each new scene and brings the player back into a battle after the
 * link was lost. OnDisconnectAccidentally starts a reconnect, OnReconnectMessage leads the new
 * link through handshake, seat and snapshot request, and FillFromSnapshot rebuilds fighters, pack,
 * items and fog. ReconnectWatch runs beside this, tries again while no handshake comes, and ends
 * in GiveUpBattle when tries or time run out. A snapshot already waiting when a scene starts
 * enters through SceneSetUp instead.
 */
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/ConnectionCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Battle/N_SceneConfig.h"
#include "Net/Battle/ReConnectionData.h"
#include "Net/Wire/BattleFlowMessages.h"
#include "Net/Wire/BattleSessionMessages.h"
#include "UI/Menu/Panels/Panel_Delay.h"

namespace {

using TAVO_Data::ItemType;

constexpr float kReconnectTrySeconds = 4;
// Counts the repeats only, as OnDisconnectAccidentally makes the first try itself. With no
// handshake at all, tries start at about 0, 4, 8, 12, 16 and 20 seconds, and the watch gives up at
// about 24.
constexpr int kReconnectTries = 5;
/// From the first try to the rejoined battle, at most.
constexpr float kRejoinSeconds = 30;
// A player at or below this HP is out for good: FillOther makes no fighter for it and FillOwner
// restores nothing. An HP of 0 or -50 is still above it, so that player is restored.
constexpr int kDeadHP = -1000;
/// The snapshot's two weapons go to the pack's slots after the starting weapon's.
constexpr int kFirstPickedWeaponSlot = 1;
constexpr const char* kHubLoader = "Load_Selection";
constexpr const char* kLostText = "linkLost";

using SceneItemOut = TAVO_Data::Data_Asset::SceneItemOut;

// The snapshot's pack, item by item, into the own fighter's: each item is made straight into the hand.

void PackWeapons(G_CharacterPack& pack, G_LevelItem& registry, const N_PlayerInfo& record) {
    for (int k = 0; k < static_cast<int>(record.Weapons.size()); ++k) {
        const int itemId = record.Weapons[k].itemId;
        // A skipped entry still uses up its index: with no weapon at k = 0, the one at k = 1 still
        // goes to slot 2.
        if (TAVO_Data::Data_Asset::GetItemTypeByID(itemId) != ItemType::weapon) continue;
        if (auto weapon = registry.CreateLevelItem(ItemType::weapon, -1, itemId, 1).As<G_Item_Weapon>()) {
            pack.Pick_Weapon(weapon, kFirstPickedWeaponSlot + k);
        }
    }
}

void PackThrowable(G_CharacterPack& pack, G_LevelItem& registry, const SceneItemOut& throwable) {
    if (TAVO_Data::Data_Asset::GetItemTypeByID(throwable.itemId) != ItemType::bomb || throwable.itemNum <= 0) return;
    if (auto bomb =
            registry.CreateLevelItem(ItemType::bomb, -1, throwable.itemId, throwable.itemNum).As<G_Item_Bomb>()) {
        pack.Pick_Bomb(bomb);
        // Written after the pick, so this bomb ends up with the snapshot's count whatever
        // Pick_Bomb did to it.
        bomb->num = throwable.itemNum;
    }
}

void PackCarried(G_CharacterPack& pack, G_LevelItem& registry, const SceneItemOut& carried) {
    const ItemType type = TAVO_Data::Data_Asset::GetItemTypeByID(carried.itemId);
    // A lambda, so that nothing is created for a type that the switch doesn't handle.
    const auto make = [&] { return registry.CreateLevelItem(type, -1, carried.itemId, carried.itemNum); };
    switch (type) {
        case ItemType::bullet:
            if (auto bullets = make().As<G_Item_Bullet>()) {
                // The amount is set before the pick, so the pack already sees the snapshot's
                // figure. The same itemNum fills num, amount or hp, depending on the type.
                bullets->num = carried.itemNum;
                pack.Pick_Bullet(bullets);
            }
            break;
        case ItemType::armor:
            if (auto armor = make().As<G_Item_Armor>()) {
                armor->amount = carried.itemNum;
                pack.Pick_Armor(armor);
            }
            break;
        case ItemType::blood:
            if (auto healing = make().As<G_Item_Blood>()) {
                healing->hp = carried.itemNum;
                pack.Pick_Blood(healing);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Scene set-up

void BattleNetworkCtrl::SceneSetUp(const N_SceneConfig& config) {
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    ReConnectionData& rejoin = ReConnectionData::Instance();
    // A waiting snapshot takes precedence over the scene's own class, so the normal state and its
    // data request are passed over.
    if (rejoin.NeedToReConnect) {
        session.SetState(ConnectionState::Reconnecting);
        // Copied before Init(), because rejoin refers to the shared instance itself.
        ReConnectionData snapshot = rejoin;
        rejoin.Init();
        // Must come before the fill, which ends at once if LvMgr is unset.
        TakeScene(config);
        RestartRoutine("FillFromSnapshot", FillFromSnapshot(std::move(snapshot)));
        return;
    }
    session.SetState(config.SceneClass);
    // States are compared by number: from InTheMatchingScene upwards the scene's objects are taken
    // over, while a negative state, below, opens a new connection.
    if (static_cast<int32_t>(config.SceneClass) >= static_cast<int32_t>(ConnectionState::InTheMatchingScene)) {
        TakeScene(config);
    }
    if (static_cast<int32_t>(session.State()) < 0) {
        BattleNetInit();
        session.ConnectionInitialization(session.ServerIP, session.TCPPort);
        session.IsHostPlr = false;
    }
}

void BattleNetworkCtrl::TakeScene(const N_SceneConfig& config) {
    SceneCam = config.SceneCam;
    ShadowPlayer = config.ShadowPlayer;
    ShowCursor = config.ShowCursor;
    OtherPlrPrefab = config.OtherPlrPrefab;
    LvMgr = config.LvMgr;
    RestartRoutine("BindOwner", BindOwner());
}

// The level builds its main fighter once the tables are loaded, which may be a frame or two after the scene.
Routine BattleNetworkCtrl::BindOwner() {
    // The wait also ends when the level goes away; otherwise it would go on with no fighter ever
    // to come.
    co_await Until([this] { return !LvMgr || LvMgr->MainPlayerState; });
    if (!LvMgr) co_return;
    N_PlayerInfo& self = N_NetworkCtrl::Instance().MySelf;
    // Set before the copy below, so that the controller's record carries the fighter too.
    self.CharState = LvMgr->MainPlayerState;
    if (const Ref<N_PlayerCtrl> controller = LvMgr->MainPlayerState->GetComponent<N_PlayerCtrl>()) {
        controller->PlrInfo = self;
    }
}

// Filling a battle from the snapshot

void BattleNetworkCtrl::OnRejoinSnapshot() {
    // Outside a battle the next battle scene's set-up takes it.
    if (!LvMgr || LvMgr->scene != G_LevelMgr::SceneType::game) return;
    ReConnectionData snapshot = ReConnectionData::Instance();
    ReConnectionData::Instance().Init();
    // The snapshot is here, so the watch must not give the battle up while the fill still waits
    // for the main fighter.
    StopRoutine("ReconnectWatch");
    RestartRoutine("FillFromSnapshot", FillFromSnapshot(std::move(snapshot)));
}

// The snapshot is taken by value because the routine goes on after its caller has returned; a
// reference could dangle.
Routine BattleNetworkCtrl::FillFromSnapshot(ReConnectionData snapshot) {
    co_await Until([this] { return !LvMgr || (LvMgr->MainPlayerState && LvMgr->MainPlayerState->IsInit); });
    if (!LvMgr) co_return;
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    for (const auto& [id, player] : snapshot.AllPlayers) {
        // The own player has a fighter from the level already and is handled by FillOwner.
        if (IsOwn(id)) continue;
        FillOther(player);
    }
    FillOwner(snapshot);
    FillItems(snapshot);
    FillFog(snapshot);
    // Set last, once everything is in place. DataRequestRes ends in the same state, so a rejoined
    // battle goes on like one entered normally.
    session.SetState(ConnectionState::FinishDataRequestInGameScene);
    Log::Info("rejoined room {} as {}", session.MySelf.RoomID, session.MySelf.NetID);
}

// A fighter already shown follows the snapshot through its record; a missing one is made where the snapshot has it.
void BattleNetworkCtrl::FillOther(const N_PlayerInfo& player) {
    const auto known = OtherPlayers.find(player.NetID);
    // An entry without a controller counts as missing, and its fighter is made below.
    if (known != OtherPlayers.end() && known->second) {
        known->second->PlrInfo.Pos = player.Pos;
        known->second->PlrInfo.HP = player.HP;
        return;
    }
    if (player.HP <= kDeadHP) return;
    // MakeFighter takes name and position from WaitPlayers, so the entry has to be there first;
    // without it the fighter would get a blank record.
    WaitPlayers[player.NetID] = {player.PName, player.Pos, player.CharID, 0};
    const Ref<N_PlayerCtrl> controller = MakeFighter(player.NetID, true);
    controller->PlrInfo.HP = player.HP;
    OtherPlayers[player.NetID] = controller;
    // The id in the name, as in "Land7", keeps the landings of several fighters apart.
    RestartRoutine("Land" + std::to_string(player.NetID), LandFighter(controller->PlrInfo.CharState, player.Pos));
}

// A fighter that is not in the plane's queue stands where it was, in the battle.
Routine BattleNetworkCtrl::LandFighter(Ref<G_CharacterState> fighter, Vector3 position) {
    // The fighter may still be initialising, or may vanish while this waits; in the second case
    // there is nothing left to place.
    co_await Until([fighter] { return !fighter || fighter->IsInit; });
    if (!fighter || !LvMgr) co_return;
    fighter->State_Chance(CharState::battle);
    LvMgr->Obj_SetPos(*fighter, position);
}

void BattleNetworkCtrl::FillOwner(const ReConnectionData& snapshot) {
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    G_CharacterState& owner = *LvMgr->MainPlayerState;
    const auto own = snapshot.AllPlayers.find(session.MySelf.NetID);
    // A player whose last life is gone stays as the battle left it.
    if (own != snapshot.AllPlayers.end() && own->second.HP <= kDeadHP) return;
    // Runs even when the snapshot holds no record of the own player, since HasJumped and Pos are
    // kept outside the player list.
    if (!snapshot.HasJumped) {
        // The plane flies again from here, so that the player can still jump.
        LvMgr->Net_PlaneCreate(session.CurrentServerMS(), 0);
    } else {
        owner.State_Chance(CharState::battle);
        LvMgr->Obj_SetPos(owner, snapshot.Pos);
    }
    // Without an own record, HP and pack stay as they are.
    if (own == snapshot.AllPlayers.end()) return;
    session.MySelf.HP = own->second.HP;
    // An HP of zero or less is kept in MySelf only. At -50, for example, SetHP is skipped but the
    // pack is still filled.
    if (own->second.HP > 0) owner.SetHP(own->second.HP);
    FillPack(owner, own->second);
}

void BattleNetworkCtrl::FillPack(G_CharacterState& owner, const N_PlayerInfo& record) {
    if (!owner.mPack) return;
    G_CharacterPack& pack = *owner.mPack;
    // LvMgr is not tested here or in FillItems; FillFromSnapshot has done that before it calls
    // them.
    G_LevelItem& registry = *LvMgr->Item();
    PackWeapons(pack, registry, record);
    PackThrowable(pack, registry, record.ThrowableItem);
    for (const auto& carried : record.Backpack) PackCarried(pack, registry, carried);
}

void BattleNetworkCtrl::FillItems(const ReConnectionData& snapshot) {
    // The map is taken over whole, times included; the level needs only the plain item records,
    // which are gathered below.
    ItemsInScene = snapshot.AllItem;
    std::vector<TAVO_Data::Data_Asset::SceneItemOut> items;
    items.reserve(snapshot.AllItem.size());
    for (const auto& [id, item] : snapshot.AllItem) items.push_back(item.SceItem);
    LvMgr->Item()->Net_InitSceneItem(items);
}

// The circle that the fog is heading for, and the shrink under way when it has started one.
void BattleNetworkCtrl::FillFog(const ReConnectionData& snapshot) {
    const Ref<G_PoisonFogCtrl> fog = Scene::FindComponent<G_PoisonFogCtrl>();
    // A radius of zero or less means there is no circle to restore.
    if (!fog || snapshot.NextRadius <= 0) return;
    // The circle has to come first, because the start below carries only a time and no circle of
    // its own.
    fog->Net_PrepareToShrink({0, snapshot.NextRadius, snapshot.NextCenter.x, snapshot.NextCenter.z});
    if (snapshot.InShrink != ReConnectionData::kNotShrinking && snapshot.TheTimeWhenServerStartToShink >= 0) {
        fog->Net_StartToShrink({snapshot.TheTimeWhenServerStartToShink, std::nullopt});
    }
}

// A link lost by accident: the same server again, and the same road into the battle.

void BattleNetworkCtrl::OnDisconnectAccidentally() {
    // Only a link lost in the waiting room or a running battle is taken up again here: once the player's match
    // is over the result stands, and the server has nothing more to say.
    if (!LvMgr || !TAVO_Data::Data_Game::Instance().IsNet || MatchIsOver()) return;
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    Log::Info("the battle link was lost; reconnecting to {}:{}", session.ServerIP, session.TCPPort);
    // Kept aside for the seat request, which goes out only after the new handshake.
    rejoinNetId_ = session.MySelf.NetID;
    session.SetState(ConnectionState::Reconnecting);
    reconnectTries_ = 0;
    reconnectStart_ = Time::Now();
    Reconnect();
    RestartRoutine("ReconnectWatch", ReconnectWatch());
}

bool BattleNetworkCtrl::MatchIsOver() const {
    if (LvMgr->IsOver) return true;
    // The level may not have built the main fighter yet; the match then counts as still running.
    const Ref<G_CharacterState> owner = LvMgr->MainPlayerState;
    return owner && owner->IsOver();
}

void BattleNetworkCtrl::Reconnect() {
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    // Both callbacks are in place before the connection is opened, so that its first message finds
    // them.
    session.OnConnectionStarted = {
        this, [this](TCPMsgType type, const std::vector<uint8_t>& payload) { OnReconnectMessage(type, payload); }};
    session.OnReconnectionData = {this, [this] { OnRejoinSnapshot(); }};
    // Each try restarts the wait that ReconnectWatch measures.
    lastReconnectTry_ = Time::Now();
    session.ConnectToServer(session.ServerIP, session.TCPPort, {this, [](ConnectionState state) {
                                                                    // Other outcomes are ignored here: a try that fails
                                                                    // is noticed by ReconnectWatch through the missing
                                                                    // handshake.
                                                                    if (state != ConnectionState::Connected) return;
                                                                    Log::Info("ReConnected:");
                                                                    N_NetworkCtrl::Instance().StartToKeepAlive();
                                                                }});
}

void BattleNetworkCtrl::OnReconnectMessage(TCPMsgType type, const std::vector<uint8_t>& payload) {
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    switch (type) {
        case TCPMsgType::ServerCheck: {
            const auto check = Decode<BattleMsg::ServerCheck>(payload);
            session.Send(BattleMsg::ClientAnswer{});
            session.PlrMoveDataType = check.moveTransport;
            // Reaching this state stops further tries in ReconnectWatch; from now on only the
            // overall time limit applies.
            session.SetState(ConnectionState::FinishHandShake);
            // If the seat request can't be made, the battle is given up at once rather than at the
            // time limit.
            if (!ConnectionCtrl::SendMatchRequest(session.MySelf.RoomID, rejoinNetId_)) GiveUpBattle();
            return;
        }
        case TCPMsgType::ReConnectRes: {
            const auto answer = Decode<BattleMsg::ReConnectRes>(payload);
            session.MySelf.RoomID = answer.roomId;
            // The ids must be set before the snapshot arrives, as FillOwner looks the player up by
            // NetID.
            session.MySelf.NetID = answer.netId;
            // While this is false, IdentityOf treats every other fighter as remote and AiMove
            // uploads nothing.
            session.IsHostPlr = false;
            // Done before the snapshot is asked for, because FillOwner may launch the plane at the
            // current server time.
            session.SynchronizeClock(answer.serverTime);
            session.Send(BattleMsg::ReAllDataRequstReq{});
            return;
        }
        case TCPMsgType::StartToMatchRes:
            // The server no longer holds this player's seat: that battle is over for it.
            return GiveUpBattle();
        default:
            return;
    }
}

Routine BattleNetworkCtrl::ReconnectWatch() {
    for (;;) {
        co_await NextFrame();
        const ConnectionState state = N_NetworkCtrl::Instance().State();
        if (state == ConnectionState::FinishDataRequestInGameScene) co_return;
        // Checked before the handshake test, so it also ends a rejoin that was answered but never
        // finished.
        if (Time::Now() - reconnectStart_ > kRejoinSeconds) break;
        const bool answered = static_cast<int32_t>(state) >= static_cast<int32_t>(ConnectionState::FinishHandShake);
        // Once the server has answered, a new connection would only break the exchange under way,
        // so the loop just waits.
        if (answered || Time::Now() - lastReconnectTry_ < kReconnectTrySeconds) continue;
        if (reconnectTries_ >= kReconnectTries) break;
        ++reconnectTries_;
        Log::Info("Try Again");
        Reconnect();
    }
    GiveUpBattle();
}

void BattleNetworkCtrl::GiveUpBattle() {
    StopRoutine("ReconnectWatch");
    // A fill still waiting must not act on a battle that is being left.
    StopRoutine("FillFromSnapshot");
    Log::Error("the battle could not be rejoined");
    pendingNotice_ = TAVO_Data::Data_Lang::Instance().GetLangOne(TAVO_Data::LangGroup::ui, kLostText);
    NetworkClose();
    // With this off, CatchUp asks the server for nothing in the scenes that follow, and
    // OnDisconnectAccidentally returns at once.
    TAVO_Data::Data_Game::Instance().IsNet = false;
    Scene::Load(kHubLoader);
}

// The notice waits for a scene with a notice overlay: the hub's.
void BattleNetworkCtrl::Step_Notice() {
    if (pendingNotice_.empty()) return;
    const Ref<Panel_Delay> overlay = Scene::FindComponent<Panel_Delay>();
    // The text is kept and looked at again next frame, through OnFrame. Clearing it after the
    // overlay has taken it makes the notice appear once.
    if (!overlay) return;
    overlay->ShowDelayResult1(pendingNotice_);
    pendingNotice_.clear();
}
