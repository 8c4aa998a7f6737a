#pragma once

// The battle port's TCP side: every link gets the key exchange, then ServerCheck with a new network id and the
// move transport; ClientAnswer is noted and every KeepAliveReq answered. Everything else goes to the rooms
// (BattleRooms), which own matching and battles.

#include "Server/BattleRooms.h"
#include "Server/ServerLink.h"
#include "Server/ServerOptions.h"

#include <map>

class BattleService {
public:
    BattleService(asio::io_context& io, const ServerOptions& options, BattleRooms& rooms);

    /// Binds the TCP port; 0 takes a free one. Throws asio::system_error.
    uint16_t Listen(const asio::ip::address& address, uint16_t port);
    void Close();

private:
    struct Player {
        std::shared_ptr<ServerLink> link;
        int32_t netId = 0;
        bool answered = false;  // ClientAnswer arrived
    };

    void Accept();
    void OnAccepted(asio::ip::tcp::socket socket);
    void OnFrame(int32_t netId, ServerLink::Frame&& frame);

    asio::io_context& io_;
    const ServerOptions& options_;
    BattleRooms& rooms_;
    asio::ip::tcp::acceptor acceptor_;
    std::map<int32_t, Player> players_;
    int32_t nextNetId_ = 1;
};
