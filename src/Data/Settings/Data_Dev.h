#pragma once

#include <array>

template <class T>
class Schema;

namespace TAVO_Data {

/// Developer switches. Unless DEV_Open is set, the first load forces the release values.
class Data_Dev {
public:
    static void Describe(Schema<Data_Dev>& schema);
    /// Loaded from "Data/Data_Dev" on first use.
    static Data_Dev& Instance();

    /// Forces the release values.
    void Init();

    bool DEV_Open = false;
    bool DEV_OneToLocalGame = true;
    int DEV_TestLocalAINum = 1;
    int DEV_TestLocalPlayerHP = 100000;
    float DEV_TestLocalPlayerSpeed = 20;
    bool DEV_TestCloseAI = true;
    bool DEV_TestFastToLand = true;
    bool OPEN_TestCharId = false;
    std::array<int, 3> DEV_TestCharId{};
    bool OPEN_TestWeapon = false;
    int DEV_TestWeapon1 = 0;
    int DEV_TestWeapon2 = 0;
    int DEV_TestBomb = 0;
    bool DEV_OpenBoxFree = false;
    bool DEV_GetAllChar = false;
};

}  // namespace TAVO_Data
