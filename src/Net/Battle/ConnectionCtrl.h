#pragma once

// The menu scene's front of the battle session: it chooses a game server (the remembered one for a rejoin, else the
// one that the web API picks), connects the battle link with bounded retries, points the datagram channel at the
// same server, sends the match request and handles the session's messages: the server's check, the match answer
// and the rejoin answer. Costs a clock comparison a frame while its retries run.

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

template <class T>
class Schema;
class InputField;
class Label;

class ConnectionCtrl : public Component {
public:
    static constexpr int32_t kPort = 9999;
    static constexpr int32_t kTryTimes = 5;

    /// ServerInputField, Domain, Port, UdpPort, StateText, tryTimes.
    static void Describe(Schema<ConnectionCtrl>& schema);

    /// Chooses the server and connects to it.
    void Connect();
    /// Sends the match request once the server's check has arrived.
    void StartToMatch();

    /// 0 at creation and at every try; 1 once the server's check arrived; 2 once the match or rejoin answer arrived;
    /// -2 once the tries ran out without the check.
    int32_t connState = 0;

    Ref<InputField> ServerInputField;  // optional
    std::string Domain = "127.0.0.1";
    int32_t Port = kPort;
    int32_t UdpPort = kPort;
    Ref<Label> StateText;  // optional
    int32_t cuTimes = 0;
    int32_t tryTimes = kTryTimes;

private:
    void OnFirstFrame() override;

    std::chrono::system_clock::time_point LastTryTime{};
};
