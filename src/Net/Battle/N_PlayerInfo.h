#pragma once

// The battle's record of one player: what the server last said of it, and the fighter that shows it.

#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class G_CharacterState;

struct N_PlayerInfo {
    static constexpr int32_t kNoPlayer = -1;
    static constexpr int32_t kFullHP = 1000;

    int32_t NetID = kNoPlayer;
    int32_t RoomID = 0;
    float Speed = 0;
    Vector3 Dir{};
    Vector3 AimDir{};
    Vector3 Pos{};  // on the ground plane
    /// Above 0 standing; -999 to 0 downed, with HP + 1000 left; -1000 and below dead.
    int32_t HP = kFullHP;
    Ref<G_CharacterState> CharState;  // empty until a fighter is bound to the record
    int32_t KilledByWeapon = 0;
    int32_t CharID = 0;
    std::string PName;
    std::array<TAVO_Data::Data_Asset::SceneItemOut, 2> Weapons{};
    TAVO_Data::Data_Asset::SceneItemOut ThrowableItem{};
    std::vector<TAVO_Data::Data_Asset::SceneItemOut> Backpack;
};
