#pragma once

#include "Fighters/G_CharacterState.h"
#include "Net/Battle/ScriptedServer.h"
#include "support/EngineTest.h"

#include <memory>

class BattleNetworkCtrl;
class G_LevelMgr;
class N_PlayerCtrl;

/// The fighters' yard as a network battle: the session linked to a recording server, which gave the local player its
/// id, and fighters with their network views as the level and the network flow make them.
class N_PlayerCtrlArena : public EngineTest {
protected:
    static constexpr int32_t kOwnId = 5;

    N_PlayerCtrlArena();

    /// Links the session to a new server that sends moves over datagrams unless `moveTransport` is 0.
    void Start(uint8_t moveTransport = 0);
    /// The local player, initialised with its view bound to the dispatcher, its pack ready.
    Ref<G_CharacterState> PlaceOwner(Vector3 position);
    /// Another fighter that the dispatcher knows under `netId`.
    Ref<G_CharacterState> PlaceOther(NetIdentity identity, int32_t netId, Vector3 position, int charId = 0);
    /// Steps until the server holds everything sent so far.
    void Flush();
    std::vector<std::vector<uint8_t>> Sent(TCPMsgType type) const { return server->Payloads(type); }

    std::unique_ptr<ScriptedServer> server;
    Ref<G_LevelMgr> level;
    Ref<BattleNetworkCtrl> dispatcher;

private:
    Ref<G_CharacterState> Make(Vector3 position);
    void WaitReady(const Ref<G_CharacterState>& fighter);
};
