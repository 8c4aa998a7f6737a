/*
 * Presses F9 in the running game and looks in the data folder for the numbered PNG files, first
 * across a change of scene and then in a run launched straight into a battle.
 */
#include "playtest/GameTest.h"

#include <filesystem>

namespace {

class SaveScreenTest : public GameTest {
protected:
    bool Saved(const char* name) const {
        const std::filesystem::path file = std::filesystem::path(dataFolder.Path()) / name;
        // The size is asked only of a file that exists, since file_size throws on a missing one.
        return std::filesystem::exists(file) && std::filesystem::file_size(file) > 1000u;
    }
};

TEST_F(SaveScreenTest, F9SavesNumberedPicturesInTheDataFolderFromTheFirstSceneOn) {
    Launch();
    Step();
    Press("F9");
    Press("F9");
    EXPECT_TRUE(Saved("ScreenShot0.png"));
    EXPECT_TRUE(Saved("ScreenShot1.png"));

    // The key stays with the game when the first scene hands over.
    ASSERT_TRUE(StepUntilScene("Loading"));
    Press("F9");
    EXPECT_TRUE(Saved("ScreenShot2.png"));
}

TEST_F(SaveScreenTest, F9SavesAPictureInARunThatStartsInABattle) {
    Launch("GameField_Battle");
    ASSERT_TRUE(StepUntilScene("GameField_Battle"));
    Step();
    Press("F9");
    EXPECT_TRUE(Saved("ScreenShot0.png"));
}

}  // namespace
