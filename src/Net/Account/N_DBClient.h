#pragma once

// The account service's client, one for the run and kept across scene loads: a component over the account link,
// which sends one request at a time with an index and a time-out, keeps the link alive from a thread of its own and
// connects again when the service falls silent. Its frame call polls the link on the frame clock; replies reach
// their callbacks there, and a callback whose component is gone is skipped. It closes the link when the
// application quits.
//
// Costs: Connect closes the old link at once and blocks only for a host name's lookup.

#include "Engine/Core/Callback.h"
#include "Net/Battle/N_NetCtrlSingleton.h"
#include "Net/Wire/AccountLink.h"

#include <mutex>
#include <span>
#include <string>
#include <vector>

template <class T>
class Schema;

class N_DBClient : public N_NetCtrlSingleton<N_DBClient> {
public:
    using CallBackInfo = AccountLink::CallBackInfo;
    using DBCallBack = Callback<const CallBackInfo&>;
    static constexpr const char* kLoopback = "127.0.0.1";
    static constexpr int32_t kPort = 9998;
    static constexpr float kTimeOut = 10;

    /// Domain, Port, AutoResendData and TimeOut.
    static void Describe(Schema<N_DBClient>& schema);

    /// Opens a new link to Domain:Port; with `autoReconn` a silent link is opened again.
    void Connect(bool autoReconn);
    /// No reconnection, the link closed, keep-alive off.
    void Disconnect();
    void NetworkClose();

    /// AccountLink::kQueued, kBusy while a request is pending, kNotConnected, or kRefused for an account name
    /// longer than 255 bytes.
    int32_t SignIn(const std::string& account, const std::string& passcode, DBCallBack callback);
    int32_t SendToQueue(DB_TCPMsgType msgType, std::span<const uint8_t> data, DBCallBack callback);

    void DumpMsg();
    void DisconnectAndDumpMsg();
    void ResendData();

    const std::string& AuthData() const { return link_.AuthData(); }
    bool MsgProcessing() const { return link_.MsgProcessing(); }
    bool ConnectionEstablished() const { return link_.ConnectionEstablished(); }
    /// Raised when the link reports a disconnect, with whether it will connect again.
    Callback<bool> OnDisconnected;

    // Settings.
    std::string Domain = kLoopback;
    int32_t Port = kPort;
    bool AutoResendData = true;
    float TimeOut = kTimeOut;  // seconds, for requests and for keep-alive silence

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void ApplySettings();
    void ReportDisconnects();
    static AccountLink::DBCallBack Relay(DBCallBack callback);

    std::mutex disconnectMutex_;
    std::vector<bool> disconnects_;  // reported on the socket thread, raised in the next frame
    AccountLink link_;               // last, so that it goes first: its reports still find the list
};
