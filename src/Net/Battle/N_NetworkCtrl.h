#pragma once

// The one battle-server session of the run, kept across scene loads: a component over the battle link, which does
// the threads, the reassembly, the send batch, the keep-alive and the routing. Its frame call polls the link: the
// received batch is handled, the send batch leaves, the main thread's keep-alive is queued and the connect is
// reported, in that order. Handlers belong to their components, so a screen that goes with its scene stops hearing;
// one that fails is a contained fault, and the messages after it in the batch are still handled.
//
// Costs: a poll with nothing received is two lock round trips; a received batch holds the receive lock while its
// handlers run, so the socket thread waits for a slow handler. Setting up a link joins the keep-alive thread, which
// looks at the clock every 200 ms.

#include "Engine/Core/Callback.h"
#include "Net/Battle/N_NetCtrlSingleton.h"
#include "Net/Battle/N_PlayerInfo.h"
#include "Net/Wire/BattleLink.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

template <class T>
class Schema;

class N_NetworkCtrl : public N_NetCtrlSingleton<N_NetworkCtrl> {
public:
    static constexpr const char* kLoopback = "127.0.0.1";
    static constexpr int32_t kTCPPort = 9999;
    static constexpr float kKeepAliveInterval = 4;
    static constexpr float kLostAfterSeconds = 12;

    using MessageHandler = Callback<TCPMsgType, const std::vector<uint8_t>&>;

    /// ServerIP, TCPPort, KeepAliveInterval and LostAfterSeconds.
    static void Describe(Schema<N_NetworkCtrl>& schema);

    N_NetworkCtrl();
    ~N_NetworkCtrl() override;

    /// A new link to ServerIP:TCPPort; `callback` hears how the connect ended, in a later frame.
    void ConnectToServer(Callback<ConnectionState> callback);
    void ConnectToServer(const std::string& ip, int32_t tcpPort, Callback<ConnectionState> callback);
    /// A new link without connecting: State -1, keep-alive off, the old link closed.
    void ConnectionInitialization(const std::string& srvIP, int32_t tcpPort);
    /// From the first keep-alive request on, until Close or the next link.
    void StartToKeepAlive();
    /// Frames one message into this frame's batch; dropped without notice while not connected.
    void SendData(TCPMsgType msgType, std::span<const uint8_t> payload);
    template <class M>
    void Send(const M& message) {
        Link().Send(message);
    }
    /// Keep-alive off, then the link's Disconnect.
    void Close();

    ConnectionState State() const;
    void SetState(ConnectionState state);
    bool KeepAlive() const;
    bool IsConnected() const;

    /// The server's clock in milliseconds; 0 before the first match request.
    double CurrentServerMS() const;
    /// Starts the stopwatch again: the match request does this.
    void RestartServerClock();
    /// From now on the clock reads `serverMs` plus the stopwatch's time since, at every synchronisation. The match
    /// is a network one from then on.
    void SynchronizeClock(double serverMs);

    /// Battle messages held while a scene loads; the scene flow replays them.
    std::vector<N_TCPMsgInfo>& LaterMsgList();

    // Settings. The two times are read when the first link is set up.
    std::string ServerIP = kLoopback;
    int32_t TCPPort = kTCPPort;
    float KeepAliveInterval = kKeepAliveInterval;  // seconds; the keep-alive thread waits 2 more
    float LostAfterSeconds = kLostAfterSeconds;    // without a keep-alive answer while keep-alive is on

    // Read and written by the connection, the scene flow and the battle handlers.
    bool IsHostPlr = false;
    uint8_t PlrMoveDataType = 0;  // 0: own moves over this link, otherwise over datagrams
    N_PlayerInfo MySelf;

    Callback<ConnectionState> OnConnected;
    MessageHandler OnConnectionStarted;   // session messages, below 1001
    MessageHandler OnGameScenceData;      // battle messages, 1001 and above
    Callback<> OnReconnectionData;        // after a rejoin snapshot was stored in ReConnectionData
    Callback<> OnDisconnectAccidentally;  // once, when keep-alive answers stop

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    /// Made on first need, with the keep-alive times of that moment.
    BattleLink& Link();
    void BindHandlers(BattleLink& link);

    std::unique_ptr<BattleLink> link_;
};
