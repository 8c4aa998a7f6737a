#pragma once

// A loopback UDP socket for tests, with deadlines on every wait.

#include <asio.hpp>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

class DatagramPeer {
public:
    DatagramPeer() : socket_(io_, {asio::ip::make_address("127.0.0.1"), 0}) { socket_.non_blocking(true); }

    uint16_t Port() const { return socket_.local_endpoint().port(); }

    /// The next datagram and its sender, or none at the deadline.
    std::optional<std::vector<uint8_t>> Receive(std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        std::vector<uint8_t> buffer(65536);
        while (std::chrono::steady_clock::now() < end) {
            asio::error_code error;
            const size_t count = socket_.receive_from(asio::buffer(buffer), sender_, 0, error);
            if (!error) {
                buffer.resize(count);
                return buffer;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }
    /// Answers the sender of the last datagram.
    void Reply(const std::vector<uint8_t>& bytes) { SendTo(bytes, sender_); }
    void SendTo(const std::vector<uint8_t>& bytes, const asio::ip::udp::endpoint& to) {
        socket_.send_to(asio::buffer(bytes), to);
    }
    asio::ip::udp::endpoint Sender() const { return sender_; }

private:
    asio::io_context io_;
    asio::ip::udp::socket socket_;
    asio::ip::udp::endpoint sender_;
};
