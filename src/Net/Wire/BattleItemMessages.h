/*
 * Describes the battle link's messages for the item list, for picking up and for the drink's
 * drops. A pick-up names the item by its scene id, and the answer repeats that id with the item,
 * the count and, in an exchange, the record of the item put down.
 */
#pragma once

// Items: the battle's item list, picking up and the drink that drops items around a player.

#include "Net/Wire/BattleRecords.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

#include <array>
#include <optional>

namespace BattleMsg {

using DataRequestReq = Signal<TCPMsgType::DataRequestReq>;

// The list is the whole payload, so an empty one is a valid answer.
struct DataRequestRes {
    static constexpr auto kType = TCPMsgType::DataRequestRes;
    std::vector<ItemRecord> items;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Records(m.items);
    }
    bool operator==(const DataRequestRes&) const = default;
};

// Nine bytes. The answer has the same player, scene id and slot, but puts the item and its count
// before the slot.
struct PickItemReq {
    static constexpr auto kType = TCPMsgType::PickItemReq;
    int32_t player = 0;
    int32_t sceneId = 0;
    uint8_t slot = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.sceneId), a.Field(m.slot);
    }
    bool operator==(const PickItemReq&) const = default;
};

/// 13 bytes, or 29 with the item put down in exchange.
struct PickItemRes {
    static constexpr auto kType = TCPMsgType::PickItemRes;
    int32_t player = 0;
    int32_t sceneId = 0;
    int16_t itemId = 0;
    int16_t count = 0;
    uint8_t slot = 0;
    // Last in the layout, since only leftover bytes show that it is there: 4 + 4 + 2 + 2 + 1 = 13
    // come before it, and the record adds 16.
    std::optional<ItemRecord> exchanged;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.sceneId), a.Field(m.itemId), a.Field(m.count), a.Field(m.slot);
        a.Tail(m.exchanged);
    }
    bool operator==(const PickItemRes&) const = default;
};

struct GiveMeADrinkRes {
    static constexpr auto kType = TCPMsgType::GiveMeADrinkRes;
    int32_t unread = 0;
    // A fixed six ids with no count on the wire, which makes the message 4 + 24 + 8 = 36 bytes.
    // Another array size would move x and z.
    std::array<int32_t, 6> sceneIds{};
    float x = 0, z = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.unread);
        // With auto& the same loop fills the ids when reading and accepts const ones when writing;
        // a copy would lose what was read.
        for (auto& id : m.sceneIds) a.Field(id);
        a.Field(m.x), a.Field(m.z);
    }
    bool operator==(const GiveMeADrinkRes&) const = default;
};

}  // namespace BattleMsg
