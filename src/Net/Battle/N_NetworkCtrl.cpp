/*
 * Wraps one battle link, made on first need, as a scene component. What needs a link goes through
 * Link(), which creates it and binds its handlers; the state queries and Close leave a missing
 * link missing and answer with defaults or do nothing. Traffic comes back through OnFrame, which
 * polls the link; the link's callbacks then read the public handler fields at the moment of the
 * call, so a field can be assigned at any time without binding again.
 */
#include "Net/Battle/N_NetworkCtrl.h"

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Schema.h"
#include "Engine/Platform/Device.h"
#include "Net/Battle/ReConnectionData.h"
#include "Net/Wire/BattleSessionMessages.h"

namespace {

constexpr float kThreadDelaySeconds = 2;

// The fraction below a millisecond is cut off: 4 s gives 4000 ms, 0.0015 s gives 1 ms.
std::chrono::milliseconds Milliseconds(float seconds) {
    return std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
}

}  // namespace

void N_NetworkCtrl::Describe(Schema<N_NetworkCtrl>& schema) {
    schema.Field("ServerIP", &N_NetworkCtrl::ServerIP);
    schema.Field("TCPPort", &N_NetworkCtrl::TCPPort);
    schema.Field("KeepAliveInterval", &N_NetworkCtrl::KeepAliveInterval);
    schema.Field("LostAfterSeconds", &N_NetworkCtrl::LostAfterSeconds);
}

N_NetworkCtrl::N_NetworkCtrl() = default;

N_NetworkCtrl::~N_NetworkCtrl() = default;

void N_NetworkCtrl::OnFirstFrame() {
    // Messages are handled from the frame call, so frames have to go on while the game is in the
    // background.
    Device::SetRunInBackground(true);
}

void N_NetworkCtrl::OnFrame() {
    if (link_) link_->Poll();
}

BattleLink& N_NetworkCtrl::Link() {
    if (!link_) {
        link_ = std::make_unique<BattleLink>(BattleLink::Timings{
            Milliseconds(KeepAliveInterval), Milliseconds(kThreadDelaySeconds), Milliseconds(LostAfterSeconds)});
        BindHandlers(*link_);
    }
    return *link_;
}

// The link calls these only from Poll, on the main thread. Each handler is copied before it runs, since it may
// replace itself.
void N_NetworkCtrl::BindHandlers(BattleLink& link) {
    link.OnConnectionStarted = [this](TCPMsgType type, const std::vector<uint8_t>& payload) {
        const auto handler = OnConnectionStarted;
        handler(type, payload);
    };
    link.OnGameScenceData = [this](TCPMsgType type, const std::vector<uint8_t>& payload) {
        const auto handler = OnGameScenceData;
        handler(type, payload);
    };
    // A snapshot that nobody waits for is not stored.
    link.OnReconnectionData = [this](const BattleMsg::ReAllDataRequstRes& snapshot) {
        const auto handler = OnReconnectionData;
        if (!handler) return;
        // Stored before the handler runs, so that the handler finds the snapshot already in
        // ReConnectionData.
        ReConnectionData::Instance().Fill(snapshot);
        handler();
    };
    link.OnDisconnectAccidentally = [this] {
        const auto handler = OnDisconnectAccidentally;
        handler();
    };
}

void N_NetworkCtrl::ConnectToServer(Callback<ConnectionState> callback) {
    ConnectToServer(ServerIP, TCPPort, std::move(callback));
}

void N_NetworkCtrl::ConnectToServer(const std::string& ip, int32_t tcpPort, Callback<ConnectionState> callback) {
    // One listener at a time: a second call before the connect has ended replaces the first
    // callback, because the lambda below reads OnConnected only when the result arrives. It runs a
    // copy, since the listener may start another connect and so assign OnConnected while it is
    // running.
    OnConnected = std::move(callback);
    Link().Connect(ip, tcpPort, [this](ConnectionState state) {
        const auto handler = OnConnected;
        handler(state);
    });
}

void N_NetworkCtrl::ConnectionInitialization(const std::string& srvIP, int32_t tcpPort) {
    Link().Setup(srvIP, tcpPort);
}

void N_NetworkCtrl::StartToKeepAlive() {
    Link().StartToKeepAlive();
}

void N_NetworkCtrl::SendData(TCPMsgType msgType, std::span<const uint8_t> payload) {
    Link().SendData(msgType, payload);
}

void N_NetworkCtrl::Close() {
    if (link_) link_->Close();
}

ConnectionState N_NetworkCtrl::State() const {
    return link_ ? link_->State() : ConnectionState::Default;
}

void N_NetworkCtrl::SetState(ConnectionState state) {
    Link().SetState(state);
}

bool N_NetworkCtrl::KeepAlive() const {
    return link_ && link_->KeepAlive();
}

bool N_NetworkCtrl::IsConnected() const {
    return link_ && link_->IsConnected();
}

double N_NetworkCtrl::CurrentServerMS() const {
    return link_ ? link_->ServerTime().CurrentServerMS() : 0;
}

void N_NetworkCtrl::RestartServerClock() {
    Link().ServerTime().Restart();
}

void N_NetworkCtrl::SynchronizeClock(double serverMs) {
    Link().ServerTime().Sync(serverMs);
    TAVO_Data::Data_Game::Instance().IsNet = true;
}

std::vector<N_TCPMsgInfo>& N_NetworkCtrl::LaterMsgList() {
    return Link().LaterMsgList();
}
