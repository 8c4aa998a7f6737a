/*
 * Joins the account link to the component's life: settings flow down to the link, while replies
 * and disconnects come back up. Each frame hands over the settings, polls the link and then raises
 * the disconnects that the socket thread has queued. `disconnects_` is the state shared between
 * the two threads, and it is touched only under `disconnectMutex_`. Requests go straight through
 * to the link, with their callbacks wrapped by Relay.
 */
#include "Net/Account/N_DBClient.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"

void N_DBClient::Describe(Schema<N_DBClient>& schema) {
    schema.Field("Domain", &N_DBClient::Domain);
    schema.Field("Port", &N_DBClient::Port);
    schema.Field("AutoResendData", &N_DBClient::AutoResendData);
    schema.Field("TimeOut", &N_DBClient::TimeOut);
}

// The link reports a disconnect on its socket thread, where nothing of the runtime may be touched.
void N_DBClient::OnCreate() {
    link_.OnDisconnected = [this](bool willReconnect) {
        const std::lock_guard lock(disconnectMutex_);
        disconnects_.push_back(willReconnect);
    };
}

void N_DBClient::ReportDisconnects() {
    std::vector<bool> reports;
    {
        // The lock is held only for the swap. Handlers run without it, so they can't hold up the
        // socket thread, and a report made while one runs waits for the next call instead of
        // deadlocking.
        const std::lock_guard lock(disconnectMutex_);
        reports.swap(disconnects_);
    }
    for (const bool willReconnect : reports) {
        // A copy, so a handler that replaces or clears `OnDisconnected` doesn't destroy the
        // callback while it runs.
        const auto handler = OnDisconnected;
        handler(willReconnect);
    }
}

void N_DBClient::OnFirstFrame() {
    Scene::Quitting().Add({this, [this] { NetworkClose(); }});
}

void N_DBClient::OnFrame() {
    // The public settings may change at any time; copying them each frame lets the link have them
    // before it is polled.
    ApplySettings();
    link_.Poll(Runtime::Current().Now());
    // After the poll, so a disconnect reported by then is raised in this same frame.
    ReportDisconnects();
}

void N_DBClient::ApplySettings() {
    link_.Domain = Domain;
    link_.Port = Port;
    link_.AutoResendData = AutoResendData;
    link_.TimeOut = TimeOut;
}

void N_DBClient::Connect(bool autoReconn) {
    // Connect may be called before this component's first frame, or right after a setting was
    // changed, so it can't rely on the copy made in OnFrame.
    ApplySettings();
    link_.Connect(autoReconn);
}

void N_DBClient::Disconnect() {
    link_.Disconnect();
}

void N_DBClient::NetworkClose() {
    link_.NetworkClose();
}

AccountLink::DBCallBack N_DBClient::Relay(DBCallBack callback) {
    // An empty callback must stay empty: wrapped in a lambda it would look set to the link.
    if (!callback) return {};
    return [callback = std::move(callback)](const CallBackInfo& info) { callback(info); };
}

int32_t N_DBClient::SignIn(const std::string& account, const std::string& passcode, DBCallBack callback) {
    return link_.SignIn(account, passcode, Relay(std::move(callback)));
}

int32_t N_DBClient::SendToQueue(DB_TCPMsgType msgType, std::span<const uint8_t> data, DBCallBack callback) {
    return link_.SendToQueue(msgType, data, Relay(std::move(callback)));
}

void N_DBClient::DumpMsg() {
    link_.DumpMsg();
}

void N_DBClient::DisconnectAndDumpMsg() {
    link_.DisconnectAndDumpMsg();
}

void N_DBClient::ResendData() {
    link_.ResendData();
}
