/*
 * Serves one UDP port with a single receive pending at a time. Each datagram lands in buffer_ and
 * its sender in sender_, and both are used in place before the next receive overwrites them. The
 * version request is answered here, everything else goes to the rooms if the port has any, and
 * their own datagrams leave through SendTo on the same socket.
 */
#include "Server/DatagramService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Version.h"
#include "Net/Wire/ByteReader.h"
#include "Net/Wire/DatagramMessages.h"
#include "Server/BattleRooms.h"

#include <charconv>

namespace {

/// "1.2.3" as the bytes 1, 2, 3, 0.
std::array<uint8_t, 4> VersionBytes() {
    std::array<uint8_t, 4> parts{};
    const std::string_view text = ApplicationVersion();
    size_t start = 0;
    for (auto& part : parts) {
        if (start >= text.size()) break;
        // The last part has no dot after it, so it ends with the text. For "1.2.3" the third part
        // ends at 5, start becomes 6 and the loop stops with the fourth byte still 0.
        const size_t end = std::min(text.find('.', start), text.size());
        unsigned value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        part = static_cast<uint8_t>(value);
        start = end + 1;
    }
    return parts;
}

}  // namespace

DatagramService::DatagramService(asio::io_context& io, BattleRooms* rooms) : socket_(io), rooms_(rooms) {
    if (rooms_) rooms_->SetDatagrams([this](const auto& to, const auto& datagram) { SendTo(to, datagram); });
}

void DatagramService::SendTo(const asio::ip::udp::endpoint& to, const std::vector<uint8_t>& datagram) {
    asio::error_code ignored;
    // A failed send is ignored: the datagram is simply lost, as UDP allows.
    socket_.send_to(asio::buffer(datagram), to, 0, ignored);
}

uint16_t DatagramService::Listen(const asio::ip::address& address, uint16_t port) {
    const asio::ip::udp::endpoint endpoint(address, port);
    // Lets the same object listen again; opening a socket that is already open would throw.
    Close();
    socket_.open(endpoint.protocol());
    socket_.bind(endpoint);
    // Started on the server's thread, whose handler memory the receives then reuse.
    asio::post(socket_.get_executor(), [this] { Receive(); });
    return socket_.local_endpoint().port();
}

void DatagramService::Close() {
    asio::error_code ignored;
    socket_.close(ignored);
}

void DatagramService::Receive() {
    socket_.async_receive_from(asio::buffer(buffer_), sender_, [this](const asio::error_code& error, size_t count) {
        // Closing the socket ends the chain; other errors skip one datagram and receiving goes on.
        if (error == asio::error::operation_aborted || !socket_.is_open()) return;
        if (!error) OnDatagram(count);
        Receive();
    });
}

void DatagramService::OnDatagram(size_t count) {
    // Shorter than the type that starts every datagram.
    if (count < 4) return;
    const std::span<const uint8_t> datagram(buffer_.data(), count);
    const int32_t type = ByteReader(datagram).I32();
    if (type == static_cast<int32_t>(UDPMsgType::CheckVersionReq)) {
        SendTo(sender_, DatagramMsg::EncodeDatagram(DatagramMsg::CheckVersionRes{VersionBytes()}));
    } else if (rooms_) {
        rooms_->OnDatagram(type, datagram.subspan(4), sender_);
    }
}
