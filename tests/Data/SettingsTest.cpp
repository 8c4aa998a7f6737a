/*
 * Checks version parsing and how the build and developer settings turn their JSON files into
 * values. A test that needs a file writes it with WriteContent before its first call to
 * Instance(), so that the load finds it.
 */
#include "Data/Settings/Data_Build.h"
#include "Data/Settings/Data_Dev.h"
#include "support/EngineTest.h"

namespace {

using namespace TAVO_Data;

class SettingsTest : public EngineTest {};

TEST_F(SettingsTest, VersionTextsGiveFourBytes) {
    // A part that is no number, is negative or exceeds 255 becomes 0 without shifting the others;
    // missing parts are 0 and a fifth is dropped. So "1.x.300.4.9" gives 1, 0, 0, 4.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"1.2.3", {1, 2, 3, 0}}, {"1.x.300.4.9", {1, 0, 0, 4}}, {"2.0", {2, 0, 0, 0}}, {"300.1.1.1", {0, 1, 1, 1}},
        {"", {0, 0, 0, 0}},      {"-1.07", {0, 7, 0, 0}}};
    for (const auto& [text, bytes] : cases) EXPECT_EQ(VersionBytes(text), bytes) << text;
}

TEST_F(SettingsTest, TheBuildRunsOnTouchAloneAndTheTestAddressWinsWhenChosen) {
    // The file asks for "PC", yet the platform reads Mobile.
    WriteContent("settings/Data/Data_Build.json", R"({"platform": "PC", "IP": "game.example", "Port": 80,
        "UseTestIP": true, "TestIP": "10.1.2.3", "TestPort": 9000, "scene_game": "GameField_Battle"})");
    Data_Build& build = Data_Build::Instance();
    EXPECT_EQ(build.GetPlatform(), BuildPlatform::Mobile);
    EXPECT_TRUE(build.CheakControl(BuildControl::Touch));
    EXPECT_FALSE(build.CheakControl(BuildControl::KeyMouse));
    EXPECT_FALSE(build.CheakControl(BuildControl::Handle));
    EXPECT_EQ(build.GetIP(), "10.1.2.3");
    EXPECT_EQ(build.GetPort(), 9000);
    EXPECT_EQ(build.scene_game, "GameField_Battle");
    EXPECT_EQ(build.Version().size(), 4u);
}

TEST_F(SettingsTest, ClosedDeveloperSwitchesTakeTheReleaseValues) {
    // Closing the switches replaces the written 5 with 30 but leaves the weapon at 1003.
    WriteContent("settings/Data/Data_Dev.json",
                 R"({"DEV_Open": false, "DEV_TestLocalAINum": 5, "DEV_TestWeapon1": 1003})");
    const Data_Dev& dev = Data_Dev::Instance();
    EXPECT_EQ(dev.DEV_TestLocalAINum, 30);
    EXPECT_FALSE(dev.DEV_TestFastToLand);
    EXPECT_EQ(dev.DEV_TestWeapon1, 1003);
}

TEST_F(SettingsTest, OpenDeveloperSwitchesStayAsWritten) {
    WriteContent("settings/Data/Data_Dev.json", R"({"DEV_Open": true, "DEV_TestLocalAINum": 5})");
    EXPECT_EQ(Data_Dev::Instance().DEV_TestLocalAINum, 5);
}

TEST_F(SettingsTest, ABrokenSettingsFileLogsAndLeavesTheDefaults) {
    // The unknown key is named in the log.
    WriteContent("settings/Data/Data_Dev.json", R"({"DEV_Open": true, "DEV_Nope": 1})");
    EXPECT_EQ(Data_Dev::Instance().DEV_TestLocalAINum, 30);
    EXPECT_TRUE(log.Contains("DEV_Nope"));
}

}  // namespace
