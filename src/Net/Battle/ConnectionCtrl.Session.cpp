#include "Net/Battle/ConnectionCtrl.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Wire/BattleSessionMessages.h"

namespace {

/// The loader of the waiting room, and that of the battle, which a rejoin opens.
constexpr const char* kMatchLoader = "Load_Match";
constexpr const char* kBattleLoader = "Load_Game";

}  // namespace

// Raised on the main thread for the session's messages (types below 1001) while the menu lives. A payload that does
// not read is a contained fault, logged with the object.
void ConnectionCtrl::OnSessionMessage(TCPMsgType type, const std::vector<uint8_t>& payload) {
    switch (type) {
        case TCPMsgType::ServerCheck:
            return OnServerCheck(payload);
        case TCPMsgType::StartToMatchRes:
            return OnMatchAnswer(payload);
        case TCPMsgType::ReConnectRes:
            return OnRejoinAnswer(payload);
        default:
            return;
    }
}

void ConnectionCtrl::OnServerCheck(const std::vector<uint8_t>& payload) {
    const auto check = Decode<BattleMsg::ServerCheck>(payload);
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    session.MySelf = N_PlayerInfo{};
    session.MySelf.NetID = check.netId;
    session.Send(BattleMsg::ClientAnswer{});
    session.PlrMoveDataType = check.moveTransport;
    Log::Info("N_NetworkCtrl.Instance.PlrMoveDataType:{0}", session.PlrMoveDataType);
    connState = 1;
    session.SetState(ConnectionState::FinishHandShake);
}

void ConnectionCtrl::OnMatchAnswer(const std::vector<uint8_t>& payload) {
    const auto answer = Decode<BattleMsg::StartToMatchRes>(payload);
    connState = 2;
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    if (session.MySelf.NetID <= 0) return;  // no check of ours came before it
    session.MySelf.RoomID = answer.roomId;
    session.IsHostPlr = answer.host;
    session.SynchronizeClock(answer.serverTime);
    Scene::Load(kMatchLoader);
}

void ConnectionCtrl::OnRejoinAnswer(const std::vector<uint8_t>& payload) {
    const auto answer = Decode<BattleMsg::ReConnectRes>(payload);
    connState = 2;
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    session.MySelf.RoomID = answer.roomId;
    session.MySelf.NetID = answer.netId;
    session.IsHostPlr = false;
    session.SynchronizeClock(answer.serverTime);
    session.Send(BattleMsg::ReAllDataRequstReq{});
}

// The snapshot is stored; the battle scene's set-up rebuilds the battle from it.
void ConnectionCtrl::OnRejoinSnapshot() {
    Scene::Load(kBattleLoader);
}
