#pragma once

// The network side of one fighter of a network battle. Every fighter carries one: the local player's (the owner),
// the other humans', the bots' and the bosses'. It turns the fighter's actions into requests to the battle server;
// on the owner it uploads the moves (at most ten a second, only while moving), applies the server's answers about
// the own fighter and the other fighters' positions, and keeps the far-player sync going; on another player's
// fighter it glides toward the positions that the server reports. A request on a link that is not connected is
// dropped by the session.

#include "Engine/Core/Callback.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Net/Battle/N_PlayerInfo.h"
#include "Net/Wire/UDPHelper.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

template <class T>
class Schema;
class BattleNetworkCtrl;
class G_CharacterState;
struct BattlefieldStoreGoods;

class N_PlayerCtrl : public Component {
public:
    static void Describe(Schema<N_PlayerCtrl>& schema);

    N_PlayerCtrl();
    ~N_PlayerCtrl() override;

    // Requests. A player id of -1 stands for this controller's own PlrInfo.NetID.

    void SendStartJumpData(int32_t plrID = -1);
    void SendJumpQuickData();
    void SendStartRollData(int32_t plrID = -1);
    void SendBloodData(bool use, int32_t plrID = -1);
    void SendWeaponActiveIndex(int index, int32_t plrID = -1);
    void SendFireData(int weaponId, const std::vector<Ref<G_CharacterState>>& hits, int32_t plrID = -1);
    void SendFireStartData(int weaponId, int bulletIndex, Vector3 end);
    void SendFireExpData(int bulletId, int bulletIndex, Vector3 position,
                         const std::vector<Ref<G_CharacterState>>& hits);
    void SendBombStartData(int bombId, int bombIndex, Vector3 start, Vector3 end);
    void SendBombExpData(int bombId, int bombIndex, Vector3 end, const std::vector<Ref<G_CharacterState>>& hits);
    void SendPickItemData(int sceneItemId, int weaponIndex, int32_t plrID = -1);
    void SendLifeAgain();
    /// Only on the owner's fighter: the callback hears the store's goods once they arrive.
    void GetBattlefieldStoreGoods(Callback<std::vector<BattlefieldStoreGoods>> callback);
    void BuyBattlefieldStoreGoods(const std::vector<int>& goodsIndexes, int32_t plrID = -1);
    void CheckHp();

    /// The fighter's initialisation calls this when it is the owner in a network battle; other identities ignore it.
    void InitOwner();
    /// The fighter on the same object, found on first use and also kept in PlrInfo.CharState.
    G_CharacterState& MState();

    Ref<BattleNetworkCtrl> BattleNetCtrl;  // on the owner's controller only
    N_PlayerInfo PlrInfo;                  // the owner's is the session's MySelf

private:
    void OnFrame() override;

    std::mutex udpLock_;
    std::vector<UDPMsgStruct> udpMsgList;  // datagrams for the owner, waiting for the main thread
    std::unique_ptr<UDPHelper> up;
    float moveDelay = -1;
    std::chrono::steady_clock::time_point lastMoveTime = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastSyncPlayerWhoFarFromYouTime = std::chrono::steady_clock::now();
    Ref<G_CharacterState> mState_;
};
