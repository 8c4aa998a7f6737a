#pragma once

// The battle dispatcher, one for the whole run and kept across scene loads: it hears every battle message of the
// session and carries a network battle through its scenes: the roster in the waiting room, the battle data and the
// other fighters in the battle scene, the drop plane's route, the host's bot upload, the replay of messages held
// back while a scene loaded, and the reaction to a link lost by accident. Its frame call costs a map walk only in
// the frame after the battle scene was set up; the host's bot upload walks the bots ten times a second.

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Callback.h"
#include "Net/Battle/N_NetCtrlSingleton.h"
#include "Net/Battle/N_PlayerInfo.h"
#include "Net/Battle/N_SceneItem.h"
#include "Net/Wire/BattleLink.h"
#include "Net/Wire/BattlefieldStore.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <sstream>
#include <vector>

template <class T>
class Schema;
class Camera;
class G_CharacterState;
class G_LevelMgr;
class N_PlayerCtrl;

class BattleNetworkCtrl : public N_NetCtrlSingleton<BattleNetworkCtrl> {
public:
    using Payload = Callback<const std::vector<uint8_t>&>;

    static void Describe(Schema<BattleNetworkCtrl>& schema);

    /// The fighter of a network id: the local player's for MySelf.NetID, else that of its OtherPlayers entry.
    /// Throws for an id that is not known.
    G_CharacterState& GetPlrState(int32_t pid);
    /// Empties the logs, the held jumps, the rosters and the items; GameSceneTime -1.
    void BattleNetInit();
    /// BattleNetInit, then the session's Close. Bound to the application's quit.
    void NetworkClose();
    /// Asks for the waiting room's roster (GetOtherPlayerReq).
    void GetAllPlrData();
    /// Asks for the battle's items (DataRequestReq).
    void DataRequest();
    /// The host's upload of its bots' and bosses' moves, at most ten times a second.
    void AiMove();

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
    std::ostringstream strBuilder;               // deaths
    std::ostringstream strBuilderEx;             // handler errors
    std::ostringstream strBuilderPickUp;         // pick-ups
    std::chrono::steady_clock::time_point lastSentAiPosTime{};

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
    void OnFirstFrame() override;
    void OnFrame() override;
};
