#pragma once

#include "Engine/Core/Component.h"

#include <string>
#include <vector>

namespace TAVO_Data {

/// One participant of a match.
struct PlayerInfo {
    std::string pName;
    Vector3 pos;
    int charId = 0;
    int homeLevel = 0;  // the family's level
};

/// What one match shares: network or local, the player counts, the roster and the bots' names. It outlives scene
/// changes; Data_Reset returns it to its state in the menus.
class Data_Game : public Component {
public:
    static constexpr int kPlayerMax = 30;

    static Data_Game& Instance();

    /// A new local bot: a nickname that no bot has had since the pool was last filled (none unless `needName`), a
    /// random character and a random family level.
    PlayerInfo AI_GetPlayerInfoOne(bool needName);
    void Data_Reset();

    bool IsNet = false;
    int PlayerMax = kPlayerMax;
    int PlayerNum = 0;
    std::vector<PlayerInfo> list_player;
    std::vector<std::string> list_aiName;
    std::vector<std::string> list_aiNameUse;

private:
    void OnCreate() override;
};

}  // namespace TAVO_Data
