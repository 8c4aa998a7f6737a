#include "Server/BattleService.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/BattleSessionMessages.h"

BattleService::BattleService(asio::io_context& io, const ServerOptions& options, BattleRooms& rooms)
    : io_(io), options_(options), rooms_(rooms), acceptor_(io) {}

uint16_t BattleService::Listen(const asio::ip::address& address, uint16_t port) {
    const uint16_t bound = ServerLink::Listen(acceptor_, address, port);
    Accept();
    return bound;
}

void BattleService::Close() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    auto players = std::move(players_);
    for (auto& [id, player] : players) player.link->Close();
}

void BattleService::Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (!error) OnAccepted(std::move(socket));
        Accept();
    });
}

void BattleService::OnAccepted(asio::ip::tcp::socket socket) {
    const int32_t netId = nextNetId_++;
    const uint8_t moves = options_.moves == ServerOptions::Moves::udp ? 1 : 0;
    ServerLink::Handlers handlers;
    handlers.keyed = [this, netId, moves](ServerLink& link) {
        link.Send(EncodeFrame(BattleMsg::ServerCheck{netId, moves}));
        rooms_.OnJoined(netId, [this](int32_t to, const PimMessagePack::MessagePack& frame) {
            if (const auto found = players_.find(to); found != players_.end()) found->second.link->Send(frame);
        });
    };
    handlers.frame = [this, netId](ServerLink&, ServerLink::Frame&& frame) { OnFrame(netId, std::move(frame)); };
    handlers.closed = [this, netId](ServerLink&) {
        if (players_.erase(netId)) rooms_.OnLeft(netId);
    };
    auto link = std::make_shared<ServerLink>(std::move(socket), std::move(handlers));
    players_[netId] = {link, netId};
    link->Start();
}

void BattleService::OnFrame(int32_t netId, ServerLink::Frame&& frame) {
    const auto found = players_.find(netId);
    if (found == players_.end()) return;
    Player& player = found->second;
    switch (static_cast<TCPMsgType>(frame.InnerType)) {
        case TCPMsgType::ClientAnswer:
            player.answered = true;
            return;
        case TCPMsgType::KeepAliveReq:
            player.link->Send(EncodeFrame(BattleMsg::KeepAliveRes{}));
            return;
        default:
            rooms_.OnMessage(netId, frame, [this](int32_t to, const PimMessagePack::MessagePack& reply) {
                if (const auto target = players_.find(to); target != players_.end()) target->second.link->Send(reply);
            });
    }
}
