/*
 * Checks that the battle camera stays over the local player and that a shake dies away. The
 * fixture loads the battle scene and finds the level and camera by tag; the tests run frames and
 * compare the camera with a target worked out afresh from the player's current position.
 */
#include "App/Components.h"
#include "Data/Match/Data_Game.h"
#include "Data/Tables/Data_Load.h"
#include "Engine/Core/Scene.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraCtrl.h"
#include "Level/G_LevelMgr.h"
#include "support/EngineTest.h"

namespace {

// 34.64 up and 20 back puts the camera 40 units away on a 60 degree slope, as 34.64 / 20 is about
// tan 60.
const Vector3 kOffset{0, 34.64f, -20};

class CameraCtrlTest : public EngineTest {
protected:
    CameraCtrlTest() {
        components = GameComponents();
        TAVO_Data::Data_Load_Server::Init();
        TAVO_Data::Data_Game::Instance().PlayerNum = 1;
        Scene::Load("level/Battle");
        Step(2);
        level = Scene::FindWithTag("LevelMgr")->GetComponent<G_LevelMgr>();
        camera = Scene::FindWithTag("MainCamera")->GetComponent<G_CameraCtrl>();
    }

    Vector3 Expected() const { return level->MainPlayer->Position() + kOffset; }

    Ref<G_LevelMgr> level;
    Ref<G_CameraCtrl> camera;
};

TEST_F(CameraCtrlTest, FollowsTheOwnerInThePlaneAndOnFoot) {
    ASSERT_TRUE(camera);
    EXPECT_LT(Distance(camera->Owner().Position(), Expected()), 1e-3f);
    StepSeconds(2);
    EXPECT_GT(level->MainPlayer->Position().y, 100);
    EXPECT_LT(Distance(camera->Owner().Position(), Expected()), 1e-3f);

    level->MainPlayerState->State_Chance(CharState::battle);
    level->Obj_SetPos(*level->MainPlayerState, {30, 0, -40});
    // One frame has to cover the whole jump; a follow that eased in over several would fail here.
    Step();
    EXPECT_LT(Distance(camera->Owner().Position(), Vector3(30, 0, -40) + kOffset), 0.1f);
}

TEST_F(CameraCtrlTest, AShakeSwingsSidewaysOnceAndSettles) {
    struct Case {
        float strength;
        float swing;
    };
    // Eight times the strength gives only 2.5 times the swing. Both cases shake the same camera,
    // so a remainder of the first would upset the second.
    for (const Case c : {Case{5, 0.5f}, Case{40, 1.25f}}) {
        camera->ShakeCamera(c.strength);
        EXPECT_TRUE(camera->InShake);
        EXPECT_FLOAT_EQ(camera->ShakeOffset, c.swing);
        float widest = 0;
        for (int frame = 0; frame < 9; ++frame) {
            Step();
            widest = std::max(widest, std::abs(camera->DefaultOffset.x));
            EXPECT_LE(std::abs(camera->DefaultOffset.x), c.swing + 1e-4f);
        }
        EXPECT_GT(widest, c.swing * 0.9f);
        ASSERT_TRUE(StepUntil([&] { return !camera->InShake; }, 0.2f));
        EXPECT_EQ(camera->DefaultOffset.x, 0);
        EXPECT_EQ(camera->RotAngle, 0);
        Step();
        EXPECT_LT(Distance(camera->Owner().Position(), Expected()), 1e-3f);
    }
}

}  // namespace
