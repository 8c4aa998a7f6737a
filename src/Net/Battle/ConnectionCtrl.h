#pragma once

// The menu scene's front of the battle session: it chooses a game server (the remembered one for a rejoin, else the
// one that the web API picks), connects the battle link with bounded retries, points the datagram channel at the
// same server, sends the match request and handles the session's messages: the server's check, the match answer
// and the rejoin answer. Costs a clock comparison a frame while its retries run.
//
// Where it bites: a host name is looked up on the main thread, which blocks for as long as the name service takes.
// Tries are made on the frame clock, 4 s apart: the first and at most `tryTimes` more; the last one is given its 4 s
// before connState turns -2. Connect begins a fresh series whatever the state of the last one.

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Net/Wire/MessageTypes.h"

#include <cstdint>
#include <string>
#include <vector>

template <class T>
class Schema;
class InputField;
class Label;
struct ResponseInfo;

class ConnectionCtrl : public Component {
public:
    static constexpr int32_t kPort = 9999;
    static constexpr int32_t kTryTimes = 5;
    static constexpr float kRetrySeconds = 4;
    static constexpr size_t kMaxTokenBytes = 255;

    /// ServerInputField, Domain, Port, UdpPort, StateText, tryTimes.
    static void Describe(Schema<ConnectionCtrl>& schema);

    /// The battle port of this run, for the command line: it replaces Port and UdpPort of every ConnectionCtrl
    /// created from then on.
    static void SetBattlePort(int32_t port);

    /// Queues the match request of this player, naming the room and network id to rejoin (-1 for a new match):
    /// state 3, the server clock restarted. False, and nothing sent, for a sign-in token too long to be carried.
    static bool SendMatchRequest(int32_t roomId, int32_t netId);

    /// Chooses the server and connects to it; a fresh series of tries.
    void Connect();
    /// Sends the match request once the server's check has arrived (session state 2); otherwise sends nothing. It
    /// names the last battle's room and id only when Connect took the road of a rejoin.
    void StartToMatch();

    /// 0 at creation and at every try; 1 once the server's check arrived; 2 once the match or rejoin answer arrived;
    /// -2 once the tries ran out without the check, the server could not be chosen or its name not looked up, or
    /// the match request could not be made.
    int32_t connState = 0;

    Ref<InputField> ServerInputField;  // optional
    std::string Domain = "127.0.0.1";
    int32_t Port = kPort;
    int32_t UdpPort = kPort;
    Ref<Label> StateText;  // optional
    int32_t cuTimes = 0;   // retries of the current series
    int32_t tryTimes = kTryTimes;

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    // Choosing and connecting
    void GetGameServer();
    void OnServerSelected(const ResponseInfo& response);
    void ConnectedToServer(const std::string& domain);
    Routine RetryConnect();
    void Fail();
    void ShowProgress(const char* hex);

    // Session messages
    void OnSessionMessage(TCPMsgType type, const std::vector<uint8_t>& payload);
    void OnServerCheck(const std::vector<uint8_t>& payload);
    void OnMatchAnswer(const std::vector<uint8_t>& payload);
    void OnRejoinAnswer(const std::vector<uint8_t>& payload);
    void OnRejoinSnapshot();

    double LastTryTime = 0;   // frame clock, seconds
    bool rejoining_ = false;  // this series goes to the remembered server
};
