#pragma once

// The snapshot of a running battle that the server sends after a rejoin, kept for the set-up of the next scene,
// which consumes it and clears it. One per runtime.

#include "Engine/Core/Math.h"
#include "Net/Battle/N_PlayerInfo.h"
#include "Net/Battle/N_SceneItem.h"

#include <cstdint>
#include <map>

namespace BattleMsg {
struct ReAllDataRequstRes;
}

struct ReConnectionData {
    static constexpr int32_t kNotShrinking = -1;

    static ReConnectionData& Instance();

    /// Nothing to rejoin, no players, no items, no fog phase.
    void Init();
    /// Init, then what the snapshot says; NeedToReConnect is set.
    void Fill(const BattleMsg::ReAllDataRequstRes& snapshot);

    bool HasJumped = false;
    Vector3 Pos{};  // y 0
    int32_t MyCharID = 0;
    bool NeedToReConnect = false;
    std::map<int32_t, N_PlayerInfo> AllPlayers;  // by NetID
    std::map<int32_t, N_SceneItem> AllItem;      // by scene item id; a snapshot may hold hundreds
    int32_t InShrink = kNotShrinking;
    double TheTimeWhenServerStartToShink = -1.0;  // server milliseconds
    Vector3 NextCenter{};                         // y 0
    float NextRadius = 0;
};
