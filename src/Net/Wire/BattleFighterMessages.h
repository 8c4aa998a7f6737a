/*
 * Describes the battle link's messages about a fighter's actions, health, deaths and respawns.
 * Messages with the same fields share a template whose argument is the message type, so each alias
 * is a separate C++ type with its own kType and a common Layout. A change to such a template
 * changes the wire format of all its aliases at once. Messages with fields of their own are plain
 * structs, and those without a payload are Signals.
 */
#pragma once

// A fighter's actions and life: weapons, jumps, healing, dashes, deaths and respawns.

#include "Net/Wire/BattleRecords.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

namespace BattleMsg {

/// A message that names one player and nothing else.
template <TCPMsgType Type>
struct PlayerOnly {
    // RespawnRes uses this four-byte form, while the similarly named PlayerRespawnRes is a
    // RespawnAs of twelve bytes. Decoding one as the other would misread the payload.
    static constexpr auto kType = Type;
    int32_t player = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player);
    }
    bool operator==(const PlayerOnly&) const = default;
};
using RespawnRes = PlayerOnly<TCPMsgType::RespawnRes>;
using PlayerJumpReq = PlayerOnly<TCPMsgType::PlayerJumpReq>;
using DashReq = PlayerOnly<TCPMsgType::DashReq>;
using DashRes = PlayerOnly<TCPMsgType::DashRes>;
using PlayerRespawnReq = PlayerOnly<TCPMsgType::PlayerRespawnReq>;
using PlayerJumpQuicklyReq = PlayerOnly<TCPMsgType::PlayerJumpQuicklyReq>;

/// The own fighter's hit points, on the battle link or as a datagram.
template <auto Type>
struct OwnHp {
    // The parameter is auto rather than TCPMsgType so that a datagram's message type, from another
    // enum, fits as well.
    static constexpr auto kType = Type;
    // No player id goes with it, so the value can't be used for another fighter.
    int32_t hp = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.hp);
    }
    bool operator==(const OwnHp&) const = default;
};
using InPosionRes = OwnHp<TCPMsgType::InPosionRes>;
using SyncHpRes = OwnHp<TCPMsgType::SyncHpRes>;

/// A player's action and the server time at which it happened.
template <TCPMsgType Type>
struct PlayerAtTime {
    static constexpr auto kType = Type;
    int32_t player = 0;
    // A double, so the message takes 12 bytes. The time follows the id directly, without the
    // padding that the struct has in memory.
    double serverTime = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.serverTime);
    }
    bool operator==(const PlayerAtTime&) const = default;
};
using PlayerJumpRes = PlayerAtTime<TCPMsgType::PlayerJumpRes>;
using PlayerJumpQuicklyRes = PlayerAtTime<TCPMsgType::PlayerJumpQuicklyRes>;
using HealStartRes = PlayerAtTime<TCPMsgType::HealStartRes>;

// A request and its answer in one form of five bytes: the player, then the slot as a single byte.
template <TCPMsgType Type>
struct SwitchWeapon {
    static constexpr auto kType = Type;
    int32_t player = 0;
    uint8_t slot = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.slot);
    }
    bool operator==(const SwitchWeapon&) const = default;
};
using SwitchWeaponReq = SwitchWeapon<TCPMsgType::SwitchWeaponReq>;
using SwitchWeaponRes = SwitchWeapon<TCPMsgType::SwitchWeaponRes>;

/// A fighter back in the battle as another character.
template <TCPMsgType Type>
struct RespawnAs {
    // Three int32 values, 12 bytes. The ordinary and the forced respawn differ only in their type.
    static constexpr auto kType = Type;
    int32_t player = 0;
    int32_t charId = 0;
    int32_t familyLevel = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.charId), a.Field(m.familyLevel);
    }
    bool operator==(const RespawnAs&) const = default;
};
using PlayerRespawnRes = RespawnAs<TCPMsgType::PlayerRespawnRes>;
using PlayerForceRespawnRes = RespawnAs<TCPMsgType::PlayerForceRespawnRes>;

// The fixed part takes 20 bytes, 4 + 4 + 4 + 2 + 2 + 4, and the drops follow. The defaults of -1
// for killer and next keep an unfilled message from naming player 0 or promising a next character.
struct PlayerDeathRes {
    static constexpr auto kType = TCPMsgType::PlayerDeathRes;
    int32_t victim = 0;
    // Must stay in the layout: without it the killer would be read from these four bytes.
    int32_t unread = 0;
    int32_t killer = -1;
    // Half floats lose precision as they grow. Between 64 and 128 the step is 0.0625, so 100.03
    // arrives as 100.0, and a decoded message need not equal the one that was encoded.
    float x = 0, z = 0;  // half floats
    int32_t next = -1;   // 0 or above: the victim has a next character
    std::vector<DropRecord> drops;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.victim), a.Field(m.unread), a.Field(m.killer), a.Half(m.x), a.Half(m.z), a.Field(m.next);
        a.Records(m.drops);
    }
    bool operator==(const PlayerDeathRes&) const = default;
};

// One message type serves both values of start, so a receiver has to look at the flag and not only
// at the type.
struct HealReq {
    static constexpr auto kType = TCPMsgType::HealReq;
    int32_t player = 0;
    bool start = false;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.start);
    }
    bool operator==(const HealReq&) const = default;
};

// Hit points have 16 bits here, at most 32767, but 32 bits in OwnHp and SuicideRes. The message
// takes 8 bytes, and a wider hp would break its layout.
struct HealFinRes {
    static constexpr auto kType = TCPMsgType::HealFinRes;
    int32_t player = 0;
    int16_t stock = 0;
    int16_t hp = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.stock), a.Field(m.hp);
    }
    bool operator==(const HealFinRes&) const = default;
};

// Carries hit points and armour together in 10 bytes, with only the armour in 16 bits.
struct SuicideRes {
    static constexpr auto kType = TCPMsgType::SuicideRes;
    int32_t player = 0;
    int32_t hp = 0;
    int16_t armor = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.player), a.Field(m.hp), a.Field(m.armor);
    }
    bool operator==(const SuicideRes&) const = default;
};

using SuicideReq = Signal<TCPMsgType::SuicideReq>;
using GiveMeADrinkReq = Signal<TCPMsgType::GiveMeADrinkReq>;
using SyncHpReq = Signal<TCPMsgType::SyncHpReq>;

}  // namespace BattleMsg
