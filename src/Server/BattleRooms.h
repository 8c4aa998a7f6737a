#pragma once

// The battle server's rooms behind the battle port: it matches each link's request into an open room (or opens
// one), takes a rejoin back to its seat, routes every later message and datagram of a link to its seat's room and
// runs the rooms' timed work twenty times a second. Rooms are dropped once nobody plays in them.
//
// A link speaks only for its seat; a datagram counts only for a seat whose link comes from the datagram's address.
// Messages that do not read, or that a client never sends, are rubbish: the caller decides what they cost.
// Runs on the server's one thread.

#include "Server/BattleRoom.h"
#include "Server/ServerTables.h"

#include "Engine/Core/RandomSource.h"

#include <asio.hpp>

#include <map>
#include <memory>
#include <optional>

class BattleRooms {
public:
    using Frame = PimMessagePack::MessagePack;
    /// What an account signed in with a token plays: its team's three slots (-1 empty) and every character it owns.
    struct Lineup {
        int64_t account = -1;
        std::vector<int> team;
        std::vector<int> owned;
    };
    using TeamLookup = std::function<std::optional<Lineup>(const std::string& token)>;

    BattleRooms(asio::io_context& io, const ServerOptions& options, const ServerTables& tables);

    /// How the rooms reach links and datagram peers; set before the first link joins.
    void SetLinks(std::function<void(int linkId, const Frame&, bool direct)> send,
                  std::function<void(int linkId)> drop);
    void SetDatagrams(std::function<void(const asio::ip::udp::endpoint&, const std::vector<uint8_t>&)> send);
    void SetTeamLookup(TeamLookup lookup) { teamLookup_ = std::move(lookup); }

    /// Starts the rooms' timed work; Close stops it.
    void Start();
    void Close();

    /// A keyed link from `address`, checked under `linkId`.
    void OnJoined(int linkId, const asio::ip::address& address);
    /// One battle-link message that the session layer does not answer itself; false for rubbish.
    bool OnMessage(int linkId, const Frame& frame);
    void OnLeft(int linkId);
    /// One datagram on the battle port other than the version request; false when it does not count.
    bool OnDatagram(int32_t type, std::span<const uint8_t> payload, const asio::ip::udp::endpoint& from);

private:
    struct Link {
        asio::ip::address address;
        int32_t roomId = -1;
        int32_t seat = 0;  // the seat's network id once matched
    };
    struct Budget {
        double windowStart = 0;
        int count = 0;
    };

    void Match(int linkId, Link& link, const BattleMsg::StartToMatchReq& request);
    bool Rejoin(int linkId, Link& link, const BattleMsg::StartToMatchReq& request);
    RoomFighter::Team TeamOf(const BattleMsg::StartToMatchReq& request) const;
    /// The account signed in with the request's token, -1 when there is none.
    int64_t AccountOf(const std::string& token) const;
    BattleRoom& OpenRoom();
    void Tick();
    void ScheduleTick();
    bool WithinBudget(int32_t seat);

    const ServerTables& tables_;
    RandomSource random_;
    BattleRoom::Context context_;
    asio::steady_timer timer_;
    bool running_ = false;
    std::map<int, Link> links_;
    std::map<int32_t, std::unique_ptr<BattleRoom>> rooms_;
    std::map<int32_t, int32_t> seats_;  // seat network id -> room id
    std::map<int32_t, Budget> datagramBudgets_;
    int32_t nextRoomId_ = 1;
    TeamLookup teamLookup_;
};
