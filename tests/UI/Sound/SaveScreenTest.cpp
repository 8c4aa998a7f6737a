#include "UI/Sound/SaveScreen.h"
#include "playtest/GameTest.h"

#include <filesystem>

namespace {

class SaveScreenTest : public GameTest {};

TEST_F(SaveScreenTest, F9SavesNumberedPicturesInTheDataFolder) {
    Launch();
    Step();
    Object::Create("SaveScreen")->AddComponent<SaveScreen>();
    Press("F9");
    Press("F9");
    for (const char* name : {"ScreenShot0.png", "ScreenShot1.png"}) {
        const std::filesystem::path file = std::filesystem::path(dataFolder.Path()) / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        EXPECT_GT(std::filesystem::file_size(file), 1000u) << name;
    }
}

}  // namespace
