#pragma once

// A UDP port of the server. Every port answers the version request with the server's version; the battle port
// hands its other datagrams, with their sender, to the rooms, and sends theirs.

// A standard header comes first, so that asio sees the library's configuration as every other file does.
#include <array>
#include <cstdint>
#include <vector>

#include <asio.hpp>

class BattleRooms;

class DatagramService {
public:
    static constexpr size_t kDatagramLimit = 2048;

    /// `rooms` may be none: such a port answers the version request only.
    DatagramService(asio::io_context& io, BattleRooms* rooms);

    /// Binds the UDP port. Throws asio::system_error.
    uint16_t Listen(const asio::ip::address& address, uint16_t port);
    void Close();
    void SendTo(const asio::ip::udp::endpoint& to, const std::vector<uint8_t>& datagram);

private:
    void Receive();
    void OnDatagram(size_t count);

    asio::ip::udp::socket socket_;
    BattleRooms* rooms_;
    std::array<uint8_t, kDatagramLimit> buffer_{};
    asio::ip::udp::endpoint sender_;
};
