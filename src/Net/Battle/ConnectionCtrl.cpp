#include "Net/Battle/ConnectionCtrl.h"

#include "Data/Player/Data_Player.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Device.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Label.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_Common.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Web/WebClient.h"
#include "Net/Wire/BattleSessionMessages.h"
#include "Net/Wire/UDPHelper.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

constexpr int64_t kHttpOk = 200;
constexpr const char* kSelectUri = "gsserver/select";
constexpr const char* kYellow = "#FFFF00";
constexpr const char* kGreen = "#00FF00";
constexpr const char* kCyan = "#00FFFF";

std::optional<int32_t>& BattlePortOfRun() {
    static std::optional<int32_t> port;
    return port;
}

/// The server's choice; a member that is missing or of another type reads as its default.
struct ServerChoice {
    std::string Domain;
    int RoomID = -1;
    int Loaded = -1;
    int NetId = -1;
    std::string Error;
};

ServerChoice ReadChoice(const std::string& body) {
    const auto json = nlohmann::json::parse(body);
    ServerChoice choice;
    if (!json.is_object()) return choice;
    const auto text = [&](const char* key, std::string& into) {
        if (json.contains(key) && json[key].is_string()) into = json[key].get<std::string>();
    };
    const auto number = [&](const char* key, int& into) {
        if (json.contains(key) && json[key].is_number_integer()) into = json[key].get<int>();
    };
    text("Domain", choice.Domain);
    text("Error", choice.Error);
    number("RoomID", choice.RoomID);
    number("Loaded", choice.Loaded);
    number("NetId", choice.NetId);
    return choice;
}

bool HasRejoinKeys() {
    const auto domain = N_Common::lastDomain();
    return N_Common::lastRoomID() != N_Common::kNone && N_Common::lastNetID() != N_Common::kNone && domain &&
           !domain->empty();
}

}  // namespace

void ConnectionCtrl::Describe(Schema<ConnectionCtrl>& schema) {
    schema.Field("ServerInputField", &ConnectionCtrl::ServerInputField);
    schema.Field("Domain", &ConnectionCtrl::Domain);
    schema.Field("Port", &ConnectionCtrl::Port);
    schema.Field("UdpPort", &ConnectionCtrl::UdpPort);
    schema.Field("StateText", &ConnectionCtrl::StateText);
    schema.Field("tryTimes", &ConnectionCtrl::tryTimes);
}

void ConnectionCtrl::SetBattlePort(int32_t port) {
    BattlePortOfRun() = port;
}

void ConnectionCtrl::OnCreate() {
    if (const auto port = BattlePortOfRun()) Port = UdpPort = *port;
}

void ConnectionCtrl::OnFirstFrame() {
    if (ServerInputField) ServerInputField->SetText(Domain);
    // The dispatcher binds the session at its creation; the menu's handlers are bound after it, so that they win
    // while the menu lives.
    BattleNetworkCtrl::Instance();
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    session.OnConnectionStarted = {
        this, [this](TCPMsgType type, const std::vector<uint8_t>& payload) { OnSessionMessage(type, payload); }};
    session.OnReconnectionData = {this, [this] { OnRejoinSnapshot(); }};
}

// Choosing the server

void ConnectionCtrl::Connect() {
    StopRoutine("RetryConnect");
    cuTimes = 0;
    connState = 0;
    rejoining_ = HasRejoinKeys();
    if (rejoining_) {
        ConnectedToServer(*N_Common::lastDomain());
    } else {
        GetGameServer();
    }
}

void ConnectionCtrl::GetGameServer() {
    WebClient::Instance().WebRequest(
        kSelectUri, "{}", {this, [this](const ResponseInfo& response) { OnServerSelected(response); }}, "POST");
}

