/*
 * Puts the dispatcher into a running network battle without any server. The constructor loads the
 * yard, fills in the session's ids and state, and makes the client's own fighter. Tests then hand
 * encoded messages straight to the dispatcher through Receive() and read the effect from fighters,
 * level and logs. Join() adds further fighters the same way, by a message.
 */
#pragma once

// The yard of the fighters' tests as a network battle's scene, for the battle dispatcher's tests.

#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Wire/BattleMessages.h"
#include "support/EngineTest.h"

/// The yard of the fighters' tests as a network battle's scene: this client is player 7, and the dispatcher makes
/// other participants from the yard's fighter template.
class BattleNetworkCtrlTest : public EngineTest {
protected:
    static constexpr int32_t kOwn = 7;
    static constexpr int32_t kOther = 12;
    // Bots have negative ids, humans positive ones.
    static constexpr int32_t kBot = -1000;

    BattleNetworkCtrlTest() {
        components = GameComponents();
        // An empty scene for the battle's start to open.
        WriteContent("scenes/Load_Game.json", R"({"objects": []})");
        TAVO_Data::Data_Load_Server::Init();
        TAVO_Data::Data_Game::Instance().IsNet = true;
        Scene::Load("fighter/Arena");
        Step();
        level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
        BattleNetworkCtrl& net = Net();
        net.LvMgr = level;
        net.OtherPlrPrefab = "fighter/Fighter";
        N_NetworkCtrl& session = N_NetworkCtrl::Instance();
        session.MySelf.NetID = kOwn;
        session.MySelf.RoomID = 4;
        owner =
            Template::Load("fighter/Fighter")->Instantiate(Vector3(0), Quaternion())->GetComponent<G_CharacterState>();
        owner->PlayerInit(kOwn, NetIdentity::owner, {"me", Vector3(0), 0, 0});
        session.MySelf.CharState = owner;
        SetState(ConnectionState::FinishDataRequestInGameScene);
        // Model and pack become ready over several steps, so tests begin only when the fighter can
        // take hits and items.
        WaitReady(owner);
    }

    static BattleNetworkCtrl& Net() { return BattleNetworkCtrl::Instance(); }
    static void SetState(ConnectionState state) { N_NetworkCtrl::Instance().SetState(state); }
    static ConnectionState State() { return N_NetworkCtrl::Instance().State(); }
    void WaitReady(const Ref<G_CharacterState>& fighter) {
        ASSERT_TRUE(StepUntil([&] { return fighter->mModel->modelIsInit && fighter->mPack->IsInit; }));
    }
    // Encodes the message and calls the dispatcher directly, so it has been handled when this
    // returns; what the handler leaves to a later frame still needs a Step().
    template <class M>
    void Receive(const M& message) {
        Net().ReceivedData(M::kType, Encode(message));
    }
    /// Another player of the waiting room, ready to be hit.
    Ref<G_CharacterState> Join(int32_t id, float x = 3, float z = 4) {
        Receive(BattleMsg::NewPlayerEnterRes{{{.netId = id, .x = x, .z = z, .charId = 10, .name = "ann"}}});
        const Ref<G_CharacterState> fighter = Net().GetPlrState(id).Owner().GetComponent<G_CharacterState>();
        WaitReady(fighter);
        return fighter;
    }
    // Empty when nothing was logged, because back() must not be called on an empty list.
    std::string LastError() const {
        const auto& entries = Net().strBuilderEx.Entries();
        return entries.empty() ? "" : entries.back();
    }

    Ref<G_LevelMgr> level;
    Ref<G_CharacterState> owner;
};
