/*
 * Accepts the battle port's TCP links and carries each one from its key exchange to its end. An
 * accepted socket becomes a ServerLink entered in players_ under a fresh network id; once keyed,
 * it is told that id and joined to the rooms, which then get its frames through OnFrame and answer
 * through the callbacks set in the constructor. Two waits that renew themselves, one for accepts
 * and one for silence, run until Close. A link ends by being closed: its closed handler takes it
 * out of players_ and tells the rooms.
 */
#include "Server/BattleService.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/BattleSessionMessages.h"

namespace {

// A silent link can outlast the configured limit by about this much, since silence is looked for
// at these steps.
constexpr auto kSilenceCheckEvery = std::chrono::milliseconds(500);
constexpr auto kLimitWindow = std::chrono::seconds(1);

}  // namespace

BattleService::BattleService(asio::io_context& io, const ServerOptions& options, BattleRooms& rooms)
    : io_(io), options_(options), rooms_(rooms), acceptor_(io), silenceTimer_(io), writer_(io) {
    rooms_.SetLinks(
        [this](int to, const PimMessagePack::MessagePack& frame, bool direct) {
            // The rooms know links by id alone, so a frame for a link that has gone in the
            // meantime is dropped here.
            if (const auto found = players_.find(to); found != players_.end()) found->second.link->Send(frame, direct);
        },
        [this](int linkId) { Drop(linkId, "its seat was taken back by a rejoin"); });
}

uint16_t BattleService::Listen(const asio::ip::address& address, uint16_t port) {
    const uint16_t bound = ServerLink::Listen(acceptor_, address, port);
    Accept();
    WatchSilence();
    return bound;
}

void BattleService::Close() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    silenceTimer_.cancel();
    writer_.Close();
    // Emptied before the links close, so that their closed handlers find nothing to erase: the
    // loop's map stays unchanged and the rooms get no OnLeft for them.
    auto players = std::move(players_);
    for (auto& [id, player] : players) player.link->Close();
}

void BattleService::Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        // An abort, which closing the acceptor causes, ends the chain; after another error the
        // next accept is still started.
        if (error == asio::error::operation_aborted) return;
        if (!error) OnAccepted(std::move(socket));
        Accept();
    });
}

void BattleService::OnAccepted(asio::ip::tcp::socket socket) {
    const int32_t netId = nextNetId_++;
    const uint8_t moves = options_.moves == ServerOptions::Moves::udp ? 1 : 0;
    asio::error_code error;
    const auto remote = socket.remote_endpoint(error);
    // The peer may be gone already; then the socket closes as it leaves scope and its id stays
    // unused.
    if (error) return;
    ServerLink::Handlers handlers;
    handlers.keyed = [this, netId, moves, address = remote.address()](ServerLink& link) {
        // Sent before the rooms hear of the link, so that the client learns its id ahead of what
        // they send.
        link.Send(EncodeFrame(BattleMsg::ServerCheck{netId, moves}), true);
        rooms_.OnJoined(netId, address);
    };
    handlers.frame = [this, netId](ServerLink&, ServerLink::Frame&& frame) { OnFrame(netId, std::move(frame)); };
    handlers.closed = [this, netId](ServerLink&) {
        if (players_.erase(netId)) rooms_.OnLeft(netId);
    };
    auto link = std::make_shared<ServerLink>(std::move(socket), std::move(handlers), &writer_);
    const auto now = Clock::now();
    // Entered before Start, since the handlers look the link up here. Both times begin now, so a
    // link that never finishes the key exchange also falls silent.
    players_[netId] = {link, netId, false, now, now};
    link->Start();
}

bool BattleService::WithinLimits(Player& player, const ServerLink::Frame& frame) {
    const auto now = Clock::now();
    player.lastHeard = now;
    if (now - player.windowStart >= kLimitWindow) {
        player.windowStart = now;
        player.frames = 0;
        player.bytes = 0;
    }
    player.bytes += frame.Data.size() + static_cast<size_t>(PimMessagePack::kHeaderSize);
    // The 2000th frame of a window still passes and the 2001st fails; the first frame a second or
    // more after windowStart opens a new window.
    return ++player.frames <= kFramesPerSecond && player.bytes <= kBytesPerSecond;
}

void BattleService::OnFrame(int32_t netId, ServerLink::Frame&& frame) {
    const auto found = players_.find(netId);
    if (found == players_.end()) return;
    Player& player = found->second;
    // Drop erases the entry that `player` refers to, so nothing may touch `player` afterwards.
    if (!WithinLimits(player, frame)) return Drop(netId, "it floods the battle port");
    switch (static_cast<TCPMsgType>(frame.InnerType)) {
        case TCPMsgType::ClientAnswer:
            player.answered = true;
            return;
        case TCPMsgType::KeepAliveReq:
            player.link->Send(EncodeFrame(BattleMsg::KeepAliveRes{}), true);
            return;
        default:
            // The count does not go down again: the 16th rubbish message drops the link, however
            // far apart they came.
            if (!rooms_.OnMessage(netId, frame) && ++player.rubbish >= kRubbishLimit)
                Drop(netId, "it keeps sending what no client sends");
    }
}

void BattleService::Drop(int32_t netId, const char* why) {
    const auto found = players_.find(netId);
    if (found == players_.end()) return;
    Log::Warning("Battle link {} is dropped: {}", netId, why);
    // A copy of the pointer keeps the link alive while its closed handler erases the map's own.
    const auto link = found->second.link;
    link->Close();  // its closed handler tells the rooms
}

void BattleService::WatchSilence() {
    silenceTimer_.expires_after(kSilenceCheckEvery);
    silenceTimer_.async_wait([this](const asio::error_code& error) {
        if (error) return;
        const auto limit = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(options_.silenceSeconds));
        // Gathered first, because Drop erases from players_ and would break a loop running over
        // it.
        std::vector<int32_t> silent;
        for (const auto& [id, player] : players_) {
            if (player.lastHeard < limit) silent.push_back(id);
        }
        for (const int32_t id : silent) Drop(id, "it has been silent too long");
        WatchSilence();
    });
}
