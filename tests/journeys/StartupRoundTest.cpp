// The whole offline round by fingers alone from a fresh data folder: the check screen and the loading screen, a
// nickname, the hub's start button, the waiting room, a battle lost in the fog over three lives, the result panel's
// pay, and back to the hub with the coins and the games counted; then a restart on the same data folder finds it all
// again. The match is kept small (the player and two bots) so that it fills at once; everything else is touched.
// FOGFALL_SHOTS keeps the pictures on the way.

#include "Data/Match/Data_Game.h"
#include "Data/Player/DP_Coin.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Core/Scene.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "UI/Menu/UI_Selection.h"
#include "playtest/GameTest.h"

#include <cstdlib>

using namespace TAVO_Data;

namespace {

constexpr int kSmallMatch = 3;
constexpr int kLives = 3;
constexpr int kMoveFinger = 1;
constexpr float kStickReach = 100;  // pixels from where the finger lands to a full push
constexpr float kSceneSeconds = 60;
constexpr float kLongestLife = 15 * 60;
constexpr float kResultSeconds = 30;
constexpr float kWaitingRoomSeconds = 60;

class StartupRoundTest : public GameTest {
protected:
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }
    bool ReachUsableHub() {
        return StepUntil(
            [] {
                const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
                return Scene::Name() == "Selection" && hub && hub->isInit;
            },
            kSceneSeconds);
    }
    static Data_Player& Player() { return Data_Player::Instance(); }
    static int Coins() { return Player().Coin().Coin_Get(); }
    static G_LevelMgr& Level() { return *Scene::FindComponent<G_LevelMgr>(); }
    static G_CharacterState& Owner() { return *Level().MainPlayerState; }
    static CharState OwnerState() { return Owner().GetState(); }

    /// Pushes the move stick away from the safe circle's centre until the fog has taken this life.
    bool WalkIntoTheFogUntilDead() {
        bool held = false;
        Vector2 pressedAt;
        const bool died = StepUntil(
            [&] {
                if (OwnerState() == CharState::dead) return true;
                if (!held) {
                    const std::optional<Vector2> stick = FindControl("DirMove");
                    if (!stick) return false;
                    pressedAt = *stick;
                    game->Finger(kMoveFinger, Playtest::Touch::down, pressedAt);
                    held = true;
                    return false;
                }
                const Vector3 away3 = Owner().Owner().Position() - Level().RelatePoisionFogCtrl->FogCenter;
                const Vector2 away = Normalized(Vector2(away3.x, away3.z)) * kStickReach;
                // The stick's up is the world's +z, and a window's y grows downward.
                game->Finger(kMoveFinger, Playtest::Touch::move, {pressedAt.x + away.x, pressedAt.y - away.y});
                return false;
            },
            kLongestLife);
        if (held) game->Finger(kMoveFinger, Playtest::Touch::up, pressedAt);
        Step();
        return died;
    }
};

TEST_F(StartupRoundTest, AFreshPlayerPlaysARoundOfflineAndFindsItAllAgainAfterARestart) {
    Launch();
    ASSERT_TRUE(StepUntilScene("Loading", kSceneSeconds));
    Picture("round-loading");
    ASSERT_TRUE(ReachUsableHub());
    Step();

    ASSERT_TRUE(FindControl("Name_InputField")) << "a new player is asked for a name first";
    Tap("Name_InputField");
    game->Type("雾行者");
    Step(2);
    Tap("Btn_SetName");
    ASSERT_TRUE(StepUntil([] { return Player().playerName == "雾行者"; }, 5));
    Step(10);
    Picture("round-hub");
    const std::array<int, 3> team = Player().Char_GetUse();
    const int gamesBefore = Player().Task_GetById(0).num;

    Data_Game::Instance().PlayerMax = kSmallMatch;
    Tap("开始游戏");
    ASSERT_TRUE(StepUntilScene("GameField_Wait", kSceneSeconds));
    Picture("round-waiting");
    ASSERT_TRUE(StepUntilScene("GameField_Battle", kWaitingRoomSeconds));
    ASSERT_TRUE(StepUntil([] { return Level().MainPlayerState && OwnerState() == CharState::plane; }, kSceneSeconds));
    StepSeconds(3);
    Tap("Btn_Jump");
    ASSERT_TRUE(StepUntil([] { return OwnerState() == CharState::jump; }, 2));
    Tap("Btn_JumpQuick");
    ASSERT_TRUE(StepUntil([] { return OwnerState() == CharState::battle; }, 30));
    Picture("round-landed");

    for (int life = 0; life < kLives; ++life) {
        SCOPED_TRACE("life " + std::to_string(life));
        ASSERT_TRUE(WalkIntoTheFogUntilDead());
        if (life == kLives - 1) break;
        // Nothing to buy with no coins yet: straight to placing the next character and sending it in.
        ASSERT_TRUE(StepUntil([] { return OwnerState() == CharState::buy; }, 4));
        Tap("Btn_ToSetPos");
        ASSERT_TRUE(StepUntil([] { return OwnerState() == CharState::setPos; }, 2));
        Tap("Btn_ToLife");
        ASSERT_TRUE(StepUntil([] { return OwnerState() == CharState::battle; }, 2));
    }
    ASSERT_TRUE(StepUntil([] { return OwnerState() == CharState::over; }, 4));
    ASSERT_TRUE(StepUntil([&] { return FindControl("Btn_Back").has_value(); }, kResultSeconds)) << "the way back";
    Picture("round-result");
    const int paid = Coins();
    EXPECT_GT(paid, 0) << "the result panel pays for the rank";
    Tap("Btn_Back");
    ASSERT_TRUE(ReachUsableHub());
    Step(10);
    Picture("round-back");
    EXPECT_EQ(Coins(), paid);
    EXPECT_EQ(Player().Task_GetById(0).num, gamesBefore + 1) << "the game is counted";
    EXPECT_TRUE(Shows(std::to_string(paid))) << "the hub shows the coins";

    Launch();
    ASSERT_TRUE(ReachUsableHub());
    Step(10);
    EXPECT_EQ(Player().playerName, "雾行者");
    EXPECT_EQ(Coins(), paid);
    EXPECT_EQ(Player().Char_GetUse(), team);
    EXPECT_EQ(Player().Task_GetById(0).num, gamesBefore + 1);
    EXPECT_FALSE(FindControl("Name_InputField")) << "a named player is not asked again";
    EXPECT_TRUE(Shows("雾行者"));
}

}  // namespace
