#pragma once

// The battle dispatcher, one for the whole run and kept across scene loads: it hears every battle message of the
// session and carries a network battle through its scenes: the roster in the waiting room, the battle data and the
// other fighters in the battle scene, the drop plane's route, the host's bot upload, the replay of messages held
// back while a scene loaded, the rejoin of a running battle and the reaction to a link lost by accident. Its frame
// call costs a map walk only in the frame after the battle scene was set up; the host's bot upload walks the bots
// ten times a second.
//
// Where it bites: a message that does not read, or that needs a fighter this client doesn't know, is logged with its
// bytes in the error log and dropped; play goes on with the next. Held messages are replayed in arrival order before
// any later one is handled. The three logs keep only their latest entries.

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Callback.h"
#include "Engine/Core/Routine.h"
#include "Net/Battle/BattleLog.h"
#include "Net/Battle/N_NetCtrlSingleton.h"
#include "Net/Battle/N_PlayerInfo.h"
#include "Net/Battle/N_SceneItem.h"
#include "Net/Wire/BattleLink.h"
#include "Net/Wire/BattlefieldStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

template <class T>
class Schema;
class Camera;
class G_CharacterState;
class G_LevelMgr;
class N_PlayerCtrl;
class N_SceneConfig;
class Template;
struct FireOtherInfo;
enum class NetIdentity;
struct ReConnectionData;
namespace BattleMsg {
struct HitRecord;
}

class BattleNetworkCtrl : public N_NetCtrlSingleton<BattleNetworkCtrl> {
public:
    using Payload = Callback<const std::vector<uint8_t>&>;

    /// Network ids: bots from -1999 to -1000, bosses -2000 and below.
    static constexpr int32_t kFirstBotId = -1999;
    static constexpr int32_t kLastBotId = -1000;
    static constexpr int32_t kLastBossId = -2000;
    static constexpr int kPlaneRoutes = 5;
    static constexpr float kRemoteSpeed = 8;

    static void Describe(Schema<BattleNetworkCtrl>& schema);

    /// The fighter of a network id: the local player's for MySelf.NetID, else that of its OtherPlayers entry.
    /// Throws for an id that is not known or has no fighter.
    G_CharacterState& GetPlrState(int32_t pid);
    /// Empties the logs, the held jumps, the held messages, the rosters and the items; GameSceneTime -1.
    void BattleNetInit();
    /// BattleNetInit, then the session's Close. Bound to the application's quit.
    void NetworkClose();
    /// Asks for the waiting room's roster (GetOtherPlayerReq).
    void GetAllPlrData();
    /// Asks for the battle's items (DataRequestReq).
    void DataRequest();
    /// The host's upload of its bots' and bosses' moves, at most ten times a second.
    void AiMove();
    /// Applies one battle message; never lets an error escape.
    void ReceivedData(TCPMsgType msgType, const std::vector<uint8_t>& srvData);
    /// For handlers that read a battle message themselves: records their failure as the dispatcher records its own,
    /// in the error log with the message's bytes, and in the info log.
    void RecordHandlerError(std::string_view type, const std::vector<uint8_t>& payload, std::string_view what);
    /// A scene's set-up: what its N_SceneConfig hands over, and the rejoin when a snapshot waits.
    void SceneSetUp(const N_SceneConfig& config);

    // The scene's references, copied from its N_SceneConfig.
    Ref<Camera> SceneCam;
    Ref<Object> ShadowPlayer;
    bool ShowCursor = true;
    std::string OtherPlrPrefab;
    Ref<G_LevelMgr> LvMgr;

    double GameSceneTime = -1.0;  // server ms of the battle's start
    std::map<int32_t, Ref<N_PlayerCtrl>> OtherPlayers;
    std::map<int32_t, TAVO_Data::PlayerInfo> WaitPlayers;
    std::map<int32_t, N_SceneItem> ItemsInScene;
    std::vector<N_TCPMsgInfo> waitForStateList;  // jumps held until the battle data arrived
    BattleLog strBuilder;                        // deaths
    BattleLog strBuilderEx;                      // handler errors
    BattleLog strBuilderPickUp;                  // pick-ups
    double lastSentAiPosTime = -1;               // frame clock, seconds

    // Raised by the battle handlers; set by the local player's controller, the fog, the level and the store.
    Payload OnPlayerMove;
    Payload OnPlayerFire;
    Payload OnOtherPlrMove;
    Payload OnInPosion;
    Payload OnWeaponChanged;
    Callback<> OnMyRespawn;
    Payload OnServerPrepareToShrink;
    Payload OnServerStartToShrink;
    Callback<Ref<G_CharacterState>, int32_t, int32_t> OnPlayerRespawn;
    Callback<std::string, Ref<G_CharacterState>, std::map<int16_t, BuyedGoods>> OnPlayerFinishShopping;
    Callback<std::vector<BattlefieldStoreGoods>> OnGetBattlefieldStoreGood;

private:
    void OnCreate() override;
    void OnFrame() override;