void ConnectionCtrl::OnServerSelected(const ResponseInfo& response) {
    if (response.Code != kHttpOk) {
        Log::Error("{0} {1}", response.Code, response.Error);
        return Fail();
    }
    Log::Info("{}", response.Results);
    ServerChoice choice;
    try {
        choice = ReadChoice(response.Results);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("gsserver/select: {}", error.what());
        return Fail();
    }
    if (choice.Error == "ok" && !choice.Domain.empty()) return ConnectedToServer(choice.Domain);
    if (choice.Error == "unauthorize") {
        Log::Error("DB没有登录");
    } else if (choice.Error == "no_available_server") {
        Log::Error("没有可用服务器");
    } else {
        Log::Error("gsserver/select: {}", choice.Error);
    }
    Fail();
}

// Connecting

void ConnectionCtrl::ConnectedToServer(const std::string& domain) {
    Domain = domain;
    N_Common::SetLastDomain(domain);
    const std::vector<std::string> addresses = Device::ResolveHost(domain);
    if (addresses.empty()) {
        Log::Error("the game server {} could not be found", domain);
        return Fail();
    }
    const std::string& address = addresses.front();
    ShowProgress(kYellow);
    connState = 0;
    LastTryTime = Time::Now();
    UDPHelper::SetRemoteEndPoint(address, static_cast<uint16_t>(UdpPort));

    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    // A link lost in the battle reconnects here.
    session.ServerIP = address;
    session.TCPPort = Port;
    session.ConnectToServer(address, Port, {this, [this](ConnectionState state) {
                                                if (state != ConnectionState::Connected) return;
                                                Log::Info("Connected:");
                                                N_NetworkCtrl::Instance().StartToKeepAlive();
                                                ShowProgress(kGreen);
                                            }});
    RestartRoutine("RetryConnect", RetryConnect());
}

Routine ConnectionCtrl::RetryConnect() {
    for (;;) {
        co_await NextFrame();
        if (connState != 0) co_return;
        if (Time::Now() - LastTryTime < kRetrySeconds) continue;
        if (cuTimes >= tryTimes) {
            Fail();
            co_return;
        }
        Log::Info("Try Again");
        ++cuTimes;
        // Restarts this routine; the copy that runs now ends at its next wait.
        ConnectedToServer(Domain);
        co_return;
    }
}

void ConnectionCtrl::Fail() {
    if (connState > 0) return;  // a check or an answer that came meanwhile stands
    connState = -2;
    // A remembered server that can't be had is no longer offered for a rejoin.
    if (rejoining_) N_Common::ForgetLastDomain();
}

void ConnectionCtrl::ShowProgress(const char* hex) {
    if (StateText) StateText->SetColor(*Color::FromHex(hex));
}

// Matching

void ConnectionCtrl::StartToMatch() {
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    Log::Info("StartToMatch:{0}", static_cast<int>(session.State()));
    ShowProgress(kCyan);
    if (session.State() != ConnectionState::FinishHandShake) return;
    // The last battle's seat is asked for only on the road of a rejoin. Once its result has ended the offer (the
    // remembered server is forgotten then), the room and id still stored would take the player back into a battle
    // that is over for it, instead of into a new match.
    const int32_t roomId = rejoining_ ? N_Common::lastRoomID() : N_Common::kNone;
    const int32_t netId = rejoining_ ? N_Common::lastNetID() : N_Common::kNone;
    if (!SendMatchRequest(roomId, netId)) connState = -2;
}

bool ConnectionCtrl::SendMatchRequest(int32_t roomId, int32_t netId) {
    const TAVO_Data::Data_Player& profile = TAVO_Data::Data_Player::Instance();
    BattleMsg::StartToMatchReq request;
    request.lastRoomId = roomId;
    request.lastNetId = netId;
    request.charId = profile.Char_GetUse()[0];
    request.token = WebClient::Instance().Auth;
    request.playerName = profile.PlayerName_Get();
    // Its length goes in one byte: a longer token would be read as another.
    if (request.token.size() > kMaxTokenBytes) {
        Log::Error("the sign-in token has {} bytes, more than a match request carries", request.token.size());
        return false;
    }
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    session.IsHostPlr = false;
    session.SetState(ConnectionState::StartToEnterMatchingScene);
    session.RestartServerClock();
    session.Send(request);
    return true;
}
