// The level manager's part of a network battle: the owner waits for its network id, the level and the fog listen to
// the battle dispatcher, and the HUD counts the humans of its roster.

#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "support/EngineTest.h"

namespace {

class LevelMgrNetTest : public EngineTest {
protected:
    LevelMgrNetTest() {
        components = GameComponents();
        TAVO_Data::Data_Load_Server::Init();
    }
};

TEST_F(LevelMgrNetTest, TheOwnerWaitsForItsNetworkIdAndTheLevelListensToTheDispatcher) {
    TAVO_Data::Data_Game::Instance().IsNet = true;
    TAVO_Data::Data_Game::Instance().PlayerNum = 1;
    BattleNetworkCtrl& dispatcher = BattleNetworkCtrl::Instance();
    // The room's final roster: two other players and a bot, not yet made.
    for (const int32_t id : {3, 7, -1005}) dispatcher.OtherPlayers[id] = {};

    Scene::Load("level/Battle");
    Step(2);
    G_LevelMgr& level = Scene::FindWithTag("LevelMgr")->Get<G_LevelMgr>();
    const Ref<G_CharacterState> owner = level.MainPlayerState;
    ASSERT_TRUE(owner);
    EXPECT_FALSE(owner->IsInit) << "no network id yet";
    const Ref<N_PlayerCtrl> view = owner->Owner().GetComponent<N_PlayerCtrl>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->BattleNetCtrl.Get(), &dispatcher);
    EXPECT_EQ(level.networkCtrl.Get(), &dispatcher);
    EXPECT_TRUE(level.AIPlayers.empty()) << "the server's roster brings the bots";
    EXPECT_EQ(EventLabels("InGame_GameStart"), std::vector<std::string>{"3"});
    ASSERT_TRUE(level.RelatePoisionFogCtrl);
    EXPECT_EQ(level.RelatePoisionFogCtrl->BatNT.Get(), &dispatcher);
    EXPECT_TRUE(dispatcher.OnServerPrepareToShrink);
    EXPECT_FALSE(dispatcher.OnPlayerRespawn);

    N_NetworkCtrl::Instance().MySelf.NetID = 5;
    StepUntil([&] { return owner->IsInit; });
    EXPECT_EQ(owner->NetId, 5);
    EXPECT_EQ(owner->Owner().Name(), "Player_5");
    EXPECT_TRUE(view->IsOwner());
    EXPECT_TRUE(dispatcher.OnPlayerRespawn);
    EXPECT_TRUE(dispatcher.OnPlayerFinishShopping);
    EXPECT_TRUE(dispatcher.OnPlayerFire) << "the owner's view hears the shots";
}

}  // namespace
