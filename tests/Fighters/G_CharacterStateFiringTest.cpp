/*
 * Checks the shooter's side of a fighter: whether this client sends its shots, how kills are
 * counted, how the end phase scales the model and where a throw lands. Most results are read
 * straight after the call; steps are needed only for a model to load or a destroyed fighter to go.
 */
#include "FighterArena.h"

#include "Data/Settings/Data_Build.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/N_NetworkCtrl.h"

namespace {

using FiringTest = FighterArena;

TEST_F(FiringTest, OnlyTheClientThatDrivesAFighterSendsItsShots) {
    struct Case {
        NetIdentity identity;
        int netId;
        bool sends;
    };
    // Bots and bosses are each tried on both sides of a limit in the id: -1000 sends and -999 does
    // not, -2000 sends and -1999 does not. A remote fighter sends with neither of its ids.
    const Case cases[] = {
        {NetIdentity::ai, -1000, true},    {NetIdentity::ai, -999, false},  {NetIdentity::boss, -2000, true},
        {NetIdentity::boss, -1999, false}, {NetIdentity::remote, 5, false}, {NetIdentity::remote, -1500, false},
    };
    for (const Case& c : cases) {
        const Ref<G_CharacterState> fighter = Place(c.identity, c.netId, {0, 0, 0});
        EXPECT_EQ(fighter->NetCanUpFire(), c.sends) << static_cast<int>(c.identity) << " " << c.netId;
    }
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    // For the owner the client's own NetID decides: nothing is sent at -1, while 7 will do.
    N_NetworkCtrl::Instance().MySelf.NetID = -1;
    EXPECT_FALSE(owner->NetCanUpFire());
    N_NetworkCtrl::Instance().MySelf.NetID = 7;
    EXPECT_TRUE(owner->NetCanUpFire());
}

TEST_F(FiringTest, KillsCountTeamCharactersAndTheTwoGreatBosses) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    // Ids 0 and 49 count as kills, 1001 and 1002 as bosses; 1003 and 1500 add to neither.
    for (int victim : {0, 49, 1001, 1002, 1003, 1500}) owner->Kill_MyAdd(victim);
    EXPECT_EQ(owner->killNum, 2);
    EXPECT_EQ(owner->killBoss, 2);
}

TEST_F(FiringTest, TheEndPhaseShrinksTheModelByItsBonus) {
    struct Case {
        float up;
        float scale;  // of the model's full size
    };
    for (const Case& c : {Case{1.3f, 0.9f}, Case{1.2f, 0.8f}, Case{1.0f, 1.0f}}) {
        const Ref<G_CharacterState> bot = Place(NetIdentity::ai, 1, {0, 0, 0});
        // The model has to be loaded first, because its transform and size are read below.
        WaitReady(bot);
        bot->SetFireEndVsUp(c.up);
        EXPECT_FLOAT_EQ(bot->fireEndVSUp, c.up);
        EXPECT_FLOAT_EQ(bot->mModel->tf_model->LocalScale().x, bot->mModel->modelSize * c.scale) << c.up;
        EXPECT_EQ(static_cast<bool>(bot->obj_fireUpEfx), c.up > 1) << c.up;
        bot->Owner().Destroy();
        Step();
    }
}

TEST_F(FiringTest, AThrowLandsWhereTheControlsAim) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    TAVO_Data::BombInfo bomb;
    bomb.flyDis = 14;
    // A touch aim is a share of the range, 0.5 x 14 = 7. A mouse aim is a distance, cut from 30 to
    // 14 but kept at (3, 0, 4), whose length is 5.
    owner->CurrentAimPos = {TAVO_Data::BuildControl::Touch, {0.5f, 0, 0}};
    EXPECT_EQ(owner->GetBombLocalPos(bomb), Vector3(7, 0, 0));
    owner->CurrentAimPos = {TAVO_Data::BuildControl::KeyMouse, {0, 0, 30}};
    EXPECT_EQ(owner->GetBombLocalPos(bomb), Vector3(0, 0, 14));
    owner->CurrentAimPos = {TAVO_Data::BuildControl::KeyMouse, {3, 0, 4}};
    EXPECT_EQ(owner->GetBombLocalPos(bomb), Vector3(3, 0, 4));
    owner->CurrentAimPos = {TAVO_Data::BuildControl::Handle, {3, 0, 4}};
    EXPECT_EQ(owner->GetBombLocalPos(bomb), Vector3(0));
}

}  // namespace
