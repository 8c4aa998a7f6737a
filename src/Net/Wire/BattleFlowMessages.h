/*
 * Describes the battle link's messages from the waiting room to the battle's end phase, and those
 * of the store. The rosters come as record lists, the final one as two lists in a single payload.
 * The shrink messages carry plain numbers with an optional last byte, and the store's answers
 * carry JSON text that is not parsed here. Lists without a terminator, optional tails and
 * remaining text stand last in their layouts, because nothing after them could be told apart.
 */
#pragma once

// The waiting room, the move to the battle scene, the fog's shrinks and the battlefield store.

#include "Net/Wire/BattleRecords.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

#include <optional>

namespace BattleMsg {

using GetOtherPlayerReq = Signal<TCPMsgType::GetOtherPlayerReq>;

// Both aliases carry a list, so a handler for new players has to expect several records, or none,
// in one message.
template <TCPMsgType Type>
struct Roster {
    static constexpr auto kType = Type;
    std::vector<RosterPlayer> players;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Records(m.players);
    }
    bool operator==(const Roster&) const = default;
};
using GetOtherPlayerRes = Roster<TCPMsgType::GetOtherPlayerRes>;
using NewPlayerEnterRes = Roster<TCPMsgType::NewPlayerEnterRes>;

// Eight bytes, the server time alone.
struct GoingToGameSceneRes {
    static constexpr auto kType = TCPMsgType::GoingToGameSceneRes;
    double serverTime = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.serverTime);
    }
    bool operator==(const GoingToGameSceneRes&) const = default;
};

// Has Rest instead of Layout because the list code handles netId itself: it must see the id before
// it knows whether a record follows. Rest covers only what comes after the id.
struct ClosedHuman {
    // A real player must not have this value, or the list would end early and the rest would be
    // read as bots.
    int32_t netId = 0;  // -1 ends the list
    int32_t charId = 0;
    std::string name;

    template <class A, class M>
    static void Rest(A& a, M& m) {
        a.Field(m.charId), a.Text32(m.name);
    }
    bool operator==(const ClosedHuman&) const = default;
};

// A fixed record of 16 bytes without a name, so the list needs no terminator.
struct ClosedBot {
    int32_t netId = 0;
    int32_t charId = 0;
    float x = 0, z = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId), a.Field(m.charId), a.Field(m.x), a.Field(m.z);
    }
    bool operator==(const ClosedBot&) const = default;
};

/// The final roster. A payload of one byte or less carries no records.
struct RoomClosedRes {
    static constexpr auto kType = TCPMsgType::RoomClosedRes;
    static constexpr size_t kEmptyPayload = 1;
    std::vector<ClosedHuman> humans;
    std::vector<ClosedBot> bots;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        // Only a reader knows how many bytes remain, so the test is compiled for reading alone. A
        // payload of one byte is too short for even the first netId; it is skipped and both lists
        // stay as they were.
        if constexpr (A::kReading) {
            if (a.Remaining() <= kEmptyPayload) return a.Ignored();
        }
        // Two humans with ids 7 and 9 are followed by a lone -1, and the bots begin right after
        // it. Without the terminator the reader could not tell where the second list starts.
        a.Terminated(m.humans, &ClosedHuman::netId, int32_t{-1});
        a.Records(m.bots);
    }
    bool operator==(const RoomClosedRes&) const = default;
};

// The kind decides how to read ids: with kHostChange or kHostChangeAndLeft and ids {4, 2}, player
// 2 is the new host, while with kLeft the last id has no special role.
struct PlrLeaveRes {
    static constexpr auto kType = TCPMsgType::PlrLeaveRes;
    enum Kind : uint8_t { kNothing = 0, kLeft = 1, kHostChange = 2, kHostChangeAndLeft = 3 };
    // Kept as a raw byte, so a value outside Kind, such as 4, is stored as it came, and a switch
    // over it needs a default.
    uint8_t kind = kNothing;
    std::vector<int32_t> ids;  // for the host changes the last is the new host

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.kind), a.Records(m.ids);
    }
    bool operator==(const PlrLeaveRes&) const = default;
};

// Four floats, 16 bytes, with the interval first and the radius before the centre.
struct PrepareToShrinkRes {
    static constexpr auto kType = TCPMsgType::PrepareToShrinkRes;
    float interval = 0, nextRadius = 0, nextCenterX = 0, nextCenterZ = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.interval), a.Field(m.nextRadius), a.Field(m.nextCenterX), a.Field(m.nextCenterZ);
    }
    bool operator==(const PrepareToShrinkRes&) const = default;
};

// Eight bytes, or nine with the end phase.
struct StartToShrinkRes {
    static constexpr auto kType = TCPMsgType::StartToShrinkRes;
    double startTime = 0;
    // Test the value and not just its presence: an absent byte and a 0 both leave the battle in
    // its phase, yet they compare as different messages.
    std::optional<uint8_t> endPhase;  // not 0: the battle enters its end phase

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.startTime), a.Tail(m.endPhase);
    }
    bool operator==(const StartToShrinkRes&) const = default;
};

using GetBattlefieldGoodsReq = Signal<TCPMsgType::GetBattlefieldGoodsReq>;

/// The store's goods as JSON text; BattlefieldStore reads and writes its records.
struct GetBattlefieldGoodsRes {
    static constexpr auto kType = TCPMsgType::GetBattlefieldGoodsRes;
    // Takes the rest of the payload as it is. Broken JSON still decodes here and shows up only
    // when the text is parsed.
    std::string json;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.TextRest(m.json);
    }
    bool operator==(const GetBattlefieldGoodsRes&) const = default;
};

// The goods are bare int32 values, and the vector keeps their order and any repeats.
struct BuyBattlefieldGoodsReq {
    static constexpr auto kType = TCPMsgType::BuyBattlefieldGoodsReq;
    int32_t buyer = 0;
    std::vector<int32_t> goods;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.buyer), a.Records(m.goods);
    }
    bool operator==(const BuyBattlefieldGoodsReq&) const = default;
};

// Has the same form as GetBattlefieldGoodsRes but its own type, so the two answers can't be
// mistaken for each other.
struct BuyBattlefieldGoodsRes {
    static constexpr auto kType = TCPMsgType::BuyBattlefieldGoodsRes;
    std::string json;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.TextRest(m.json);
    }
    bool operator==(const BuyBattlefieldGoodsRes&) const = default;
};

}  // namespace BattleMsg
