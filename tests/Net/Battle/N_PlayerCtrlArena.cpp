/*
 * Brings a network battle up inside one process: it loads the arena scene, links the session
 * singleton to a ScriptedServer on the loopback address, and sets fighters into the level. Start
 * creates that server, and both Sent and Flush read from it, so Start has to run before either is
 * used. Fighters placed afterwards share the level and the dispatcher found by the constructor,
 * and what they send through the session ends up in the server's record.
 */
#include "Net/Battle/N_PlayerCtrlArena.h"

#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Wire/BattleFighterMessages.h"
#include "Net/Wire/BattleSessionMessages.h"

N_PlayerCtrlArena::N_PlayerCtrlArena() {
    components = GameComponents();
    TAVO_Data::Data_Load_Server::Init();
    Scene::Load("fighter/Arena");
    Step();
    // The lookup's result is dereferenced at once, so the scene must already hold an object tagged
    // LevelMgr that carries the component.
    level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
    dispatcher = BattleNetworkCtrl::Instance();
}

void N_PlayerCtrlArena::Start(uint8_t moveTransport) {
    server = std::make_unique<ScriptedServer>(kOwnId);
    server->moveTransport = moveTransport;
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    // The connection front's part: take the id and the transport, answer the check.
    session.OnConnectionStarted =
        N_NetworkCtrl::MessageHandler::Unowned([](TCPMsgType type, const std::vector<uint8_t>& payload) {
            // Only the server's check is answered here; every other message type is dropped by
            // this handler. The id and the transport are stored before the state changes, so
            // whoever sees FinishHandShake can already read them.
            if (type != TCPMsgType::ServerCheck) return;
            N_NetworkCtrl& self = N_NetworkCtrl::Instance();
            const auto check = Decode<BattleMsg::ServerCheck>(payload);
            self.MySelf.NetID = check.netId;
            self.PlrMoveDataType = check.moveTransport;
            self.Send(BattleMsg::ClientAnswer{});
            self.SetState(ConnectionState::FinishHandShake);
        });
    session.ConnectToServer("127.0.0.1", server->Port(), Callback<ConnectionState>::Unowned([](ConnectionState state) {
                                if (state == ConnectionState::Connected) N_NetworkCtrl::Instance().StartToKeepAlive();
                            }));
    ASSERT_TRUE(WaitUntil([&] { return session.State() == ConnectionState::FinishHandShake; }, 10));
    TAVO_Data::Data_Game::Instance().IsNet = true;
    // Flush waits until the handshake's traffic has arrived, and Clear then drops it together with
    // Flush's own request. In the other order, late frames could turn up in a test's first look.
    Flush();
    server->Clear();
}

Ref<G_CharacterState> N_PlayerCtrlArena::Make(Vector3 position) {
    const Ref<Object> object = Template::Load("fighter/Fighter")->Instantiate(position, Quaternion());
    object->AddComponent<N_PlayerCtrl>();
    return object->GetComponent<G_CharacterState>();
}

void N_PlayerCtrlArena::WaitReady(const Ref<G_CharacterState>& fighter) {
    ASSERT_TRUE(StepUntil([&] { return fighter->mModel->modelIsInit && fighter->mPack->IsInit; }));
}

Ref<G_CharacterState> N_PlayerCtrlArena::PlaceOwner(Vector3 position) {
    const Ref<G_CharacterState> fighter = Make(position);
    // The view's dispatcher and the level's main player are set before PlayerInit, so they are in
    // place for whatever the initialisation reaches through them.
    fighter->GetComponent<N_PlayerCtrl>()->BattleNetCtrl = dispatcher;
    level->MainPlayerState = fighter;
    level->MainPlayer = &fighter->Owner();
    fighter->PlayerInit(kOwnId, NetIdentity::owner, TAVO_Data::PlayerInfo{"Owner", position, 0, 0});
    WaitReady(fighter);
    return fighter;
}

Ref<G_CharacterState> N_PlayerCtrlArena::PlaceOther(NetIdentity identity, int32_t netId, Vector3 position, int charId) {
    const Ref<G_CharacterState> fighter = Make(position);
    const Ref<N_PlayerCtrl> view = fighter->GetComponent<N_PlayerCtrl>();
    view->PlrInfo.NetID = netId;
    // The fighter is entered under its id before it is initialised. Unlike PlaceOwner, this leaves
    // the level's main player alone.
    dispatcher->OtherPlayers[netId] = view;
    fighter->PlayerInit(netId, identity, TAVO_Data::PlayerInfo{"Other", position, charId, 0});
    WaitReady(fighter);
    return fighter;
}

// Compares counts instead of looking for any drink request, so it can run again without a Clear:
// with two on record, it waits for the third.
void N_PlayerCtrlArena::Flush() {
    // Nothing else asks for a drink: once the server has this one, it has everything before it.
    const size_t before = Sent(TCPMsgType::GiveMeADrinkReq).size();
    N_NetworkCtrl::Instance().Send(BattleMsg::GiveMeADrinkReq{});
    ASSERT_TRUE(WaitUntil([&] { return Sent(TCPMsgType::GiveMeADrinkReq).size() > before; }, 10));
}
