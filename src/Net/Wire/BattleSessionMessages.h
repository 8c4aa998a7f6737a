/*
 * Declares the session messages as plain structs that describe their own wire form. Each Layout
 * passes its fields on in wire order, so reordering those calls changes the protocol.
 * BattleLink::Send frames a message under its kType. Entries of lists that end on a marker have
 * Rest instead of Layout, because Terminated handles their key field, the one that may hold the
 * marker.
 */
#pragma once

// The battle link's session messages (types below 1001): the check, the match and the rejoin with its snapshot.

#include "Net/Wire/BattleRecords.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

namespace BattleMsg {

struct ServerCheck {
    static constexpr auto kType = TCPMsgType::ServerCheck;
    int32_t netId = 0;
    uint8_t moveTransport = 0;  // 0: own moves over the battle link, otherwise over datagrams

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId), a.Field(m.moveTransport);
    }
    bool operator==(const ServerCheck&) const = default;
};

using ClientAnswer = Signal<TCPMsgType::ClientAnswer>;
using KeepAliveReq = Signal<TCPMsgType::KeepAliveReq>;
using KeepAliveRes = Unread<TCPMsgType::KeepAliveRes>;
using ReAllDataRequstReq = Signal<TCPMsgType::ReAllDataRequstReq>;

struct StartToMatchReq {
    static constexpr auto kType = TCPMsgType::StartToMatchReq;
    uint8_t mark = 1;
    int32_t lastRoomId = -1;
    int32_t lastNetId = -1;
    int32_t charId = 0;
    std::string token = "-1";  // the sign-in token, "-1" when not signed in; at most 255 bytes
    std::string playerName;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        // With the token "-1" and the name "Bob" the payload is 13 fixed bytes, 1 for the token's
        // length, 2 for the token and 3 for the name: 19. The name comes last because it carries
        // no length.
        a.Field(m.mark), a.Field(m.lastRoomId), a.Field(m.lastNetId), a.Field(m.charId);
        a.Text8(m.token), a.TextRest(m.playerName);
    }
    bool operator==(const StartToMatchReq&) const = default;
};

struct StartToMatchRes {
    static constexpr auto kType = TCPMsgType::StartToMatchRes;
    int32_t roomId = 0;
    double serverTime = 0;
    bool host = false;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.roomId), a.Field(m.serverTime), a.Field(m.host);
    }
    bool operator==(const StartToMatchRes&) const = default;
};

struct ReConnectRes {
    static constexpr auto kType = TCPMsgType::ReConnectRes;
    int32_t roomId = 0;
    int32_t netId = 0;
    double serverTime = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        // netId stands before the time, so serverTime starts at byte 8 here but at byte 4 in
        // StartToMatchRes.
        a.Field(m.roomId), a.Field(m.netId), a.Field(m.serverTime);
    }
    bool operator==(const ReConnectRes&) const = default;
};

/// An item that a player of the snapshot carries.
struct CarriedItem {
    int16_t itemId = 0;  // -1 ends the list
    int16_t count = 0;

    template <class A, class M>
    static void Rest(A& a, M& m) {
        a.Field(m.count);
    }
    bool operator==(const CarriedItem&) const = default;
};

struct SnapshotPlayer {
    static constexpr int16_t kNoThrowable = -1;
    int32_t netId = 0;  // -1 ends the list
    float x = 0, z = 0;
    int32_t charId = 0;
    int32_t hp = 0;
    std::string name;
    int16_t weapon0 = 0, weapon1 = 0;
    int16_t throwableId = kNoThrowable;
    int16_t throwableCount = 0;  // on the wire only with a throwable
    std::vector<CarriedItem> carried;

    template <class A, class M>
    static void Rest(A& a, M& m) {
        // An entry named "Ann" with no throwable and one carried item takes 36 bytes: 4 for netId,
        // 16 for position, charId and hp, 4 for the name, 6 for the three ids, 4 for the item and
        // 2 for the end mark.
        a.Field(m.x), a.Field(m.z), a.Field(m.charId), a.Field(m.hp), a.Text8(m.name);
        a.Field(m.weapon0), a.Field(m.weapon1), a.Field(m.throwableId);
        // When reading, throwableId has just been filled in, so it must come before this test. A
        // count set without a throwable is not sent and reads back as 0, which makes the two
        // structs unequal.
        if (m.throwableId != kNoThrowable) a.Field(m.throwableCount);
        a.Terminated(m.carried, &CarriedItem::itemId, int16_t{-1});
    }
    bool operator==(const SnapshotPlayer&) const = default;
};

/// The state of a running battle, sent after a rejoin.
struct ReAllDataRequstRes {
    static constexpr auto kType = TCPMsgType::ReAllDataRequstRes;
    int32_t charId = 0;
    float x = 0, z = 0;
    bool hasJumped = false;
    int32_t shrinkState = 0;
    double shrinkStartTime = 0;
    float nextCenterX = 0, nextCenterZ = 0, nextRadius = 0;
    std::vector<SnapshotPlayer> players;
    std::vector<ItemRecord> items;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.charId), a.Field(m.x), a.Field(m.z), a.Field(m.hasJumped), a.Field(m.shrinkState);
        a.Field(m.shrinkStartTime), a.Field(m.nextCenterX), a.Field(m.nextCenterZ), a.Field(m.nextRadius);
        // Players vary in length and items follow them, so the list needs its own end; a player
        // whose netId is -1 would cut it short.
        a.Terminated(m.players, &SnapshotPlayer::netId, int32_t{-1});
        a.Records(m.items);
    }
    bool operator==(const ReAllDataRequstRes&) const = default;
};

}  // namespace BattleMsg
