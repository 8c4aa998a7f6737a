#pragma once

// Where the battle session stands, from a new link to the battle data. Scenes and screens read it and write it.

#include <cstdint>

enum class ConnectionState : int32_t {
    EnterGameTimeOut = -3,
    ConnectionFailed = -2,
    Default = -1,
    StartToConnect = 0,
    Connected = 1,
    FinishHandShake = 2,
    StartToEnterMatchingScene = 3,
    Reconnecting = 3,
    InTheMatchingScene = 4,
    StartToDataRequestInMatchingScene = 5,
    FinishDataRequestInMatchingScene = 6,
    StartToGameScene = 7,
    InTheGameScene = 8,
    DataRequestInGameScene = 9,
    FinishDataRequestInGameScene = 10,
};

/// Battle messages wait while a scene loads: in states 3 and 7 and below 4.
constexpr bool HoldsBattleMessages(ConnectionState state) {
    return state == ConnectionState::StartToEnterMatchingScene || state == ConnectionState::StartToGameScene ||
           static_cast<int32_t>(state) < static_cast<int32_t>(ConnectionState::InTheMatchingScene);
}
