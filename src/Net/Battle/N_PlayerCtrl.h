#pragma once

// The network side of one fighter of a network battle. Every fighter carries one: the local player's (the owner),
// the other humans', the bots' and the bosses'. It turns the fighter's actions into requests to the battle server;
// on the owner it uploads the moves (at most ten a second, only while moving), applies the server's answers about
// the own fighter and the other fighters' positions, and keeps the far-player sync going; on another player's
// fighter it glides toward the positions that the server reports. A request on a link that is not connected is
// dropped by the session.
//
// Costs: a frame is a few comparisons; the owner's frame also drains its datagram list under one lock. Timers run on
// the frame clock, which follows the wall clock in play and keeps tests exact.
//
// Where it bites: the owner's record is the session's MySelf, not PlrInfo; Record() gives the right one. The owner's
// datagrams go through one channel for the whole run, and an owner that starts drops what its predecessor left. The
// owner's handlers replace whatever the dispatcher's six callbacks held, so the last owner initialised hears them. A
// bound handler that meets a payload it can't read, or an id it needs and doesn't know, logs it and applies nothing.

#include "Engine/Core/Callback.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Net/Battle/N_PlayerInfo.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/UDPHelper.h"

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

template <class T>
class Schema;
class BattleNetworkCtrl;
class G_CharacterState;
struct BattlefieldStoreGoods;
namespace BattleMsg {
struct PosRecord;
}

class N_PlayerCtrl : public Component {
public:
    static constexpr double kMoveUploadSeconds = 0.1;
    static constexpr double kHostFarSyncSeconds = 0.3;
    static constexpr double kFarSyncSeconds = 2;
    static constexpr float kSnapDistance = 5.5f;    // a server position this far away moves the own fighter there
    static constexpr float kCatchUpDistance = 2;    // a remote fighter this far behind runs at twice its speed
    static constexpr int32_t kFirstBossId = -2000;  // bosses from here down
    static constexpr int32_t kFirstBotId = -1000;   // bots and bosses from here down

    static void Describe(Schema<N_PlayerCtrl>& schema);

    N_PlayerCtrl();
    ~N_PlayerCtrl() override;

    // Requests. A player id of -1 stands for this controller's own PlrInfo.NetID.

    void SendStartJumpData(int32_t plrID = -1);
    void SendJumpQuickData();
    void SendStartRollData(int32_t plrID = -1);
    void SendBloodData(bool use, int32_t plrID = -1);
    void SendWeaponActiveIndex(int index, int32_t plrID = -1);
    /// The hit fighters go as their network ids; fighters without a network view are left out.
    void SendFireData(int weaponId, const std::vector<Ref<G_CharacterState>>& hits, int32_t plrID = -1);
    void SendFireStartData(int weaponId, int bulletIndex, Vector3 end);
    void SendFireExpData(int bulletId, int bulletIndex, Vector3 position,
                         const std::vector<Ref<G_CharacterState>>& hits);
    void SendBombStartData(int bombId, int bombIndex, Vector3 start, Vector3 end);
    void SendBombExpData(int bombId, int bombIndex, Vector3 end, const std::vector<Ref<G_CharacterState>>& hits);
    void SendPickItemData(int sceneItemId, int weaponIndex, int32_t plrID = -1);
    /// Also forgets the weapon that last brought this record to 0 HP.
    void SendLifeAgain();
    /// Only on the owner's fighter: the callback hears the store's goods once they arrive.
    void GetBattlefieldStoreGoods(Callback<std::vector<BattlefieldStoreGoods>> callback);
    void BuyBattlefieldStoreGoods(const std::vector<int>& goodsIndexes, int32_t plrID = -1);
    void CheckHp();

    /// The fighter's initialisation calls this when it is the owner in a network battle; other identities ignore it.
    void InitOwner();
    /// The fighter on the same object, found on first use and also kept in PlrInfo.CharState.
    G_CharacterState& MState();
    /// The record that this controller speaks for: the session's MySelf on the owner's fighter, else PlrInfo.
    N_PlayerInfo& Record();
    bool IsOwner() const { return owner_; }

    // The owner's handlers, bound to the dispatcher by InitOwner; each takes the message's payload.

    void OnPlayerMoveRes(const std::vector<uint8_t>& payload);
    void OnFireRes(const std::vector<uint8_t>& payload);
    void OnInPosionRes(const std::vector<uint8_t>& payload);
    void OnMyRespawn();
    void OnSwitchWeaponRes(const std::vector<uint8_t>& payload);
    void OnOtherPlayerPosRes(const std::vector<uint8_t>& payload);

    Ref<BattleNetworkCtrl> BattleNetCtrl;  // on the owner's controller only
    N_PlayerInfo PlrInfo;                  // the owner's is the session's MySelf

private:
    void OnFrame() override;

    // N_PlayerCtrl.Requests.cpp
    int32_t IdOr(int32_t plrID);
    /// The network ids of the fighters that have a network view, in order.
    static std::vector<int32_t> NetIdsOf(const std::vector<Ref<G_CharacterState>>& hits);

    // N_PlayerCtrl.Owner.cpp
    void BindHandlers(BattleNetworkCtrl& dispatcher);
    void Owner_Frame();
    void Owner_CheatKeys();
    void Owner_UploadMove();
    void Owner_SyncFarPlayers();
    void Owner_DrainDatagrams();
    void SendDatagram(const std::function<void()>& send);
    void ApplyOwnPosition(float x, float z);
    void ApplyOwnHp(int32_t hp);
    /// The fighter of a known id, or none: the own one for MySelf.NetID, else an OtherPlayers entry's.
    Ref<G_CharacterState> KnownFighter(int32_t netId);
    N_PlayerInfo* KnownRecord(int32_t netId);
    void ApplyPositions(const std::vector<BattleMsg::PosRecord>& records);
    /// Runs one handler; what it throws is logged with the message's type and bytes, and play goes on.
    void Guarded(std::string_view type, const std::vector<uint8_t>& payload, const std::function<void()>& handle);

    // N_PlayerCtrl.Remote.cpp
    void OtherPlrMove();

    bool owner_ = false;
    bool posKnown_ = false;  // a position update has named this fighter
    bool udpFailing_ = false;
    /// Datagrams for the owner, appended on the helper's thread and drained on the main thread.
    struct DatagramList {
        std::mutex lock;
        std::vector<UDPMsgStruct> udpMsgList;
    };
    /// The owner's datagram channel, one for the run: the server may know the client by the port it sends from, so
    /// the waiting room's and the battle's owners share one socket.
    struct OwnerChannel {
        std::shared_ptr<DatagramList> list = std::make_shared<DatagramList>();
        std::unique_ptr<UDPHelper> helper;
    };

    std::shared_ptr<DatagramList> udpList_;
    UDPHelper* up = nullptr;  // the run's, which outlives every fighter
    float moveDelay = -1;
    double lastMoveTime = 0;  // frame clock, seconds
    double lastSyncPlayerWhoFarFromYouTime = 0;
    Ref<G_CharacterState> mState_;
};