    // Looking up fighters and records
    bool IsOwn(int32_t id) const;
    /// Also of a player who left; none for an unknown id.
    Ref<N_PlayerCtrl> FindController(int32_t id) const;
    /// None for an id without a fighter.
    Ref<G_CharacterState> FindFighter(int32_t id);
    /// The record of an id: MySelf for the own, the controller's for another; null when unknown.
    N_PlayerInfo* FindRecord(int32_t id);
    std::vector<FireOtherInfo> Targets(const std::vector<BattleMsg::HitRecord>& targets, int weaponOfDeath);

    // The scene flow, once a frame
    /// The steps that a state change has made due, then the held messages that it lets through: run before any
    /// message that the session hands over, so that none overtakes them.
    void CatchUp();
    void HandOn(TCPMsgType msgType, const std::vector<uint8_t>& srvData);
    void Step_GameScene();
    void Step_WaitScene();
    void Step_Replay();
    void Step_DebugKeys();
    Ref<N_PlayerCtrl> MakeFighter(int32_t id, bool atRosterPosition);
    NetIdentity IdentityOf(int32_t id) const;
    static std::string BotName(int32_t id);
    void LaunchPlane();

    // The handlers
    void Dispatch(TCPMsgType msgType, const std::vector<uint8_t>& srvData);
    bool Forward(TCPMsgType msgType, const std::vector<uint8_t>& srvData);
    void Roster(const std::vector<uint8_t>& srvData, bool isRosterAnswer);
    void GoingToGameScene(const std::vector<uint8_t>& srvData);
    void RoomClosed(const std::vector<uint8_t>& srvData);
    void PlrLeave(const std::vector<uint8_t>& srvData);
    void Depart(int32_t id, const char* logLine);
    void DataRequestRes(const std::vector<uint8_t>& srvData);
    void PickItem(const std::vector<uint8_t>& srvData);
    void GiveMeADrink(const std::vector<uint8_t>& srvData);
    void PlayerDeath(const std::vector<uint8_t>& srvData);
    void Respawn(const std::vector<uint8_t>& srvData);
    void Suicide(const std::vector<uint8_t>& srvData);
    void SyncHp(const std::vector<uint8_t>& srvData);
    void PlayerRespawn(const std::vector<uint8_t>& srvData, bool forced);
    void Jump(TCPMsgType msgType, const std::vector<uint8_t>& srvData);
    void Dash(const std::vector<uint8_t>& srvData);
    void HealStart(const std::vector<uint8_t>& srvData);
    void HealFin(const std::vector<uint8_t>& srvData);
    void RocketLaunch(const std::vector<uint8_t>& srvData);
    void ThrowGrenade(const std::vector<uint8_t>& srvData);
    void RocketExplosion(const std::vector<uint8_t>& srvData);
    void GrenadeExplosion(const std::vector<uint8_t>& srvData);
    void StoreGoods(const std::vector<uint8_t>& srvData);
    void StoreBought(const std::vector<uint8_t>& srvData);

    // Rejoining and a link lost by accident
    void TakeScene(const N_SceneConfig& config);
    Routine BindOwner();
    void OnRejoinSnapshot();
    Routine FillFromSnapshot(ReConnectionData snapshot);
    void FillOther(const N_PlayerInfo& player);
    Routine LandFighter(Ref<G_CharacterState> fighter, Vector3 position);
    void FillOwner(const ReConnectionData& snapshot);
    void FillPack(G_CharacterState& owner, const N_PlayerInfo& record);
    void FillItems(const ReConnectionData& snapshot);
    void FillFog(const ReConnectionData& snapshot);
    void OnDisconnectAccidentally();
    bool MatchIsOver() const;
    void Reconnect();
    void OnReconnectMessage(TCPMsgType type, const std::vector<uint8_t>& payload);
    Routine ReconnectWatch();
    void GiveUpBattle();
    void Step_Notice();

    const Template& OtherTemplate();

    // Players who left: their fighters stay in the battle until the server announces their deaths.
    std::map<int32_t, Ref<N_PlayerCtrl>> departed_;
    std::shared_ptr<Template> otherTemplate_;
    std::string otherTemplateAddress_;
    bool replaying_ = false;
    int reconnectTries_ = 0;
    double reconnectStart_ = 0;    // frame clock, seconds
    double lastReconnectTry_ = 0;  // frame clock, seconds
    int32_t rejoinNetId_ = -1;     // the seat that the lost link held
    std::string pendingNotice_;    // shown in the next scene that has a notice overlay
};
