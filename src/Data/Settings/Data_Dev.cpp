/*
 * Ties the developer switches to their names in the settings JSON and hands out the one loaded
 * record. The first Instance call reads the asset and, unless DEV_Open is set in it, runs Init
 * over the result. Later calls return the same object untouched, so changes made during the run
 * stay.
 */
#include "Data/Settings/Data_Dev.h"

#include "Data/Settings/SettingsAsset.h"

namespace TAVO_Data {
namespace {

constexpr int kReleaseBots = 30;
constexpr int kReleaseHp = 1000;
constexpr float kReleaseSpeed = 8;

}  // namespace

void Data_Dev::Describe(Schema<Data_Dev>& s) {
    s.Field("DEV_Open", &Data_Dev::DEV_Open);
    s.Field("DEV_OneToLocalGame", &Data_Dev::DEV_OneToLocalGame);
    s.Field("DEV_TestLocalAINum", &Data_Dev::DEV_TestLocalAINum);
    s.Field("DEV_TestLocalPlayerHP", &Data_Dev::DEV_TestLocalPlayerHP);
    s.Field("DEV_TestLocalPlayerSpeed", &Data_Dev::DEV_TestLocalPlayerSpeed);
    s.Field("DEV_TestCloseAI", &Data_Dev::DEV_TestCloseAI);
    s.Field("DEV_TestFastToLand", &Data_Dev::DEV_TestFastToLand);
    s.Field("OPEN_TestCharId", &Data_Dev::OPEN_TestCharId);
    s.Field("DEV_TestCharId", &Data_Dev::DEV_TestCharId);
    s.Field("OPEN_TestWeapon", &Data_Dev::OPEN_TestWeapon);
    s.Field("DEV_TestWeapon1", &Data_Dev::DEV_TestWeapon1);
    s.Field("DEV_TestWeapon2", &Data_Dev::DEV_TestWeapon2);
    s.Field("DEV_TestBomb", &Data_Dev::DEV_TestBomb);
    s.Field("DEV_OpenBoxFree", &Data_Dev::DEV_OpenBoxFree);
    s.Field("DEV_GetAllChar", &Data_Dev::DEV_GetAllChar);
}

Data_Dev& Data_Dev::Instance() {
    auto& asset = Runtime::Service<SettingsAsset<Data_Dev>>();
    // Loaded has to be asked before Get, since Get sets the flag; asked afterwards, it would be
    // true and Init would never run.
    const bool first = !asset.Loaded();
    Data_Dev& dev = *asset.Get("Data/Data_Dev");
    // A missing file also ends here: the fresh record has DEV_Open false, so its bot count of 1
    // becomes 30.
    if (first && !dev.DEV_Open) dev.Init();
    return dev;
}

void Data_Dev::Init() {
    DEV_OneToLocalGame = true;
    DEV_TestLocalAINum = kReleaseBots;
    DEV_TestLocalPlayerHP = kReleaseHp;
    DEV_TestLocalPlayerSpeed = kReleaseSpeed;
    DEV_TestCloseAI = false;
    DEV_TestFastToLand = false;
    DEV_OpenBoxFree = false;
    DEV_GetAllChar = false;
}

}  // namespace TAVO_Data
