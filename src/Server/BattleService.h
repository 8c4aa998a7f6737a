#pragma once

// The battle port's TCP side: every link gets the key exchange, then ServerCheck with a new network id and the
// move transport; ClientAnswer is noted and every KeepAliveReq answered. Everything else goes to the rooms
// (BattleRooms), which own matching and battles.
//
// A link costs only itself: one that stays silent, floods the port with frames or bytes, or keeps sending rubbish
// is dropped, and so is one that does not read what it is sent.

#include "Server/BattleRooms.h"
#include "Server/LinkWriter.h"
#include "Server/ServerLink.h"
#include "Server/ServerOptions.h"

#include <map>

class BattleService {
public:
    /// The limits of one link in one second, and of its rubbish over its life.
    static constexpr int kFramesPerSecond = 2000;  // a host sends its 29 bots' shots as well as its own
    static constexpr size_t kBytesPerSecond = 512 * 1024;
    static constexpr int kRubbishLimit = 16;

    BattleService(asio::io_context& io, const ServerOptions& options, BattleRooms& rooms);

    /// Binds the TCP port; 0 takes a free one. Throws asio::system_error.
    uint16_t Listen(const asio::ip::address& address, uint16_t port);
    void Close();

private:
    using Clock = std::chrono::steady_clock;

    struct Player {
        std::shared_ptr<ServerLink> link;
        int32_t netId = 0;
        bool answered = false;  // ClientAnswer arrived
        Clock::time_point lastHeard;
        Clock::time_point windowStart;
        int frames = 0;
        size_t bytes = 0;
        int rubbish = 0;
    };

    void Accept();
    void OnAccepted(asio::ip::tcp::socket socket);
    void OnFrame(int32_t netId, ServerLink::Frame&& frame);
    /// Counts the frame against the link's limits; false once it is over them.
    bool WithinLimits(Player& player, const ServerLink::Frame& frame);
    void Drop(int32_t netId, const char* why);
    void WatchSilence();

    asio::io_context& io_;
    const ServerOptions& options_;
    BattleRooms& rooms_;
    asio::ip::tcp::acceptor acceptor_;
    asio::steady_timer silenceTimer_;
    LinkWriter writer_;
    std::map<int32_t, Player> players_;
    int32_t nextNetId_ = 1;
};
