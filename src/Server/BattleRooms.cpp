/*
 * Keeps the battle rooms and finds the room and seat behind each link message and datagram. A link
 * enters with no room; its match request puts it back in its old seat or into a room that takes
 * players, and its later messages go to that room. Datagrams name their seat themselves and find
 * the room through seats_, after checks on address and rate. A timer ticks the rooms and removes
 * finished ones along with their seats.
 */
#include "Server/BattleRooms.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace {

constexpr auto kTickEvery = std::chrono::milliseconds(10);  // rooms' periodic sends fall in different ticks
// A token with this text counts as no sign-in, just like an empty one.
constexpr const char* kNoToken = "-1";
constexpr size_t kLongestName = 64;  // bytes of a player's name that the room keeps
constexpr double kDatagramWindowMs = 1000;
constexpr int kDatagramsPerWindow = 100;  // ten moves and a far sync a second, with room for bursts

/// `text` cut to at most `bytes`, never inside a UTF-8 sequence.
std::string CutUtf8(std::string text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // Steps back from the cut while it would fall on a continuation byte. With a limit of 64 and a
    // two-byte character at 63 and 64, end moves from 64 to 63 and the whole character goes,
    // leaving 63 bytes.
    size_t end = bytes;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// A seed of 0 asks for a fresh one; any other value is used as it stands.
uint64_t SeedOf(const ServerOptions& options) {
    return options.seed != 0 ? options.seed : RandomSource::FreshSeed();
}

/// The battle link's requests, which clients send; anything else from a client is rubbish.
bool IsClientRequest(TCPMsgType type) {
    using T = TCPMsgType;
    // ApplyAICreatingReq is listed although OnMessage ignores it, because a type that is not
    // listed makes OnMessage return false.
    switch (type) {
        case T::StartToMatchReq:
        case T::ReAllDataRequstReq:
        case T::PlayerMoveReq:
        case T::FireReq:
        case T::GetOtherPlayerReq:
        case T::ApplyAICreatingReq:
        case T::AIMoveReq:
        case T::DataRequestReq:
        case T::PickItemReq:
        case T::SwitchWeaponReq:
        case T::PlayerJumpReq:
        case T::HealReq:
        case T::DashReq:
        case T::SuicideReq:
        case T::GiveMeADrinkReq:
        case T::RocketLaunchReq:
        case T::RocketExplosionReq:
        case T::ThrowGrenadeReq:
        case T::GrenadeExplosionReq:
        case T::SyncFarAwayPlrReq:
        case T::GetBattlefieldGoodsReq:
        case T::BuyBattlefieldGoodsReq:
        case T::PlayerRespawnReq:
        case T::PlayerJumpQuicklyReq:
        case T::SyncHpReq:
            return true;
        default:
            return false;
    }
}

// Counts from the steady clock's own epoch, not from a room's opening, so only differences between
// two readings mean anything.
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

BattleRooms::BattleRooms(asio::io_context& io, const ServerOptions& options, const ServerTables& tables)
    : tables_(tables), random_(SeedOf(options)), context_{options, tables, random_, {}, {}, {}, {}}, timer_(io) {}

// Rooms hold context_ by reference, so callbacks set here also reach rooms that are already open.
// Until then they are empty, and calling an empty std::function throws.
void BattleRooms::SetLinks(std::function<void(int, const Frame&, bool)> send, std::function<void(int)> drop) {
    context_.sendLink = std::move(send);
    context_.dropLink = std::move(drop);
}

void BattleRooms::SetDatagrams(std::function<void(const asio::ip::udp::endpoint&, const std::vector<uint8_t>&)> send) {
    context_.sendDatagram = std::move(send);
}

void BattleRooms::Start() {
    running_ = true;
    ScheduleTick();
}

void BattleRooms::Close() {
    running_ = false;
    timer_.cancel();
    rooms_.clear();
    seats_.clear();
    links_.clear();
}

void BattleRooms::ScheduleTick() {
    // The wait starts after the previous tick's work, so a slow tick delays the next one and ticks
    // never pile up.
    timer_.expires_after(kTickEvery);
    timer_.async_wait([this](const asio::error_code& error) {
        // Cancelling can't recall a handler that is already queued with success, so running_ stops
        // that one after Close.
        if (error || !running_) return;
        Tick();
        ScheduleTick();
    });
}

void BattleRooms::Tick() {
    for (auto it = rooms_.begin(); it != rooms_.end();) {
        BattleRoom& room = *it->second;
        room.Tick();
        if (!room.Finished()) {
            ++it;
            continue;
        }
        Log::Info("Room {} is closed", room.Id());
        // The seats must go before the room does, since their ids are read from its fighters. Bots
        // pass through here too; erasing an id that is not in the map does nothing.
        for (const auto& [id, fighter] : room.Fighters()) {
            seats_.erase(id);
            datagramBudgets_.erase(id);
        }
        it = rooms_.erase(it);
    }
}

void BattleRooms::OnJoined(int linkId, const asio::ip::address& address) {
    links_[linkId] = {address, -1, 0};
}

// False means that the link sent something that is no client request or does not read. Messages
// that merely come at the wrong time, such as from an unknown link or one without a room, are
// dropped with true.
bool BattleRooms::OnMessage(int linkId, const Frame& frame) {
    const auto found = links_.find(linkId);
    if (found == links_.end()) return true;
    Link& link = found->second;
    const auto type = static_cast<TCPMsgType>(frame.InnerType);
    if (!IsClientRequest(type)) {
        Log::Warning("Link {}: type {} is no request of a client", linkId, frame.InnerType);
        return false;
    }
    // Declared by the catalogue, but no client asks the server to create bots.
    if (type == TCPMsgType::ApplyAICreatingReq) return true;
    try {
        if (type == TCPMsgType::StartToMatchReq) {
            Match(linkId, link, Decode<BattleMsg::StartToMatchReq>(frame.Data));
            return true;
        }
        const auto room = rooms_.find(link.roomId);
        if (room == rooms_.end()) return true;  // before the match, or after its room closed
        room->second->OnMessage(link.seat, type, frame.Data);
        return true;
    } catch (const DecodeError& error) {
        Log::Warning("Link {}: {} ({}) does not read: {}", linkId, Name(type), frame.InnerType, error.what());
        return false;
    }
}

void BattleRooms::Match(int linkId, Link& link, const BattleMsg::StartToMatchReq& request) {
    if (link.roomId >= 0) {
        Log::Info("Link {} asks for a match again; it has one", linkId);
        return;
    }
    // Tried first, so that a returning player gets the old seat; when it fails, the same request
    // goes on as a new match.
    if (Rejoin(linkId, link, request)) return;
    BattleMsg::StartToMatchReq joining = request;
    joining.playerName = CutUtf8(request.playerName, kLongestName);
    BattleRoom& room = OpenRoom();
    link.roomId = room.Id();
    // A new seat takes the id of its first link and keeps it: seat 12 that comes back over link 15
    // is still seat 12, so link id and seat id may differ from then on.
    link.seat = linkId;
    seats_[linkId] = room.Id();
    room.Join(linkId, link.address, joining, TeamOf(request), AccountOf(request.token));
}

bool BattleRooms::Rejoin(int linkId, Link& link, const BattleMsg::StartToMatchReq& request) {
    // Seat ids must be above 0, which also shuts out the negative ids of bots and bosses. A room
    // id of 0 is accepted.
    if (request.lastRoomId < 0 || request.lastNetId <= 0) return false;
    const auto room = rooms_.find(request.lastRoomId);
    if (room == rooms_.end() || !room->second->MayRejoin(request.lastNetId, request.token, AccountOf(request.token))) {
        Log::Info("Link {}: no seat {} in room {} to rejoin; a new match", linkId, request.lastNetId,
                  request.lastRoomId);
        return false;
    }
    // seats_ needs no change here, because the seat stays in the same room and its entry outlives
    // the old link.
    link.roomId = request.lastRoomId;
    link.seat = request.lastNetId;
    room->second->Rejoin(request.lastNetId, linkId, link.address);
    return true;
}

// Gives -1 when there is no lookup, no usable token or no lineup for it.
int64_t BattleRooms::AccountOf(const std::string& token) const {
    if (!teamLookup_ || token.empty() || token == kNoToken) return -1;
    const auto lineup = teamLookup_(token);
    return lineup ? lineup->account : -1;
}

RoomFighter::Team BattleRooms::TeamOf(const BattleMsg::StartToMatchReq& request) const {
    RoomFighter::Team team;
    // Each slot starts with the character the request names, so a player without a lineup has that
    // one throughout.
    team.chars.fill(tables_.TeamCharacter(request.charId));
    if (teamLookup_ && !request.token.empty() && request.token != kNoToken) {
        if (const auto lineup = teamLookup_(request.token)) {
            // Slot 0 keeps the client's choice. A lineup of 4, 7, -1 turns slot 1 into 7 and
            // leaves slot 2 with the requested character.
            for (size_t k = 1; k < team.chars.size() && k < lineup->team.size(); ++k) {
                if (lineup->team[k] >= 0) team.chars[k] = tables_.TeamCharacter(lineup->team[k]);
            }
            // A character's family skill applies only when the account owns it, the first character included,
            // which the client names itself.
            for (size_t k = 0; k < team.chars.size(); ++k) {
                // Runs after the slots are final, since both level and ownership are looked up for
                // the character that ended up in the slot.
                team.levels[k] = tables_.FamilyLevel(team.chars[k], lineup->owned);
                team.owned[k] =
                    std::find(lineup->owned.begin(), lineup->owned.end(), team.chars[k]) != lineup->owned.end();
            }
        }
    }
    return team;
}

BattleRoom& BattleRooms::OpenRoom() {
    // An open room is filled before another is created.
    for (auto& [id, room] : rooms_) {
        if (room->TakesPlayers()) return *room;
    }
    const int32_t id = nextRoomId_++;
    auto& room = rooms_[id];
    room = std::make_unique<BattleRoom>(id, context_, BattleRoom::Clock::now());
    Log::Info("Room {} opens", id);
    return *room;
}

void BattleRooms::OnLeft(int linkId) {
    const auto found = links_.find(linkId);
    if (found == links_.end()) return;
    // A copy, because erasing the entry would leave a reference dangling.
    const Link link = found->second;
    links_.erase(found);
    const auto room = rooms_.find(link.roomId);
    if (room == rooms_.end()) return;
    // A link that a rejoin replaced no longer holds its seat.
    const auto& fighters = room->second->Fighters();
    const auto seat = fighters.find(link.seat);
    if (seat != fighters.end() && seat->second.linkId == linkId) room->second->Leave(link.seat);
    // The seat's entry stays as long as the room keeps the fighter, so that it can be rejoined;
    // Tick clears it when the room closes.
    if (!room->second->Fighters().contains(link.seat)) seats_.erase(link.seat);
}

bool BattleRooms::WithinBudget(int32_t seat) {
    Budget& budget = datagramBudgets_[seat];
    const double now = NowMs();
    if (now - budget.windowStart >= kDatagramWindowMs) budget = {now, 0};
    // The 100th datagram in a window passes and the 101st is refused. Refused ones are counted
    // too, until a datagram comes 1000 ms or more after the window's start.
    return ++budget.count <= kDatagramsPerWindow;
}

bool BattleRooms::OnDatagram(int32_t type, std::span<const uint8_t> payload, const asio::ip::udp::endpoint& from) {
    const auto kind = static_cast<UDPMsgType>(type);
    if (kind != UDPMsgType::PlayerMoveReq && kind != UDPMsgType::SyncFarPlayerPosReq) return false;
    try {
        // Reads only the leading seat id to find the room; the room gets the whole payload again.
        // A payload too short for it throws and ends as false.
        const int32_t seat = ByteReader(payload).I32();
        const auto room = rooms_.find(seats_.contains(seat) ? seats_.at(seat) : -1);
        if (room == rooms_.end()) return false;
        // Only the seat's own address spends its budget, so that nobody else can use it up.
        const auto fighter = room->second->Fighters().find(seat);
        // Compares the address without the port, since the datagrams' UDP port need not match that
        // of the battle link.
        if (fighter == room->second->Fighters().end() || fighter->second.address != from.address()) return false;
        // The budget is charged before the room decodes anything, so malformed datagrams from the
        // seat's address use it up as well.
        return WithinBudget(seat) && room->second->OnDatagram(seat, from, kind, payload);
    } catch (const DecodeError&) {
        return false;
    }
}
